// The mini game: the flashlight, a sample cup and the place it belongs on,
// and the mini game's tutorial page, opened over the field.

int SPR_mini_light, SPR_mini_cup, SPR_mini_cup_place, SPR_mini_panel;
int TI_mini_caption, TI_mini_title, TI_mini_page;

void Declare_minigame(CResourceReader@ r)
{
  SPR_mini_light = SpriteInfo(r, "mini_light", TEX_minigame, 0, 0, 128, 128);
  SPR_mini_cup = SpriteInfo(r, "mini_cup", TEX_minigame, 128, 0, 32, 32);
  SPR_mini_cup_place = SpriteInfo(r, "mini_cup_place", TEX_minigame, 160, 0, 64, 64);
  SPR_mini_panel = SpriteInfo(r, "mini_panel", TEX_panel, 0, 0, 256, 256);

  TI_mini_caption = TextInfo(r, "mini_caption", FONT_main, 1, TEXT_mini_cup_place);
  TI_mini_title = TextInfo(r, "mini_title", FONT_bold, 1, -1);
  TI_mini_page = TextInfo(r, "mini_page", FONT_main, 1, -1);
}

void Build_minigame(CResourceReader@ r)
{
  r.CreateModule("Minigame");

  // The spot follows the mouse with its centre, above every object of the
  // level, a carried one included (the field lifts those by 1000 layers).
  r.CreateAnimationData("lightnig");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "spot", SPR_mini_light, 5000, 5000, 0, 0, 5000);

  // An item: its position is its top-left corner, where its mask starts.
  r.CreateAnimationData("cup");
  r.AddNamedPart("all", 0, 1000, 1);
  Picture(r, "cup", SPR_mini_cup, 0, 0, 0, 0, 0);

  // A place: "_showcaption" fades its caption in when the level starts;
  // "_shake" rocks the mat when the right item lands on it.
  r.CreateAnimationData("cup_place");
  r.AddNamedPart("all", 0, 800, 1);
  r.AddNamedPart("_showcaption", 0, 500, 1);
  r.AddNamedPart("_shake", 500, 800, 1);
  Picture(r, "mat", SPR_mini_cup_place, 5000, 5000, 32, 32, 0);
  r.AddRotate(0, 0, 500);
  r.AddRotate(0, 1, 75);
  r.AddRotate(6, 1, 150);
  r.AddRotate(-6, 1, 75);
  r.AddRotate(0, 0, 0);
  Text(r, "caption", TI_mini_caption, 32, 70, 1);
  r.AddOpaque(0, 1, 500);
  r.AddOpaque(255, 0, 0);

  // The mini game's tutorial page over the field: its title, text and
  // extra line, and the buttons of the tutorial screen.
  r.CreateModule("Tutorial");
  r.CreateAnimationData("tutorial_mini");
  ScreenParts(r);
  Picture(r, "panel", SPR_mini_panel, 5000, 5000, 0, 0, 6000);
  r.AddZoom(200, 90, 0, 0);
  FadeInOut(r);
  Text(r, "_title", TI_mini_title, 0, -90, 6005);
  Text(r, "_text", TI_mini_page, 0, -40, 6005);
  Text(r, "_extra", TI_mini_page, 0, -10, 6005);
  Host(r, "_item_next", "widgets", "button", 0, 60, 6010);
  Host(r, "_item_ok", "widgets", "button", 0, 60, 6010);
}
