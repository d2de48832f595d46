// The common screens: the kitchen table with its five objects and their
// notes, the tutorial pages that belong to no mode and their arrow, the
// first chapter's comic and its prompt, the pause screen and the paused
// window's picture, and the exit question.

int SPR_ring, SPR_box, SPR_envelope, SPR_tax, SPR_photo;
int SPR_comic_1, SPR_comic_2, SPR_arrow, SPR_common_panel;
int TI_table_title, TI_kitchen_ring, TI_kitchen_envelope, TI_kitchen_tax, TI_kitchen_photo;
int TI_page_title, TI_page_text, TI_comic_1, TI_comic_2, TI_any_key;
int TI_pause_text, TI_pause_icon, TI_confirm_exit, TI_confirm_asked;

void Declare_common(CResourceReader@ r)
{
  SPR_ring = SpriteInfo(r, "table_ring", TEX_common, 0, 0, 48, 48);
  SPR_box = SpriteInfo(r, "table_box", TEX_common, 48, 0, 48, 48);
  SPR_envelope = SpriteInfo(r, "table_envelope", TEX_common, 96, 0, 48, 48);
  SPR_tax = SpriteInfo(r, "table_tax", TEX_common, 144, 0, 48, 48);
  SPR_photo = SpriteInfo(r, "table_photo", TEX_common, 192, 0, 48, 48);
  SPR_comic_1 = SpriteInfo(r, "comic_1", TEX_common, 0, 48, 240, 120);
  SPR_comic_2 = SpriteInfo(r, "comic_2", TEX_common, 0, 168, 240, 80);
  SPR_arrow = SpriteInfo(r, "tutorial_arrow", TEX_common, 240, 48, 16, 16);
  SPR_common_panel = SpriteInfo(r, "common_panel", TEX_panel, 0, 0, 256, 256);

  TI_table_title = TextInfo(r, "table_title", FONT_title, 1, TEXT_table_title);
  TI_kitchen_ring = TextInfo(r, "kitchen_ring", FONT_main, 1, TEXT_kitchen_ring);
  TI_kitchen_envelope = TextInfo(r, "kitchen_envelope", FONT_main, 1, TEXT_kitchen_envelope);
  TI_kitchen_tax = TextInfo(r, "kitchen_tax", FONT_main, 1, TEXT_kitchen_tax);
  TI_kitchen_photo = TextInfo(r, "kitchen_photo", FONT_main, 1, TEXT_kitchen_photo);
  TI_page_title = TextInfo(r, "page_title", FONT_bold, 1, -1);
  TI_page_text = TextInfo(r, "page_text", FONT_main, 1, -1);
  TI_comic_1 = TextInfo(r, "comic_1", FONT_main, 1, TEXT_comic_page_1);
  TI_comic_2 = TextInfo(r, "comic_2", FONT_main, 1, TEXT_comic_page_2);
  TI_any_key = TextInfo(r, "any_key", FONT_main, 1, TEXT_comics_any_key);
  TI_pause_text = TextInfo(r, "pause_text", FONT_main, 1, TEXT_pause_text);
  TI_pause_icon = TextInfo(r, "pause_icon", FONT_main, 1, TEXT_pause_icon);
  TI_confirm_exit = TextInfo(r, "confirm_exit", FONT_main, 1, TEXT_confirm_exit_text);
  TI_confirm_asked = TextInfo(r, "confirm_asked", FONT_main, 1, -1);
}

// A table object: "_first" while it glitters, "_next" once pressed (dimmed).
void TableObject(CResourceReader@ r, const string &in name, int sprite)
{
  r.CreateAnimationData(name);
  r.AddNamedPart("all", 0, 200, 1);
  r.AddNamedPart("_first", 0, 100, 1);
  r.AddNamedPart("_up", 0, 100, 1);
  r.AddNamedPart("_over", 0, 100, 1);
  r.AddNamedPart("_down", 100, 200, 1);
  r.AddNamedPart("_next", 100, 200, 1);
  r.AddNamedPart("_disabled", 100, 200, 1);
  Picture(r, "face", sprite, 0, 0, 0, 0, 0);
  r.AddOpaque(255, 0, 100);
  r.AddOpaque(160, 0, 100);
}

// A note of the table, opened over it: a panel, its text and "OK".
void TableNote(CResourceReader@ r, const string &in name, int text)
{
  r.CreateAnimationData(name);
  ScreenParts(r);
  Picture(r, "panel", SPR_common_panel, 5000, 5000, 0, 0, 40);
  r.AddZoom(170, 60, 0, 0);
  FadeInOut(r);
  Text(r, "note", text, 0, -40, 45);
  FadeInOut(r);
  Text(r, "_item_text", TI_page_text, 0, -10, 45);
  Host(r, "_item_ok", "widgets", "button", 0, 50, 50);
}

