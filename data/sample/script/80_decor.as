// The decoration mode: the sample room's pieces with their views, the red
// sign, the item menu's and the catalogue's buttons, the room's own
// animation, what the field reads of the decoration screen's layout (money,
// goal bar, catalogue points, piggy bank and, as drawable 17, the stars),
// the coin of the goal buttons and the room's tutorial page.
//
// A piece's position is the bottom-left corner of its picture: the grid
// snaps that corner to a cell's point, and a bought piece centred on the
// pointer lies half its width left of it. Its picture's own point, which
// the catalogue stands on an item button and a category icon on its
// button, is the middle of its bottom edge.

int SPR_decor_sofa, SPR_decor_sofa_side, SPR_decor_table, SPR_decor_vase, SPR_decor_picture;
int SPR_decor_cupboard_01, SPR_decor_cupboard_02, SPR_decor_lamp, SPR_decor_red_sign;
int SPR_decor_rotate, SPR_decor_delete, SPR_decor_item_button, SPR_decor_arrow;
int SPR_decor_coin, SPR_decor_star, SPR_decor_star_empty, SPR_decor_bar, SPR_decor_bar_frame;
int SPR_decor_pig, SPR_decor_floor_red, SPR_decor_wall_blue, SPR_decor_side_panel;
int SPR_decor_plant, SPR_decor_radiator, SPR_decor_page;
int TI_decor_price, TI_decor_money, TI_decor_page_title, TI_decor_page_text;

void Declare_decor(CResourceReader@ r)
{
  SPR_decor_sofa = SpriteInfo(r, "decor_sofa", TEX_decor, 0, 0, 96, 40);
  SPR_decor_sofa_side = SpriteInfo(r, "decor_sofa_side", TEX_decor, 96, 0, 48, 56);
  SPR_decor_table = SpriteInfo(r, "decor_table", TEX_decor, 0, 40, 64, 32);
  SPR_decor_vase = SpriteInfo(r, "decor_vase", TEX_decor, 64, 36, 16, 36);
  SPR_decor_picture = SpriteInfo(r, "decor_picture", TEX_decor, 80, 40, 32, 32);
  SPR_decor_cupboard_01 = SpriteInfo(r, "decor_cupboard_01", TEX_decor, 112, 40, 48, 56);
  SPR_decor_cupboard_02 = SpriteInfo(r, "decor_cupboard_02", TEX_decor, 160, 40, 48, 56);
  SPR_decor_lamp = SpriteInfo(r, "decor_lamp", TEX_decor, 208, 40, 24, 48);
  SPR_decor_red_sign = SpriteInfo(r, "decor_red_sign", TEX_decor, 0, 96, 32, 32);
  SPR_decor_rotate = SpriteInfo(r, "decor_rotate", TEX_decor, 32, 96, 24, 24);
  SPR_decor_delete = SpriteInfo(r, "decor_delete", TEX_decor, 56, 96, 24, 24);
  SPR_decor_item_button = SpriteInfo(r, "decor_item_button", TEX_decor, 80, 96, 64, 24);
  SPR_decor_arrow = SpriteInfo(r, "decor_arrow", TEX_decor, 144, 96, 24, 24);
  SPR_decor_coin = SpriteInfo(r, "decor_coin", TEX_decor, 168, 96, 24, 24);
  SPR_decor_star = SpriteInfo(r, "decor_star", TEX_decor, 192, 96, 20, 20);
  SPR_decor_star_empty = SpriteInfo(r, "decor_star_empty", TEX_decor, 212, 96, 20, 20);
  SPR_decor_bar = SpriteInfo(r, "decor_bar", TEX_decor, 0, 128, 160, 12);
  SPR_decor_bar_frame = SpriteInfo(r, "decor_bar_frame", TEX_decor, 0, 140, 160, 12);
  SPR_decor_pig = SpriteInfo(r, "decor_pig", TEX_decor, 160, 120, 48, 48);
  SPR_decor_floor_red = SpriteInfo(r, "decor_floor_red", TEX_decor, 0, 152, 32, 32);
  SPR_decor_wall_blue = SpriteInfo(r, "decor_wall_blue", TEX_decor, 32, 152, 32, 32);
  SPR_decor_plant = SpriteInfo(r, "decor_plant", TEX_decor, 64, 152, 16, 36);
  SPR_decor_radiator = SpriteInfo(r, "decor_radiator", TEX_decor, 96, 152, 24, 24);
  SPR_decor_side_panel = SpriteInfo(r, "decor_side_panel", TEX_decor, 192, 192, 64, 64);
  SPR_decor_page = SpriteInfo(r, "decor_page", TEX_panel, 0, 0, 256, 256);

  TI_decor_price = TextInfo(r, "decor_price", FONT_main, 1, -1);
  TI_decor_money = TextInfo(r, "decor_money", FONT_main, 1, -1);
  TI_decor_page_title = TextInfo(r, "decor_page_title", FONT_bold, 1, -1);
  TI_decor_page_text = TextInfo(r, "decor_page_text", FONT_main, 1, -1);
}

