// The menus: the profile screen and the new-player field over it, the yes/no
// question and the warning the menus open over themselves, the options and
// the in-game menu, help and credits. The main menu's layout is
// "main_menu.menu".

int TI_menu_asked;
int TI_profile_title, TI_options_title, TI_ingame_title, TI_help_title, TI_credits_title;
int TI_label_music, TI_label_sound, TI_label_ambient;
int TI_help_1_1, TI_help_1_2, TI_help_1_3, TI_help_2_1, TI_help_2_2, TI_help_2_3;
int TI_credits_1, TI_credits_2, TI_credits_3;

void Declare_menus(CResourceReader@ r)
{
  TI_menu_asked = TextInfo(r, "menu_asked", FONT_main, 1, -1);
  TI_profile_title = TextInfo(r, "profile_title", FONT_title, 1, TEXT_profile_title);
  TI_options_title = TextInfo(r, "options_title", FONT_title, 1, TEXT_options_title);
  TI_ingame_title = TextInfo(r, "ingame_title", FONT_title, 1, TEXT_ingame_title);
  TI_help_title = TextInfo(r, "help_title", FONT_title, 1, TEXT_help_title);
  TI_credits_title = TextInfo(r, "credits_title", FONT_title, 1, TEXT_credits_title);
  TI_label_music = TextInfo(r, "label_music", FONT_main, 0, TEXT_label_music);
  TI_label_sound = TextInfo(r, "label_sound", FONT_main, 0, TEXT_label_sound);
  TI_label_ambient = TextInfo(r, "label_ambient", FONT_main, 0, TEXT_label_ambient);
  TI_help_1_1 = TextInfo(r, "help_1_1", FONT_main, 1, TEXT_help_1_line_1);
  TI_help_1_2 = TextInfo(r, "help_1_2", FONT_main, 1, TEXT_help_1_line_2);
  TI_help_1_3 = TextInfo(r, "help_1_3", FONT_main, 1, TEXT_help_1_line_3);
  TI_help_2_1 = TextInfo(r, "help_2_1", FONT_main, 1, TEXT_help_2_line_1);
  TI_help_2_2 = TextInfo(r, "help_2_2", FONT_main, 1, TEXT_help_2_line_2);
  TI_help_2_3 = TextInfo(r, "help_2_3", FONT_main, 1, TEXT_help_2_line_3);
  TI_credits_1 = TextInfo(r, "credits_1", FONT_main, 1, TEXT_credits_line_1);
  TI_credits_2 = TextInfo(r, "credits_2", FONT_main, 1, TEXT_credits_line_2);
  TI_credits_3 = TextInfo(r, "credits_3", FONT_main, 1, TEXT_credits_line_3);
}

