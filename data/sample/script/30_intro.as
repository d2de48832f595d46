// The loading screen. The intro movie's prompt is the comics' "bt_any_key".

int TI_loading;

void Declare_intro(CResourceReader@ r)
{
  TI_loading = TextInfo(r, "loading", FONT_main, 1, TEXT_loading);
}

void Build_intro(CResourceReader@ r)
{
  r.CreateModule("intro");

  r.CreateAnimationData("loading");
  ScreenParts(r);
  // Stretched over the whole 800 x 600 screen, which nothing else clears.
  Picture(r, "backdrop", SPR_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  FadeInOut(r);
  Text(r, "title", TI_loading, 0, 0, 5);
  FadeInOut(r);
  // Sparks over the text while it waits.
  r.CreateParticleSystem("burst");
  r.AddParticleID(PARTICLE_burst, 0);
  r.AddParticleIDSprite(SPR_spark, 0);
  r.AddOffset(0, -40, 0, 0);
  r.AddLayer(4, 0);
  r.AddParticleCommand(1, 300);
  r.AddParticleCommand(2, 0);
}
