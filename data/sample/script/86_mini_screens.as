// The mini game's screens: the play screen's layout (the dark room, the
// pot and the clock, the menu and pause buttons) and the statistics
// screen's (the bonus on its panel, its second drawable, and "continue").

int MINI_TI_title, MINI_TI_value, MINI_TI_pot, MINI_TI_time, MINI_TI_bonus_title;

void Declare_mini_screens(CResourceReader@ r)
{
  MINI_TI_title = TextInfo(r, "mini_screen_title", FONT_title, 1, TEXT_mini_screen_title);
  MINI_TI_value = TextInfo(r, "mini_value", FONT_main, 1, -1);
  MINI_TI_pot = TextInfo(r, "mini_pot", FONT_main, 1, TEXT_mini_pot_label);
  MINI_TI_time = TextInfo(r, "mini_time", FONT_main, 1, TEXT_mini_time_label);
  MINI_TI_bonus_title = TextInfo(r, "mini_bonus_title", FONT_bold, 1, TEXT_mini_bonus_title);
}

void Build_mini_screens(CResourceReader@ r)
{
  r.CreateModule("Minigame");

  // The room is dark until the flashlight comes on; the pot and the clock
  // at the top, the buttons at the bottom.
  r.CreateAnimationData("mini_screen");
  ScreenParts(r);
  Picture(r, "backdrop", SPR_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  r.AddColor(255, 60, 60, 60, 0, 0);
  Text(r, "title", MINI_TI_title, 0, -280, 4000);
  Text(r, "pot", MINI_TI_pot, -250, -250, 4000);
  Text(r, "_text_money", MINI_TI_value, -250, -228, 4000);
  Text(r, "time", MINI_TI_time, 250, -250, 4000);
  Text(r, "_text_time", MINI_TI_value, 250, -228, 4000);
  Host(r, "_item_menu", "widgets", "button", -300, 260, 4000);
  Host(r, "_item_pause", "widgets", "button", 300, 260, 4000);
  Text(r, "_hint", TI_hint, 0, 230, 4000);

  // The bonus: the backdrop, then the panel with the bonus (the second
  // drawable, which the screen writes into), then "continue".
  r.CreateAnimationData("statistic");
  ScreenParts(r);
  Picture(r, "backdrop", SPR_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  FadeInOut(r);
  Host(r, "bonus", "Minigame", "bonus_panel", 0, -40, 10);
  Host(r, "_item_continue", "widgets", "button", 0, 120, 10);
  Text(r, "_hint", TI_hint, 0, 200, 5);

  r.CreateAnimationData("bonus_panel");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "panel", SPR_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(120, 60, 0, 0);
  Text(r, "title", MINI_TI_bonus_title, 0, -40, 1);
  Text(r, "_item_bonus", MINI_TI_value, 0, 0, 1);
}
