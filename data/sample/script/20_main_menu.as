// The main menu, the framework's confirmation and the new-player screen.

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
  // The greeting, then the four buttons of the menu.
  Text(r, "_item_text", TI_hint, 0, -130, 5);
  FadeInOut(r);
  Host(r, "_item_continue_game", "widgets", "button", 0, -60, 10);
  Host(r, "_item_profile", "widgets", "button", 0, -10, 10);
  Host(r, "_item_options", "widgets", "button", 0, 40, 10);
  Host(r, "_item_exit", "widgets", "button", 0, 90, 10);
  Text(r, "_hint", TI_hint, 0, 180, 5);

  // Over the asking screen, in its scene: drawn above every menu layer.
  r.CreateAnimationData("confirm_screen");
  ScreenParts(r);
  Picture(r, "panel", SPR_panel, 5000, 5000, 0, 0, 40);
  r.AddZoom(150, 90, 0, 0);
  FadeInOut(r);
  Text(r, "_phrase_1", TI_phrase, 0, -80, 45);
  Text(r, "_phrase_2", TI_phrase, 0, -55, 45);
  Text(r, "_phrase_3", TI_phrase, 0, -30, 45);
  Host(r, "_item_yes", "widgets", "button", -90, 50, 50);
  Host(r, "_item_no", "widgets", "button", 90, 50, 50);
  Text(r, "_hint", TI_hint, 0, 90, 45);

  r.CreateAnimationData("new_player");
  ScreenParts(r);
  // Stretched over the whole 800 x 600 screen, which nothing else clears.
  Picture(r, "backdrop", SPR_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  FadeInOut(r);
  // High enough to stay clear of the exit question's panel.
  Text(r, "title", TI_new_player_title, 0, -150, 5);
  Host(r, "_item_edit", "widgets", "edit", 0, -50, 10);
  Host(r, "_item_ok", "widgets", "button", -90, 40, 10);
  Host(r, "_item_cancel", "widgets", "button", 90, 40, 10);
  Text(r, "_hint", TI_hint, 0, 120, 5);
}