// A piece of the room, `width` pixels wide: one picture standing on its
// position, its own point half its width to the right.
void DecorPiece(CResourceReader@ r, const string &in name, int info, int width)
{
  r.CreateAnimationData(name);
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "body", info, 5000, 10000, width / 2, 0, 0);
}

// A button of the item menu or the catalogue: the same face in every state
// of a control (keys of 100 ms: up, over, leave, down, disabled).
void DecorButton(CResourceReader@ r, const string &in name, int info, int hx, int hy)
{
  r.CreateAnimationData(name);
  r.AddNamedPart("all", 0, 500, 1);
  r.AddNamedPart("_up", 10, 60, 1);
  r.AddNamedPart("_over", 110, 160, 1);
  r.AddNamedPart("_leave", 210, 260, 1);
  r.AddNamedPart("_down", 310, 360, 1);
  r.AddNamedPart("_disabled", 410, 460, 1);
  Picture(r, "face", info, hx, hy, 0, 0, 0);
}

// Star slot `slot` of the rating: full in the parts "rating_n" with n above
// the slot, empty in the others (one key of 100 ms per part).
void StarSlot(CResourceReader@ r, const string &in name, int slot)
{
  r.CreateSpriteObjectData(name);
  for (int count = 0; count <= 5; count++) {
    r.AddSpriteIDResource(count > slot ? SPR_decor_star : SPR_decor_star_empty, 100);
  }
  r.AddHotspot(5000, 5000, 0, 0);
  r.AddOffset(-40 + 20 * slot, 0, 0, 0);
  r.AddLayer(0, 0);
}

