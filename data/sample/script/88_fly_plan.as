// The move between two chapters' maps: a card that shows and holds once, so
// the fly-plan screen's wait sees its layout stop; the map's back-move
// ("progress_map.back_move", part "_show") then plays over it.

int FLY_TI_title, FLY_TI_line;

void Declare_fly_plan(CResourceReader@ r)
{
  FLY_TI_title = TextInfo(r, "fly_title", FONT_title, 1, TEXT_fly_title);
  FLY_TI_line = TextInfo(r, "fly_line", FONT_main, 1, TEXT_fly_line);
}

void Build_fly_plan(CResourceReader@ r)
{
  r.CreateModule("game_menu");

  // Unlike the menus' layouts its idle part plays once: the screen goes on
  // only when the layout has stopped.
  r.CreateAnimationData("fly_plan");
  r.AddNamedPart("all", 0, 1600, 1);
  r.AddNamedPart("_show", 0, 300, 1);
  r.AddNamedPart("_idle", 300, 1300, 1);
  r.AddNamedPart("_hide", 1300, 1600, 1);
  Picture(r, "backdrop", SPR_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  Text(r, "title", FLY_TI_title, 0, -60, 10);
  FadeInOut(r);
  Text(r, "line", FLY_TI_line, 0, -20, 10);
  FadeInOut(r);
}
