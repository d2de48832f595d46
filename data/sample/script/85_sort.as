// The sort mode: the floor plan of the first chapter (its garage, the way on
// to the yard, the piggy bank, the decoration rooms' stars and the area
// badges), the garage's transition, the sort screen's layout with its side
// panel, the garage's room and the things hidden in it, what the sort field
// shows over the room (the repair's black hole, the tooltip, the panel's
// slots and lines, the message, the box, the hint coin) and the sort
// tutorial's page.

int SORT_wallpaper, SORT_cup, SORT_jug, SORT_book, SORT_shelf, SORT_badge;
int SORT_unknown, SORT_red, SORT_green, SORT_coin, SORT_marker, SORT_hole, SORT_line;
int SORT_dark, SORT_box, SORT_tooltip, SORT_pig, SORT_garage, SORT_yard, SORT_star;
int SORT_theme;
int SORT_TI_text, SORT_TI_plan_title, SORT_TI_stars, SORT_TI_done, SORT_TI_room;

void Declare_sort(CResourceReader@ r)
{
  SORT_wallpaper = SpriteInfo(r, "sort_wallpaper", TEX_sort, 0, 0, 64, 64);
  SORT_cup = SpriteInfo(r, "sort_cup", TEX_sort, 64, 0, 32, 32);
  SORT_jug = SpriteInfo(r, "sort_jug", TEX_sort, 96, 0, 32, 32);
  SORT_book = SpriteInfo(r, "sort_book", TEX_sort, 128, 0, 32, 32);
  SORT_badge = SpriteInfo(r, "sort_badge", TEX_sort, 160, 0, 48, 24);
  SORT_unknown = SpriteInfo(r, "sort_unknown", TEX_sort, 208, 0, 30, 30);
  SORT_red = SpriteInfo(r, "sort_red", TEX_sort, 64, 32, 30, 30);
  SORT_green = SpriteInfo(r, "sort_green", TEX_sort, 96, 32, 30, 30);
  SORT_coin = SpriteInfo(r, "sort_coin", TEX_sort, 128, 32, 16, 16);
  SORT_marker = SpriteInfo(r, "sort_marker", TEX_sort, 144, 32, 16, 16);
  SORT_hole = SpriteInfo(r, "sort_hole", TEX_sort, 160, 24, 48, 48);
  SORT_line = SpriteInfo(r, "sort_line", TEX_sort, 208, 32, 48, 4);
  SORT_dark = SpriteInfo(r, "sort_dark", TEX_sort, 0, 64, 8, 8);
  SORT_shelf = SpriteInfo(r, "sort_shelf", TEX_sort, 8, 64, 48, 16);
  SORT_box = SpriteInfo(r, "sort_box", TEX_sort, 64, 64, 64, 48);
  SORT_tooltip = SpriteInfo(r, "sort_tooltip", TEX_sort, 128, 72, 120, 40);
  SORT_pig = SpriteInfo(r, "sort_pig", TEX_sort, 8, 80, 48, 40);
  SORT_garage = SpriteInfo(r, "sort_garage", TEX_sort, 0, 128, 96, 64);
  SORT_yard = SpriteInfo(r, "sort_yard", TEX_sort, 192, 128, 64, 64);
  SORT_star = SpriteInfo(r, "sort_star", TEX_sort, 192, 192, 16, 16);
  SORT_theme = SpriteInfo(r, "sort_theme", TEX_sort, 208, 192, 32, 32);

  SORT_TI_text = TextInfo(r, "sort_text", FONT_main, 1, -1);
  SORT_TI_plan_title = TextInfo(r, "sort_plan_title", FONT_title, 1, TEXT_floor_plan_title_1);
  SORT_TI_stars = TextInfo(r, "sort_stars", FONT_main, 1, TEXT_floor_plan_stars);
  SORT_TI_done = TextInfo(r, "sort_done", FONT_main, 1, TEXT_floor_plan_done);
  SORT_TI_room = TextInfo(r, "sort_room", FONT_main, 1, TEXT_sort_room_1_1);
}

// A push button drawn by one picture: the parts of the widgets' button, the
// picture dimmed while disabled.
void PictureButton(CResourceReader@ r, int sprite)
{
  r.AddNamedPart("all", 0, 500, 1);
  r.AddNamedPart("_up", 10, 60, 1);
  r.AddNamedPart("_over", 110, 160, 1);
  r.AddNamedPart("_leave", 210, 260, 1);
  r.AddNamedPart("_down", 310, 360, 1);
  r.AddNamedPart("_disabled", 410, 460, 1);
  Picture(r, "face", sprite, 5000, 5000, 0, 0, 0);
  r.AddOpaque(255, 0, 100);
  r.AddOpaque(200, 0, 200);
  r.AddOpaque(255, 0, 100);
  r.AddOpaque(120, 0, 100);
}

