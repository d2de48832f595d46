// The decoration mode's screens around the room: the floor plan of the house
// with its ten rooms (their looks, stars and highlights), the piggy bank and
// the arrow back from a room, the plan of the house's end, the choice of the
// basement, the goal and completion card, the basement's goal note and the
// box warning of a finished room.
//
// Rooms stand in two rows of five; a room's picture hosts its look
// ("lock_unlock") and its stars, its button lies over the picture, and its
// highlight is an animation of its own placed at the screen's centre.

int TI_dplan_title, TI_dplan_end_title, TI_dplan_locked, TI_dplan_new, TI_dplan_back;
int TI_dplan_money, TI_dplan_choice_title, TI_dplan_choice_1, TI_dplan_choice_2;
int TI_dplan_choice_3, TI_dcard_goal, TI_dcard_room, TI_dcard_complete, TI_dcard_label;
int TI_dnote_basement, TI_dnote_box;

void Declare_decor_screens(CResourceReader@ r)
{
  TI_dplan_title = TextInfo(r, "dplan_title", FONT_title, 1, TEXT_dplan_title);
  TI_dplan_end_title = TextInfo(r, "dplan_end_title", FONT_title, 1, TEXT_dplan_end_title);
  TI_dplan_locked = TextInfo(r, "dplan_locked", FONT_main, 1, TEXT_dplan_locked);
  TI_dplan_new = TextInfo(r, "dplan_new", FONT_main, 1, TEXT_dplan_new);
  TI_dplan_back = TextInfo(r, "dplan_back", FONT_main, 1, TEXT_dplan_back);
  TI_dplan_money = TextInfo(r, "dplan_money", FONT_main, 1, -1);
  TI_dplan_choice_title = TextInfo(r, "dplan_choice_title", FONT_bold, 1, TEXT_dplan_choice_title);
  TI_dplan_choice_1 = TextInfo(r, "dplan_choice_1", FONT_main, 1, TEXT_dplan_choice_1);
  TI_dplan_choice_2 = TextInfo(r, "dplan_choice_2", FONT_main, 1, TEXT_dplan_choice_2);
  TI_dplan_choice_3 = TextInfo(r, "dplan_choice_3", FONT_main, 1, TEXT_dplan_choice_3);
  TI_dcard_goal = TextInfo(r, "dcard_goal", FONT_main, 1, -1);
  TI_dcard_room = TextInfo(r, "dcard_room", FONT_main, 1, -1);
  TI_dcard_complete = TextInfo(r, "dcard_complete", FONT_main, 1, TEXT_dcard_complete);
  TI_dcard_label = TextInfo(r, "dcard_label", FONT_main, 1, TEXT_dcard_label);
  TI_dnote_basement = TextInfo(r, "dnote_basement", FONT_main, 1, TEXT_dnote_basement);
  TI_dnote_box = TextInfo(r, "dnote_box", FONT_main, 1, TEXT_dnote_box);
}

// A room of the plan: its picture with look and stars, and its button.
void DecorPlanRoom(CResourceReader@ r, const string &in picture, const string &in button, int x,
                   int y)
{
  r.CreateSpriteObjectData(picture);
  r.AddSubstAnimation("progress_map", "lock_unlock");
  r.AddSubstAnimation("progress_map", "stars");
  r.AddOffset(x, y, 0, 0);
  r.AddLayer(10, 0);
  Host(r, button, "widgets", "button", x, y - 20, 20);
  r.AddZoom(80, 100, 0, 0);
}

// Star slot `slot` of a room: full in the parts "rating_n" with n above
// the slot, empty in the others (one key of 100 ms per part).
void DecorPlanStar(CResourceReader@ r, const string &in name, int slot)
{
  r.CreateSpriteObjectData(name);
  for (int count = 0; count <= 5; count++) {
    r.AddSpriteIDResource(count > slot ? SPR_decor_star : SPR_decor_star_empty, 100);
  }
  r.AddHotspot(5000, 5000, 0, 0);
  r.AddOffset(-40 + 20 * slot, 32, 0, 0);
  r.AddLayer(2, 0);
}