// A screen of its own: the backdrop stretched over the whole 800 x 600
// screen, which nothing else clears, and its title.
void MenuBackdrop(CResourceReader@ r, int title)
{
  ScreenParts(r);
  Picture(r, "backdrop", SPR_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  FadeInOut(r);
  Text(r, "title", title, 0, -220, 5);
  FadeInOut(r);
}

// An overlay: a panel of w x h percent of the panel picture on `layer`, its
// texts and buttons above it.
void MenuPanel(CResourceReader@ r, int w, int h, int layer)
{
  ScreenParts(r);
  Picture(r, "panel", SPR_panel, 5000, 5000, 0, 0, layer);
  r.AddZoom(w, h, 0, 0);
  FadeInOut(r);
}

// The five option controls at the same places on both option screens,
// `dy` below the screen's centre; labels on the left.
void OptionControls(CResourceReader@ r, int dy, int layer)
{
  Host(r, "_item_full_screen", "widgets", "checkbox", -180, dy - 120, layer);
  Host(r, "_item_tutorial", "widgets", "checkbox", 80, dy - 120, layer);
  Text(r, "label_music", TI_label_music, -230, dy - 79, layer);
  Host(r, "_item_music", "widgets", "slider", -80, dy - 70, layer);
  Text(r, "label_sound", TI_label_sound, -230, dy - 39, layer);
  Host(r, "_item_sound", "widgets", "slider", -80, dy - 30, layer);
  Text(r, "label_ambient", TI_label_ambient, -230, dy + 1, layer);
  Host(r, "_item_ambient", "widgets", "slider", -80, dy + 10, layer);
}

void Build_menus(CResourceReader@ r)
{
  r.CreateModule("game_menu");

  // The players: the list on the left, its buttons below it.
  r.CreateAnimationData("profile");
  MenuBackdrop(r, TI_profile_title);
  Host(r, "_item_listbox", "widgets", "listbox", -100, -150, 10);
  Host(r, "_item_listbox_slider", "widgets", "slider_vertical", 120, -138, 10);
  Host(r, "_item_new", "widgets", "button", -180, 60, 10);
  Host(r, "_item_ok", "widgets", "button", 0, 60, 10);
  Host(r, "_item_remove", "widgets", "button", 180, 60, 10);
  Text(r, "_hint", TI_hint, 0, 180, 5);

  // The new player's name, over the profile screen.
  r.CreateAnimationData("_player");
  MenuPanel(r, 180, 100, 40);
  Text(r, "title", TI_new_player_title, 0, -90, 45);
  FadeInOut(r);
  Host(r, "_item_edit", "widgets", "edit", 0, -30, 50);
  Host(r, "_item_ok", "widgets", "button", -90, 50, 50);
  Host(r, "_item_cancel", "widgets", "button", 90, 50, 50);
  Text(r, "_hint", TI_hint, 0, 95, 45);

  // The question and the warning the menus open: above every menu and the
  // in-game menu, below the exit question.
  r.CreateAnimationData("_confirmation");
  MenuPanel(r, 180, 80, 9000);
  Text(r, "_item_text", TI_menu_asked, 0, -40, 9005);
  Host(r, "_item_yes", "widgets", "button", -90, 30, 9010);
  Host(r, "_item_no", "widgets", "button", 90, 30, 9010);
  Text(r, "_hint", TI_hint, 0, 70, 9005);

  r.CreateAnimationData("warning");
  MenuPanel(r, 180, 70, 9100);
  Text(r, "_item_text", TI_menu_asked, 0, -35, 9105);
  Host(r, "_item_ok", "widgets", "button", 0, 35, 9110);

  // The options: the controls above, the buttons below.
  r.CreateAnimationData("options");
  MenuBackdrop(r, TI_options_title);
  OptionControls(r, 0, 10);
  Host(r, "_item_exit", "widgets", "button", -180, 120, 10);
  Host(r, "_item_help", "widgets", "button", 0, 120, 10);
  Host(r, "_item_credits", "widgets", "button", 180, 120, 10);
  Text(r, "_hint", TI_hint, 0, 180, 5);

  // The in-game menu over a play screen.
  r.CreateAnimationData("ingame_menu");
  MenuPanel(r, 220, 170, 7000);
  Text(r, "title", TI_ingame_title, 0, -180, 7005);
  FadeInOut(r);
  OptionControls(r, 20, 7010);
  Host(r, "_item_exit", "widgets", "button", -90, 120, 7010);
  Host(r, "_item_quit", "widgets", "button", 90, 120, 7010);
  Text(r, "_hint", TI_hint, 0, 170, 7005);

  // Help: two pages; the flow turns them.
  r.CreateAnimationData("help_1");
  MenuBackdrop(r, TI_help_title);
  Text(r, "line_1", TI_help_1_1, 0, -100, 5);
  Text(r, "line_2", TI_help_1_2, 0, -70, 5);
  Text(r, "line_3", TI_help_1_3, 0, -40, 5);
  Host(r, "_item_next", "widgets", "button", 90, 120, 10);
  Host(r, "_item_close", "widgets", "button", -90, 120, 10);
  Text(r, "_hint", TI_hint, 0, 180, 5);

  r.CreateAnimationData("help_2");
  MenuBackdrop(r, TI_help_title);
  Text(r, "line_1", TI_help_2_1, 0, -100, 5);
  Text(r, "line_2", TI_help_2_2, 0, -70, 5);
  Text(r, "line_3", TI_help_2_3, 0, -40, 5);
  Host(r, "_item_previous", "widgets", "button", 90, 120, 10);
  Host(r, "_item_close", "widgets", "button", -90, 120, 10);
  Text(r, "_hint", TI_hint, 0, 180, 5);

  r.CreateAnimationData("credits");
  MenuBackdrop(r, TI_credits_title);
  Text(r, "line_1", TI_credits_1, 0, -100, 5);
  Text(r, "line_2", TI_credits_2, 0, -70, 5);
  Text(r, "line_3", TI_credits_3, 0, -40, 5);
  Host(r, "_item_ok", "widgets", "button", 0, 120, 10);
}