// A display of two texts, the second one pixel down and right as its shadow.
void TwoTexts(CResourceReader@ r)
{
  r.AddNamedPart("all", 0, 1000, 0);
  r.AddNamedPart("_idle", 0, 1000, 0);
  Text(r, "_text2", SORT_TI_text, 1, 1, 0);
  r.AddOpaque(100, 0, 0);
  Text(r, "_text", SORT_TI_text, 0, 0, 1);
}

// The tooltip in one corner: a frame, the name, the price and a message.
void SortTooltip(CResourceReader@ r, const string &in name)
{
  r.CreateAnimationData(name);
  r.AddNamedPart("all", 0, 400, 1);
  r.AddNamedPart("_show", 0, 200, 1);
  r.AddNamedPart("_hide", 200, 400, 1);
  r.AddNamedPart("_show_d", 0, 200, 1);
  r.AddNamedPart("_hide_d", 200, 400, 1);
  Host(r, "_ramka", "interface", "tooltip_frame", 0, 0, 7000);
  Text(r, "_text_name", SORT_TI_text, 0, -12, 7001);
  Text(r, "_text_price", SORT_TI_text, 0, 6, 7001);
  Text(r, "_text_message", SORT_TI_text, 0, 24, 7001);
}

// A slot of the panel's list: "_show" brings it in.
void SortSlot(CResourceReader@ r, const string &in name, int sprite)
{
  r.CreateAnimationData(name);
  r.AddNamedPart("all", 0, 300, 1);
  r.AddNamedPart("_show", 0, 300, 1);
  Picture(r, "slot", sprite, 0, 0, 0, 0, 200);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 0);
}

// An area badge over a room button: "_over" pops it in and holds it. The
// picture is stretched to 72 x 24, so that its longest text ("Done") fits
// inside with a margin.
void AreaBadge(CResourceReader@ r, const string &in name, bool counter)
{
  r.CreateAnimationData(name);
  r.AddNamedPart("all", 0, 300, 1);
  r.AddNamedPart("_over", 0, 300, 1);
  Picture(r, "badge", SORT_badge, 5000, 5000, 0, 0, 60);
  r.AddZoom(0, 0, 1, 250);
  r.AddZoom(150, 100, 0, 0);
  if (counter) {
    Text(r, "_item_text", SORT_TI_text, 0, -8, 61);
  } else {
    Text(r, "done", SORT_TI_done, 0, -8, 61);
  }
}