// The plan of the house under a title: ten rooms, the piggy bank and the
// buttons "next", "menu" and "pause".
void DecorPlanLayout(CResourceReader@ r, const string &in name, int title)
{
  r.CreateAnimationData(name);
  ScreenParts(r);
  Picture(r, "backdrop", SPR_common_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  FadeInOut(r);
  Text(r, "title", title, 0, -270, 5);
  FadeInOut(r);
  DecorPlanRoom(r, "_item_room_1_locked_unlocked", "_item_room_1", -300, -150);
  DecorPlanRoom(r, "_item_room_2_locked_unlocked", "_item_room_2", -150, -150);
  DecorPlanRoom(r, "_item_room_3_locked_unlocked", "_item_room_3", 0, -150);
  DecorPlanRoom(r, "_item_room_4_locked_unlocked", "_item_room_4", 150, -150);
  DecorPlanRoom(r, "_item_room_5_locked_unlocked", "_item_room_5", 300, -150);
  DecorPlanRoom(r, "_item_room_6_locked_unlocked", "_item_room_6", -300, 20);
  DecorPlanRoom(r, "_item_room_7_locked_unlocked", "_item_room_7", -150, 20);
  DecorPlanRoom(r, "_item_room_8_locked_unlocked", "_item_room_8", 0, 20);
  DecorPlanRoom(r, "_item_room_9_locked_unlocked", "_item_room_9", 150, 20);
  DecorPlanRoom(r, "_item_room_10_locked_unlocked", "_item_room_10", 300, 20);
  Host(r, "_item_pig", "progress_map", "pig", -330, 170, 30);
  Host(r, "_item_next", "widgets", "button", 290, 250, 30);
  Host(r, "_item_menu", "widgets", "button", 110, 250, 30);
  Host(r, "_item_pause", "widgets", "button", -70, 250, 30);
  Text(r, "_hint", TI_hint, 0, 195, 30);
}

// The highlight of a room at (x, y) from the screen's centre: a light frame
// that fades in over "_show", stays over "_idle" and goes with "_hide".
void DecorPlanHighlight(CResourceReader@ r, const string &in name, int x, int y)
{
  r.CreateAnimationData(name);
  r.AddNamedPart("_show", 0, 200, 1);
  r.AddNamedPart("_idle", 200, 1200, 0);
  r.AddNamedPart("_hide", 1200, 1300, 1);
  Picture(r, "glow", SPR_button_over, 5000, 5000, x, y, 15);
  r.AddZoom(95, 250, 0, 0);
  r.AddOpaque(0, 1, 200);
  r.AddOpaque(110, 0, 1000);
  r.AddOpaque(110, 1, 100);
  r.AddOpaque(0, 0, 0);
}

// The texts of a piece of paper: a panel of w x h percent of 256 pixels.
void DecorPanel(CResourceReader@ r, int w, int h, int layer)
{
  Picture(r, "panel", SPR_common_panel, 5000, 5000, 0, 0, layer);
  r.AddZoom(w, h, 0, 0);
  FadeInOut(r);
}

void Build_decor_screens(CResourceReader@ r)
{
  r.CreateModule("progress_map");
  DecorPlanLayout(r, "main_decor", TI_dplan_title);
  DecorPlanLayout(r, "main_decor_end", TI_dplan_end_title);

  // A room's picture by its state: dim and locked, new, entered, and the
  // unlock that lights it up.
  r.CreateAnimationData("lock_unlock");
  r.AddNamedPart("lock", 0, 100, 1);
  r.AddNamedPart("open_new", 200, 300, 1);
  r.AddNamedPart("unlock", 400, 500, 1);
  r.AddNamedPart("open", 600, 1100, 1);
  Picture(r, "room", SPR_common_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(55, 35, 0, 0);
  r.AddOpaque(70, 0, 200);
  r.AddOpaque(255, 0, 400);
  r.AddOpaque(70, 1, 500);
  r.AddOpaque(255, 0, 0);
  Text(r, "locked", TI_dplan_locked, 0, -8, 1);
  r.AddOpaque(255, 0, 200);
  r.AddOpaque(0, 0, 0);
  Text(r, "new", TI_dplan_new, 0, 4, 1);
  r.AddOpaque(0, 0, 200);
  r.AddOpaque(255, 0, 200);
  r.AddOpaque(0, 0, 0);

  r.CreateAnimationData("stars");
  r.AddNamedPart("rating_0", 0, 50, 1);
  r.AddNamedPart("rating_1", 100, 150, 1);
  r.AddNamedPart("rating_2", 200, 250, 1);
  r.AddNamedPart("rating_3", 300, 350, 1);
  r.AddNamedPart("rating_4", 400, 450, 1);
  r.AddNamedPart("rating_5", 500, 550, 1);
  DecorPlanStar(r, "star_1", 0);
  DecorPlanStar(r, "star_2", 1);
  DecorPlanStar(r, "star_3", 2);
  DecorPlanStar(r, "star_4", 3);
  DecorPlanStar(r, "star_5", 4);

  DecorPlanHighlight(r, "room_1_play", -300, -150);
  DecorPlanHighlight(r, "room_2_play", -150, -150);
  DecorPlanHighlight(r, "room_3_play", 0, -150);
  DecorPlanHighlight(r, "room_4_play", 150, -150);
  DecorPlanHighlight(r, "room_5_play", 300, -150);
  DecorPlanHighlight(r, "room_6_play", -300, 20);
  DecorPlanHighlight(r, "room_7_play", -150, 20);
  DecorPlanHighlight(r, "room_8_play", 0, 20);
  DecorPlanHighlight(r, "room_9_play", 150, 20);
  DecorPlanHighlight(r, "room_10_play", 300, 20);
  // The plan asks for one at index 0 too, which no room uses.
  r.CreateAnimationData("room_0_play");
  r.AddNamedPart("all", 0, 100, 1);

  // The piggy bank and its money, "$" and the rounded amount, with a shade.
  r.CreateAnimationData("pig");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "pig", SPR_decor_pig, 5000, 5000, 0, 0, 0);
  Host(r, "_item_money", "progress_map", "money", 60, -8, 1);
  r.CreateAnimationData("money");
  r.AddNamedPart("all", 0, 1000, 0);
  Text(r, "_text2", TI_dplan_money, 1, 1, 0);
  r.AddColor(255, 0, 0, 0, 0, 0);
  Text(r, "_text", TI_dplan_money, 0, 0, 1);

  // Back from a room: "progress_map.back_move" (its "_show" part) is made
  // with the sort plan's, in 85_sort.as, since both maps play the one name.

  // The basement's three variants, over the plan, and below the tutorial
  // pages (from layer 6000 up) that open over it in its scene.
  r.CreateAnimationData("basement_3way");
  ScreenParts(r);
  DecorPanel(r, 280, 120, 5000);
  Text(r, "title", TI_dplan_choice_title, 0, -110, 5005);
  FadeInOut(r);
  Text(r, "label_1", TI_dplan_choice_1, -240, -40, 5005);
  FadeInOut(r);
  Text(r, "label_2", TI_dplan_choice_2, 0, -40, 5005);
  FadeInOut(r);
  Text(r, "label_3", TI_dplan_choice_3, 240, -40, 5005);
  FadeInOut(r);
  Host(r, "_item_room_1", "widgets", "button", -240, 40, 5010);
  Host(r, "_item_room_2", "widgets", "button", 0, 40, 5010);
  Host(r, "_item_room_3", "widgets", "button", 240, 40, 5010);

  // The goal card: its first object hosts the card with the goal, the
  // room's name twice and the completion label.
  r.CreateModule("game_menu");
  r.CreateAnimationData("windows_decor_goal_card");
  ScreenParts(r);
  Host(r, "_card", "game_menu", "decor_goal_card", 0, 0, 7000);
  Host(r, "_item_continue", "widgets", "button", 0, 90, 7010);

  r.CreateAnimationData("decor_goal_card");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "panel", SPR_common_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(290, 110, 0, 0);
  Text(r, "_text_room", TI_dcard_room, 0, -115, 5);
  Text(r, "label", TI_dcard_label, 0, -70, 5);
  Text(r, "_text_goal", TI_dcard_goal, 0, -40, 5);
  Text(r, "_text_complete", TI_dcard_complete, 0, 0, 5);
  Text(r, "_text_room2", TI_dcard_room, 0, 40, 5);
  r.AddColor(255, 160, 200, 255, 0, 0);

  // The basement's goal: whatever the player likes.
  r.CreateAnimationData("windows_decor_goal_basement");
  ScreenParts(r);
  DecorPanel(r, 250, 70, 7000);
  Text(r, "note", TI_dnote_basement, 0, -40, 7005);
  FadeInOut(r);
  Text(r, "_item_text", TI_page_text, 0, -10, 7005);
  Host(r, "_item_ok", "widgets", "button", 0, 40, 7010);

  // A finished room, when the player declares it done.
  r.CreateModule("Tutorial");
  r.CreateAnimationData("tutorial_box");
  ScreenParts(r);
  DecorPanel(r, 250, 70, 7000);
  Text(r, "note", TI_dnote_box, 0, -40, 7005);
  FadeInOut(r);
  Text(r, "_item_text", TI_page_text, 0, -10, 7005);
  Host(r, "_item_ok", "widgets", "button", 0, 40, 7010);
}