// A comic's two pages in the current animation data: "_show" shows page 1,
// as "_part_1" does; a comic has no "_idle", which would take over the page
// that plays.
void ComicPages(CResourceReader@ r, int page1, int caption1, int page2, int caption2)
{
  r.AddNamedPart("all", 0, 1400, 1);
  r.AddNamedPart("_show", 0, 500, 1);
  r.AddNamedPart("_part_1", 0, 500, 1);
  r.AddNamedPart("_part_2", 500, 1000, 1);
  r.AddNamedPart("_hide", 1000, 1400, 1);
  Picture(r, "backdrop", SPR_common_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  // Page 1 fades in over the show part and goes when page 2 begins.
  Picture(r, "page_1", page1, 5000, 5000, 0, -60, 5);
  r.AddZoom(250, 250, 0, 0);
  r.AddOpaque(0, 1, 400);
  r.AddOpaque(255, 0, 100);
  r.AddOpaque(0, 0, 0);
  Text(r, "caption_1", caption1, 0, 130, 6);
  r.AddOpaque(255, 0, 500);
  r.AddOpaque(0, 0, 0);
  // Page 2 fades in over its first 300 ms and stays through the hide part.
  Picture(r, "page_2", page2, 5000, 5000, 0, -60, 5);
  r.AddZoom(250, 250, 0, 0);
  r.AddOpaque(0, 0, 500);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 600);
  r.AddOpaque(255, 0, 0);
  Text(r, "caption_2", caption2, 0, 130, 6);
  r.AddOpaque(0, 0, 500);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 600);
  r.AddOpaque(255, 0, 0);
}

void Build_common(CResourceReader@ r)
{
  r.CreateModule("Kitchen_screen");
  TableObject(r, "ring", SPR_ring);
  TableObject(r, "box", SPR_box);
  TableObject(r, "envelope", SPR_envelope);
  TableObject(r, "tax", SPR_tax);
  TableObject(r, "photo", SPR_photo);

  // The objects' positions are their top-left corners.
  r.CreateAnimationData("table");
  ScreenParts(r);
  Picture(r, "backdrop", SPR_common_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  FadeInOut(r);
  Text(r, "title", TI_table_title, 0, -240, 5);
  FadeInOut(r);
  Host(r, "_item_ring", "Kitchen_screen", "ring", -290, -100, 10);
  Host(r, "_item_box", "Kitchen_screen", "box", -170, -40, 10);
  Host(r, "_item_envelope", "Kitchen_screen", "envelope", -24, -110, 10);
  Host(r, "_item_tax", "Kitchen_screen", "tax", 110, -30, 10);
  Host(r, "_item_photo", "Kitchen_screen", "photo", 230, -100, 10);
  Host(r, "_item_skip", "widgets", "button", 200, 220, 10);
  Host(r, "_item_continue", "widgets", "button", 200, 220, 10);
  Host(r, "_item_pause", "widgets", "button", -300, 250, 10);
  Text(r, "_hint", TI_hint, 0, 180, 5);

  TableNote(r, "_ring", TI_kitchen_ring);
  TableNote(r, "_envelope", TI_kitchen_envelope);
  TableNote(r, "_tax", TI_kitchen_tax);
  TableNote(r, "_photo", TI_kitchen_photo);

  // The pages of no mode, over the screen that opened them.
  r.CreateModule("Tutorial");
  r.CreateAnimationData("tutorial_none");
  ScreenParts(r);
  Picture(r, "panel", SPR_common_panel, 5000, 5000, 0, 0, 6000);
  r.AddZoom(230, 90, 0, 0);
  FadeInOut(r);
  Text(r, "_title", TI_page_title, 0, -80, 6005);
  Text(r, "_text", TI_page_text, 0, -35, 6005);
  Text(r, "_extra", TI_page_text, 0, -5, 6005);
  Host(r, "_item_next", "widgets", "button", 0, 55, 6010);
  Host(r, "_item_ok", "widgets", "button", 0, 55, 6010);

  // Turned by the screens towards what it shows; its tip is its position.
  r.CreateAnimationData("arrow");
  r.AddNamedPart("all", 0, 600, 0);
  Picture(r, "arrow", SPR_arrow, 10000, 5000, 0, 0, 7000);
  r.AddZoom(150, 100, 0, 0);

  // The first chapter's comic.
  r.CreateModule("comics");
  r.CreateAnimationData("Stage1");
  ComicPages(r, SPR_comic_1, TI_comic_1, SPR_comic_2, TI_comic_2);

  r.CreateAnimationData("bt_any_key");
  r.AddNamedPart("all", 0, 1000, 0);
  Text(r, "prompt", TI_any_key, 0, 240, 8);
  r.AddOpaque(255, 1, 500);
  r.AddOpaque(96, 1, 500);
  r.AddOpaque(255, 0, 0);

  // The pause: the flow's overlay, and the picture a paused window shows.
  r.CreateModule("interface");
  r.CreateAnimationData("pause_screen");
  ScreenParts(r);
  Picture(r, "panel", SPR_common_panel, 5000, 5000, 0, 0, 8000);
  r.AddZoom(150, 40, 0, 0);
  FadeInOut(r);
  Text(r, "text", TI_pause_text, 0, -8, 8005);
  FadeInOut(r);

  r.CreateAnimationData("pause");
  r.AddNamedPart("all", 0, 100, 1);
  Picture(r, "panel", SPR_common_panel, 5000, 5000, 0, 0, 9000);
  r.AddZoom(60, 20, 0, 0);
  Text(r, "text", TI_pause_icon, 0, -8, 9005);

  // The exit question over the screen that was asked to quit.
  r.CreateAnimationData("confirm_exit");
  ScreenParts(r);
  Picture(r, "panel", SPR_common_panel, 5000, 5000, 0, 0, 9500);
  r.AddZoom(150, 80, 0, 0);
  FadeInOut(r);
  Text(r, "question", TI_confirm_exit, 0, -50, 9505);
  FadeInOut(r);
  Text(r, "_item_text", TI_confirm_asked, 0, -20, 9505);
  Host(r, "_item_yes", "widgets", "button", -90, 40, 9510);
  Host(r, "_item_no", "widgets", "button", 90, 40, 9510);
  Text(r, "_hint", TI_hint, 0, 90, 9505);
}