void Build_sort(CResourceReader@ r)
{
  r.CreateModule("progress_map");

  // The first chapter's house: the garage with its photo above its button
  // and its play marker, the way on to the yard sale, the menu and the
  // pause, the piggy bank. The layout stands at the screen's centre.
  r.CreateAnimationData("main_1");
  ScreenParts(r);
  Picture(r, "backdrop", SPR_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  FadeInOut(r);
  Text(r, "title", SORT_TI_plan_title, 0, -260, 5);
  FadeInOut(r);
  Host(r, "_item_room_11_foto", "progress_map", "photo_garage", -150, -100, 10);
  Host(r, "_item_room_11", "widgets", "button", -150, -20, 10);
  Host(r, "_item_room_11_play", "progress_map", "play_marker", -350, -260, 12);
  Host(r, "_item_room_15", "widgets", "button", 200, 160, 10);
  Host(r, "_item_menu", "widgets", "button", -300, 250, 10);
  Host(r, "_item_pause", "widgets", "button", -120, 250, 10);
  Host(r, "_item_pig", "progress_map", "pig", 260, -200, 10);
  Text(r, "_hint", TI_hint, 0, 200, 5);

  // The garage's photo: a button of its own, its picture the room's.
  r.CreateAnimationData("photo_garage");
  PictureButton(r, SORT_garage);
  r.AddZoom(120, 120, 0, 0);

  // The play marker blinks 200 px right of and 110 px below its position:
  // on the way on where the plan makes it at the centre, above an area's
  // photo where the layout hosts it.
  r.CreateAnimationData("play_marker");
  r.AddNamedPart("all", 0, 600, 0);
  Picture(r, "marker", SORT_marker, 5000, 5000, 200, 110, 20);
  r.AddOpaque(255, 1, 300);
  r.AddOpaque(60, 1, 300);
  r.AddOpaque(255, 0, 0);

  // The way on to the yard sale, drawn at the centre above the way on.
  r.CreateAnimationData("yard");
  r.AddNamedPart("all", 0, 500, 1);
  Picture(r, "yard", SORT_yard, 5000, 5000, 200, 100, 8);
  r.AddOpaque(0, 1, 500);
  r.AddOpaque(255, 0, 0);

  // The way back to a map, one animation for every screen that plays it:
  // "all" slides the sort plan in from under a cover; "_show", a second
  // later on the same timeline, fades a line in and out over the decoration
  // plan and the move between chapters. Each part's objects stay clear in
  // the other's time.
  r.CreateAnimationData("back_move");
  r.AddNamedPart("all", 0, 500, 1);
  r.AddNamedPart("_show", 1000, 1800, 1);
  Picture(r, "cover", SPR_panel, 5000, 5000, 0, 0, 100);
  r.AddZoom(313, 235, 0, 0);
  r.AddOpaque(255, 1, 500);
  r.AddOpaque(0, 0, 0);
  Text(r, "line", TI_dplan_back, 0, 120, 40);
  r.AddOpaque(0, 0, 1000);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 200);
  r.AddOpaque(255, 1, 300);
  r.AddOpaque(0, 0, 0);

  // Into the garage: its picture grows over the screen.
  r.CreateAnimationData("garage_transition_1");
  r.AddNamedPart("all", 0, 800, 1);
  Picture(r, "garage", SORT_garage, 5000, 5000, 0, 0, 200);
  r.AddZoom(120, 120, 1, 800);
  r.AddZoom(830, 930, 0, 0);
  r.AddOffset(-150, -100, 1, 800);
  r.AddOffset(0, 0, 0, 0);

  // The piggy bank and the player's money on it.
  r.CreateAnimationData("pig");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "pig", SORT_pig, 5000, 5000, 0, 0, 0);
  Host(r, "_item_money", "progress_map", "pig_money", 0, 36, 1);
  r.CreateAnimationData("pig_money");
  TwoTexts(r);

  // The ten decoration rooms' stars, a row each: a rating stretches the star.
  r.CreateAnimationData("sort_stars");
  r.AddNamedPart("all", 0, 1000, 0);
  Text(r, "title", SORT_TI_stars, 260, -140, 10);
  Host(r, "_item_room_stars_1", "progress_map", "room_stars", 220, -115, 10);
  Host(r, "_item_room_stars_2", "progress_map", "room_stars", 220, -97, 10);
  Host(r, "_item_room_stars_3", "progress_map", "room_stars", 220, -79, 10);
  Host(r, "_item_room_stars_4", "progress_map", "room_stars", 220, -61, 10);
  Host(r, "_item_room_stars_5", "progress_map", "room_stars", 220, -43, 10);
  Host(r, "_item_room_stars_6", "progress_map", "room_stars", 220, -25, 10);
  Host(r, "_item_room_stars_7", "progress_map", "room_stars", 220, -7, 10);
  Host(r, "_item_room_stars_8", "progress_map", "room_stars", 220, 11, 10);
  Host(r, "_item_room_stars_9", "progress_map", "room_stars", 220, 29, 10);
  Host(r, "_item_room_stars_10", "progress_map", "room_stars", 220, 47, 10);
  r.CreateAnimationData("room_stars");
  r.AddNamedPart("all", 0, 600, 1);
  r.AddNamedPart("rating_0", 0, 50, 1);
  r.AddNamedPart("rating_1", 100, 150, 1);
  r.AddNamedPart("rating_2", 200, 250, 1);
  r.AddNamedPart("rating_3", 300, 350, 1);
  r.AddNamedPart("rating_4", 400, 450, 1);
  r.AddNamedPart("rating_5", 500, 550, 1);
  Picture(r, "stars", SORT_star, 0, 5000, 0, 0, 0);
  r.AddZoom(0, 100, 0, 100);
  r.AddZoom(100, 100, 0, 100);
  r.AddZoom(200, 100, 0, 100);
  r.AddZoom(300, 100, 0, 100);
  r.AddZoom(400, 100, 0, 100);
  r.AddZoom(500, 100, 0, 0);

  // The area badges: done, items found, helpers found.
  AreaBadge(r, "_bt_ok", false);
  AreaBadge(r, "_bt_counter", true);
  AreaBadge(r, "_bt_helpers", true);

  r.CreateModule("sort");

  // The sort screen: the side panel on the left (its first drawable; the
  // field lies right of it) with the money, goal and clock displays, the
  // chapter's picture, the lists' helper rows and the buttons; the dark of
  // the unlit room over the field.
  r.CreateAnimationData("screen");
  ScreenParts(r);
  r.AddNamedPart("_show1", 0, 300, 1);
  Picture(r, "panel", SPR_panel, 5000, 5000, -300, 0, 3000);
  r.AddZoom(78, 234, 0, 0);
  Picture(r, "_light", SORT_dark, 5000, 5000, 100, 0, 2900);
  r.AddZoom(7500, 7500, 0, 0);
  Host(r, "_item_money", "sort", "money_outer", -300, -270, 3010);
  Host(r, "_item_max_money", "sort", "money_display", -300, -248, 3010);
  Host(r, "_item_time", "sort", "money_display", -300, -226, 3010);
  Host(r, "_item_theme", "sort", "bt_theme", -300, -160, 3010);
  Picture(r, "_arrow_theme", SORT_marker, 5000, 5000, -385, -160, 3011);
  Text(r, "_helper_text_1", SORT_TI_text, -300, 160, 3010);
  Text(r, "_helper_text_2", SORT_TI_text, -300, 185, 3010);
  Text(r, "_helper_text_3", SORT_TI_text, -300, 210, 3010);
  Host(r, "_item_next", "widgets", "button", -300, 60, 3010);
  Host(r, "_item_hint", "sort", "bt_hint", -300, 105, 3010);
  Host(r, "_item_menu", "widgets", "button", -300, -110, 3010);
  Host(r, "_item_pause", "widgets", "button", -300, 250, 3010);
  Text(r, "_hint", TI_hint, 100, 275, 3010);

  r.CreateAnimationData("money_outer");
  r.AddNamedPart("all", 0, 1000, 0);
  r.AddNamedPart("_idle", 0, 1000, 0);
  r.AddNamedPart("show_zoom", 0, 400, 1);
  Host(r, "_item_money", "sort", "money_display", 0, 0, 0);
  r.AddZoom(100, 100, 1, 200);
  r.AddZoom(130, 130, 1, 200);
  r.AddZoom(100, 100, 0, 0);
  r.CreateAnimationData("money_display");
  TwoTexts(r);

  // The hint button: the widgets' button and the hint's flash and find.
  r.CreateAnimationData("bt_hint");
  r.AddNamedPart("all", 0, 800, 1);
  r.AddNamedPart("_up", 10, 60, 1);
  r.AddNamedPart("_over", 110, 160, 1);
  r.AddNamedPart("_leave", 210, 260, 1);
  r.AddNamedPart("_down", 310, 360, 1);
  r.AddNamedPart("_disabled", 410, 460, 1);
  r.AddNamedPart("_flash", 500, 650, 1);
  r.AddNamedPart("_found_item", 650, 800, 1);
  r.CreateSpriteObjectData("face");
  r.AddSpriteIDResource(SPR_button_up, 100);
  r.AddSpriteIDResource(SPR_button_over, 100);
  r.AddSpriteIDResource(SPR_button_up, 100);
  r.AddSpriteIDResource(SPR_button_down, 100);
  r.AddSpriteIDResource(SPR_button_disabled, 100);
  r.AddSpriteIDResource(SPR_button_over, 150);
  r.AddSpriteIDResource(SPR_button_down, 150);
  r.AddHotspot(5000, 5000, 0, 0);
  r.AddLayer(0, 0);
  Text(r, "_text", TI_button_text, 0, -8, 1);

  // The theme button: its face, caption and frame, and in its fourth
  // drawable the chapter's picture, right of the caption.
  r.CreateAnimationData("bt_theme");
  PictureButton(r, SORT_badge);
  r.AddZoom(300, 200, 0, 0);
  Text(r, "_text", SORT_TI_text, -14, -10, 1);
  Picture(r, "frame", SORT_line, 5000, 5000, 0, 22, 1);
  Host(r, "picture", "interface", "theme_none", 50, 0, 2);

  // The garage: its wallpaper over the field and a shelf; the things in it
  // are the level's objects.
  r.CreateAnimationData("room_1_1");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "wallpaper", SORT_wallpaper, 5000, 5000, 100, 0, 0);
  r.AddZoom(938, 938, 0, 0);
  Text(r, "title", SORT_TI_room, 100, -280, 5);

  // The level's objects: their position is their picture's top-left corner.
  r.CreateAnimationData("cup");
  r.AddNamedPart("all", 0, 1000, 1);
  Picture(r, "cup", SORT_cup, 0, 0, 0, 0, 0);
  r.CreateAnimationData("jug");
  r.AddNamedPart("all", 0, 1000, 1);
  Picture(r, "jug", SORT_jug, 0, 0, 0, 0, 0);
  r.CreateAnimationData("book");
  r.AddNamedPart("all", 0, 1000, 1);
  Picture(r, "book", SORT_book, 0, 0, 0, 0, 0);
  r.CreateAnimationData("shelf");
  r.AddNamedPart("all", 0, 1000, 1);
  Picture(r, "shelf", SORT_shelf, 0, 0, 0, 0, 0);
  r.AddZoom(400, 100, 0, 0);

  r.CreateModule("interface");

  // The chapter pictures of the theme button.
  r.CreateAnimationData("theme_none");
  r.AddNamedPart("all", 0, 1000, 0);
  r.CreateAnimationData("_1");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "picture", SORT_theme, 5000, 5000, 0, 0, 0);

  // The repair's overlay over the field.
  r.CreateAnimationData("black_hole");
  r.AddNamedPart("all", 0, 600, 1);
  r.AddNamedPart("_show", 0, 300, 1);
  r.AddNamedPart("_hide", 300, 600, 1);
  Picture(r, "hole", SORT_hole, 5000, 5000, 100, 0, 2800);
  r.AddZoom(1250, 1250, 0, 0);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 1, 300);
  r.AddOpaque(0, 0, 0);

  // The tooltip's four corners and the frame it draws.
  SortTooltip(r, "tooltip_left_top");
  SortTooltip(r, "tooltip_right_top");
  SortTooltip(r, "tooltip_left_bottom");
  SortTooltip(r, "tooltip_right_bottom");
  r.CreateAnimationData("tooltip_frame");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "frame", SORT_tooltip, 5000, 5000, 0, 6, 0);
  r.AddZoom(150, 160, 0, 0);

  // What a found object's description holds (shown by the tooltip).
  r.CreateAnimationData("object_descriptions");
  r.AddNamedPart("all", 0, 1000, 0);
  Text(r, "_text", SORT_TI_text, 0, 0, 0);

  // The panel's slots of items still to find, found wrongly and found.
  SortSlot(r, "unknown", SORT_unknown);
  SortSlot(r, "unknown_red", SORT_red);
  SortSlot(r, "unknown_green", SORT_green);

  // The panel's lines through found helpers.
  r.CreateAnimationData("line_1");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "line", SORT_line, 0, 5000, 0, 0, 3020);
  r.AddZoom(300, 100, 0, 0);
  r.CreateAnimationData("line_2");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "line", SORT_line, 0, 5000, 0, 0, 3020);
  r.AddZoom(300, 100, 0, 0);
  r.CreateAnimationData("line_3");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "line", SORT_line, 0, 5000, 0, 0, 3020);
  r.AddZoom(300, 100, 0, 0);

  // A message over the field (a wrong click's penalty, say).
  r.CreateAnimationData("screen_mesage");
  r.AddNamedPart("all", 0, 1500, 1);
  r.AddNamedPart("_show", 0, 1500, 1);
  Text(r, "_text2", SORT_TI_text, 1, 1, 4000);
  r.AddOpaque(100, 0, 0);
  Text(r, "_text", SORT_TI_text, 0, 0, 4001);

  // The box the found things fly into at the level's end.
  r.CreateModule("transition");
  r.CreateAnimationData("sort_box");
  r.AddNamedPart("all", 0, 800, 1);
  r.AddNamedPart("_show", 0, 400, 1);
  r.AddNamedPart("_hide", 400, 800, 1);
  Picture(r, "box", SORT_box, 5000, 5000, 100, 60, 3500);
  r.AddZoom(0, 0, 1, 400);
  r.AddZoom(200, 200, 0, 0);
  r.AddOpaque(255, 0, 400);
  r.AddOpaque(255, 1, 400);
  r.AddOpaque(0, 0, 0);

  // The hint's coin, flying to what is still to be found.
  r.CreateModule("zorbe_attic_level_5");
  r.CreateAnimationData("5_coin_cener");
  r.AddNamedPart("all", 0, 1000, 1);
  Picture(r, "coin", SORT_coin, 5000, 5000, 0, 0, 0);

  // The sort tutorial's page over the room.
  r.CreateModule("Tutorial");
  r.CreateAnimationData("tutorial_sort");
  ScreenParts(r);
  Picture(r, "panel", SPR_panel, 5000, 5000, 100, 0, 6000);
  r.AddZoom(200, 90, 0, 0);
  FadeInOut(r);
  Text(r, "_title", TI_page_title, 100, -80, 6005);
  Text(r, "_text", SORT_TI_text, 100, -35, 6005);
  Text(r, "_extra", SORT_TI_text, 100, -5, 6005);
  Host(r, "_item_next", "widgets", "button", 100, 55, 6010);
  Host(r, "_item_ok", "widgets", "button", 100, 55, 6010);
}
