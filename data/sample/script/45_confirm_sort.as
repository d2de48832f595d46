// The question over the sort floor plan when the player goes on with money
// still to be found in the chapter's rooms: "Yes" keeps looking (back to
// the plan), "Play again" starts the chapter's rooms afresh, "No" goes on
// to the yard sale. With the chapter's time used up there is nothing left
// to look for, so that layout has no "Yes". The screen shows no text of its
// own and its buttons' hover hints would read the other way round here, so
// the question is in the layout and there is no hint line.

int CES_TI_keep_1, CES_TI_keep_2, CES_TI_late_1, CES_TI_late_2;

void Declare_confirm_sort(CResourceReader@ r)
{
  CES_TI_keep_1 = TextInfo(r, "confirm_sort_1", FONT_main, 1, TEXT_confirm_sort_line_1);
  CES_TI_keep_2 = TextInfo(r, "confirm_sort_2", FONT_main, 1, TEXT_confirm_sort_line_2);
  CES_TI_late_1 = TextInfo(r, "confirm_replay_sort_1", FONT_main, 1,
                           TEXT_confirm_replay_sort_line_1);
  CES_TI_late_2 = TextInfo(r, "confirm_replay_sort_2", FONT_main, 1,
                           TEXT_confirm_replay_sort_line_2);
}

void Build_confirm_sort(CResourceReader@ r)
{
  r.CreateModule("game_menu");

  r.CreateAnimationData("_confirm_sort");
  MenuPanel(r, 230, 90, 9000);
  Text(r, "line_1", CES_TI_keep_1, 0, -60, 9005);
  FadeInOut(r);
  Text(r, "line_2", CES_TI_keep_2, 0, -30, 9005);
  FadeInOut(r);
  Host(r, "_item_yes", "widgets", "button", -180, 40, 9010);
  Host(r, "_item_replay", "widgets", "button", 0, 40, 9010);
  Host(r, "_item_no", "widgets", "button", 180, 40, 9010);

  r.CreateAnimationData("_confirm_replay_sort");
  MenuPanel(r, 230, 90, 9000);
  Text(r, "line_1", CES_TI_late_1, 0, -60, 9005);
  FadeInOut(r);
  Text(r, "line_2", CES_TI_late_2, 0, -30, 9005);
  FadeInOut(r);
  Host(r, "_item_replay", "widgets", "button", -90, 40, 9010);
  Host(r, "_item_no", "widgets", "button", 90, 40, 9010);
}
