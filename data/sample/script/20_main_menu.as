// The main menu (its placeholder shows it until the menu screen exists),
// the confirmation and the new-player screen.

int SPR_panel, SPR_spark;

void Declare_main_menu(CResourceReader@ r)
{
  SPR_panel = SpriteInfo(r, "panel", TEX_panel, 0, 0, 256, 256);
  SPR_spark = SpriteInfo(r, "spark", TEX_spark, 0, 0, 16, 16);
}

void Build_main_menu(CResourceReader@ r)
{
  r.CreateModule("main_menu");

  r.CreateAnimationData("menu");
  ScreenParts(r);
  // Stretched over the whole 800 x 600 screen, which nothing else clears.
  Picture(r, "backdrop", SPR_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  FadeInOut(r);
  Text(r, "title", TI_title, 0, -200, 5);
  FadeInOut(r);
  r.CreateParticleSystem("burst");
  r.AddParticleID(PARTICLE_burst, 0);
  r.AddParticleIDSprite(SPR_spark, 0);
  r.AddOffset(0, -160, 0, 0);
  r.AddLayer(4, 0);
  r.AddParticleCommand(1, 500);
  r.AddParticleCommand(2, 0);
  Host(r, "_item_play", "widgets", "button", -180, -110, 10);
  Host(r, "_item_sound", "widgets", "button", -180, -60, 10);
  Host(r, "_item_quit", "widgets", "button", -180, -10, 10);
  Host(r, "_item_check", "widgets", "checkbox", -240, 50, 10);
  Host(r, "_item_radio_radio_1", "widgets", "checkbox", -240, 96, 10);
  Host(r, "_item_radio_radio_2", "widgets", "checkbox", -240, 132, 10);
  Host(r, "_item_radio_radio_3", "widgets", "checkbox", -240, 168, 10);
  Host(r, "_item_volume", "widgets", "slider", -280, 210, 10);
  Host(r, "_item_rows", "widgets", "listbox", 40, -120, 10);
  Host(r, "_item_rows_slider", "widgets", "slider_vertical", 260, -108, 10);
  Text(r, "_hint", TI_hint, 0, 180, 5);

  // Over the asking screen, in its scene: drawn above every menu layer.
  r.CreateAnimationData("confirm_screen");
  ScreenParts(r);
  Picture(r, "panel", SPR_panel, 5000, 5000, 0, 0, 40);
  r.AddZoom(150, 90, 0, 0);
  FadeInOut(r);
  Text(r, "_phrase_1", TI_title, 0, -80, 45);
  Text(r, "_phrase_2", TI_title, 0, -55, 45);
  Text(r, "_phrase_3", TI_title, 0, -30, 45);
  Host(r, "_item_yes", "widgets", "button", -90, 50, 50);
  Host(r, "_item_no", "widgets", "button", 90, 50, 50);
  Text(r, "_hint", TI_hint, 0, 90, 45);

  r.CreateAnimationData("new_player");
  ScreenParts(r);
  // Stretched over the whole 800 x 600 screen, which nothing else clears.
  Picture(r, "backdrop", SPR_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  FadeInOut(r);
  Text(r, "title", TI_new_player_title, 0, -120, 5);
  Host(r, "_item_edit", "widgets", "edit", 0, -50, 10);
  Host(r, "_item_ok", "widgets", "button", -90, 40, 10);
  Host(r, "_item_cancel", "widgets", "button", 90, 40, 10);
  Text(r, "_hint", TI_hint, 0, 120, 5);
}