void Build_decor(CResourceReader@ r)
{
  r.CreateModule("decorate");

  DecorPiece(r, "lamp", SPR_decor_lamp, 24);
  DecorPiece(r, "cupboard_01", SPR_decor_cupboard_01, 48);
  DecorPiece(r, "cupboard_02", SPR_decor_cupboard_02, 48);
  DecorPiece(r, "sofa_01", SPR_decor_sofa, 96);
  DecorPiece(r, "sofa_01_back", SPR_decor_sofa_side, 48);
  DecorPiece(r, "sofa_01_back_F", SPR_decor_sofa, 96);
  DecorPiece(r, "sofa_01_F", SPR_decor_sofa_side, 48);
  DecorPiece(r, "table", SPR_decor_table, 64);
  DecorPiece(r, "vase", SPR_decor_vase, 16);
  DecorPiece(r, "picture", SPR_decor_picture, 32);
  DecorPiece(r, "picture_F", SPR_decor_picture, 32);
  DecorPiece(r, "floor_red", SPR_decor_floor_red, 32);
  DecorPiece(r, "wall_blue", SPR_decor_wall_blue, 32);
  DecorPiece(r, "plant", SPR_decor_plant, 16);
  DecorPiece(r, "radiator", SPR_decor_radiator, 24);
  DecorPiece(r, "radiator_F", SPR_decor_radiator, 24);

  // The room's own animation: the room draws its floor and walls itself.
  r.CreateAnimationData("room");
  r.AddNamedPart("all", 0, 1000, 0);

  // Over a piece that may not stand where it is held.
  r.CreateAnimationData("red_sign");
  r.AddNamedPart("all", 0, 600, 0);
  Picture(r, "sign", SPR_decor_red_sign, 5000, 5000, 0, 0, 0);
  r.AddOpaque(255, 1, 300);
  r.AddOpaque(120, 1, 300);
  r.AddOpaque(255, 0, 0);

  DecorButton(r, "bt_rotate", SPR_decor_rotate, 0, 0);
  DecorButton(r, "bt_delete", SPR_decor_delete, 0, 0);
  DecorButton(r, "bt_arrow", SPR_decor_arrow, 5000, 5000);
  // An item button's position is the middle of its top edge: the item
  // stands above it, its price is written on it.
  DecorButton(r, "bt_blue", SPR_decor_item_button, 5000, 0);
  Text(r, "_text", TI_decor_price, 0, 5, 1);

  // The parts of the screen's layout that the field and the catalogue read.
  r.CreateAnimationData("money");
  r.AddNamedPart("all", 0, 1000, 0);
  Text(r, "_text_2", TI_decor_money, 1, 1, 0);
  Text(r, "_text", TI_decor_money, 0, 0, 1);

  // Scaled along x by the goal's share; it grows from its left end.
  r.CreateAnimationData("progress");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "bar", SPR_decor_bar, 0, 5000, 0, 0, 0);

  r.CreateAnimationData("progress_frame");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "frame", SPR_decor_bar_frame, 0, 5000, 0, 0, 0);

  r.CreateAnimationData("stars");
  r.AddNamedPart("rating_0", 0, 50, 1);
  r.AddNamedPart("rating_1", 100, 150, 1);
  r.AddNamedPart("rating_2", 200, 250, 1);
  r.AddNamedPart("rating_3", 300, 350, 1);
  r.AddNamedPart("rating_4", 400, 450, 1);
  r.AddNamedPart("rating_5", 500, 550, 1);
  StarSlot(r, "star_1", 0);
  StarSlot(r, "star_2", 1);
  StarSlot(r, "star_3", 2);
  StarSlot(r, "star_4", 3);
  StarSlot(r, "star_5", 4);

  r.CreateAnimationData("pig");
  r.AddNamedPart("_idle", 0, 1000, 1);
  r.AddNamedPart("_blink", 1000, 1600, 1);
  Picture(r, "pig", SPR_decor_pig, 5000, 5000, 0, 0, 0);
  r.AddOpaque(255, 0, 1000);
  r.AddOpaque(255, 1, 150);
  r.AddOpaque(80, 1, 150);
  r.AddOpaque(255, 1, 150);
  r.AddOpaque(80, 1, 150);
  r.AddOpaque(255, 0, 0);

  // A point of the layout: the catalogue reads its hosted animation's place.
  r.CreateAnimationData("point");
  r.AddNamedPart("all", 0, 1000, 0);

  // The catalogue's row: as wide as an item button (unseen), so the row's
  // pitch is the button's width and five pixels.
  r.CreateAnimationData("slot");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "width", SPR_decor_item_button, 5000, 5000, 0, 0, 0);
  r.AddOpaque(0, 0, 0);

  // The category buttons' panel, a row above the room: drawable i hosts
  // category button i, one for each of the sample room's four categories.
  // A category's icon stands on the upper half of its button, the caption
  // is written on the lower half.
  r.CreateAnimationData("categories");
  r.AddNamedPart("all", 0, 1000, 0);
  Host(r, "category_1", "decorate", "bt_category", -243, 0, 0);
  Host(r, "category_2", "decorate", "bt_category", -81, 0, 0);
  Host(r, "category_3", "decorate", "bt_category", 81, 0, 0);
  Host(r, "category_4", "decorate", "bt_category", 243, 0, 0);

  DecorButton(r, "bt_category", SPR_decor_item_button, 5000, 5000);
  r.AddZoom(240, 100, 0, 0);
  Text(r, "_text", TI_decor_price, 0, -4, 1);

  // A marker below the chosen category ("_select_1" to "_select_5").
  r.CreateAnimationData("category_marks");
  r.AddNamedPart("_select_1", 0, 50, 1);
  r.AddNamedPart("_select_2", 100, 150, 1);
  r.AddNamedPart("_select_3", 200, 250, 1);
  r.AddNamedPart("_select_4", 300, 350, 1);
  r.AddNamedPart("_select_5", 400, 450, 1);
  r.CreateSpriteObjectData("marker");
  r.AddSpriteIDResource(SPR_decor_arrow, 0);
  r.AddHotspot(5000, 5000, 0, 0);
  r.AddOffset(-243, 24, 0, 100);
  r.AddOffset(-81, 24, 0, 100);
  r.AddOffset(81, 24, 0, 100);
  r.AddOffset(243, 24, 0, 100);
  r.AddOffset(405, 24, 0, 100);
  r.AddLayer(1, 0);

  // The layout's drawables in this order: 0 the side panel (its right edge
  // starts the room's play area), the money, the goal bar, the catalogue's
  // points with, as drawable 6, the category panel, the piggy bank, the
  // rating's mask, the buttons, the category marker and, as drawable 17,
  // the stars. Offsets count from the screen's middle.
  r.CreateAnimationData("decor_screen");
  ScreenParts(r);
  // The first show of a visit.
  r.AddNamedPart("_show1", 0, 300, 1);
  Picture(r, "_panel", SPR_decor_side_panel, 0, 0, -400, -300, 1);
  r.AddZoom(234, 938, 0, 0);
  Picture(r, "_money_frame", SPR_decor_bar_frame, 0, 0, -390, -285, 40);
  r.AddZoom(81, 250, 0, 0);
  Host(r, "_item_money", "decorate", "money", -325, -278, 50);
  Host(r, "_progress_frame", "decorate", "progress_frame", -390, -235, 50);
  r.AddZoom(81, 100, 0, 0);
  Host(r, "_progress", "decorate", "progress", -390, -235, 51);
  r.AddZoom(81, 100, 0, 0);
  Host(r, "_pt_prev", "decorate", "point", -200, 262, 50);
  Host(r, "_categories", "decorate", "categories", 75, -205, 50);
  Host(r, "_pt_next", "decorate", "point", 360, 262, 50);
  Host(r, "_pt_list", "decorate", "slot", -150, 250, 50);
  Host(r, "_item_pig", "decorate", "pig", -325, -150, 50);
  Picture(r, "_mask", SPR_decor_bar_frame, 0, 0, -390, -215, 49);
  r.AddZoom(81, 250, 0, 0);
  Host(r, "_item_goal", "widgets", "button", -325, 100, 60);
  r.AddZoom(90, 100, 0, 0);
  Host(r, "_item_goal_ok", "widgets", "button", -325, 100, 60);
  r.AddZoom(90, 100, 0, 0);
  Host(r, "_item_done", "widgets", "button", -325, 150, 60);
  r.AddZoom(90, 100, 0, 0);
  Host(r, "_item_menu", "widgets", "button", -325, 200, 60);
  r.AddZoom(90, 100, 0, 0);
  Host(r, "_item_pause", "widgets", "button", -325, 250, 60);
  r.AddZoom(90, 100, 0, 0);
  Host(r, "selected_categories", "decorate", "category_marks", 75, -205, 55);
  Host(r, "_star", "decorate", "stars", -325, -200, 52);
  // The backdrop behind the room: the screen is never cleared between
  // frames, so the layout covers all of it.
  Picture(r, "_backdrop", SPR_common_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);

  // The coin that flies between the goal buttons.
  r.CreateModule("zorbe_attic_level_5");
  r.CreateAnimationData("5_coin_cener");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "coin", SPR_decor_coin, 5000, 5000, 0, 0, 0);

  // The room's tutorial page over the field: its title, text and extra
  // line, and the buttons of the tutorial screen.
  r.CreateModule("Tutorial");
  r.CreateAnimationData("tutorial_decor");
  ScreenParts(r);
  Picture(r, "panel", SPR_decor_page, 5000, 5000, 0, -120, 6000);
  r.AddZoom(220, 90, 0, 0);
  FadeInOut(r);
  Text(r, "_title", TI_decor_page_title, 0, -210, 6005);
  Text(r, "_text", TI_decor_page_text, 0, -160, 6005);
  Text(r, "_extra", TI_decor_page_text, 0, -130, 6005);
  Host(r, "_item_next", "widgets", "button", 0, -60, 6010);
  Host(r, "_item_ok", "widgets", "button", 0, -60, 6010);
}
