// Control looks of the sample screens: buttons, check boxes, sliders, the
// list box and the name field.

int SPR_button_up, SPR_button_over, SPR_button_down, SPR_button_disabled;
int SPR_row, SPR_row_selected, SPR_track, SPR_field;
int SPR_check_off, SPR_check_on, SPR_check_over_off, SPR_check_over_on, SPR_check_disabled;
int SPR_thumb, SPR_caret;
int TI_title, TI_button_text, TI_hint, TI_label, TI_new_player_title, TI_phrase;

void Declare_widgets(CResourceReader@ r)
{
  SPR_button_up = SpriteInfo(r, "button_up", TEX_widgets, 0, 0, 160, 40);
  SPR_button_over = SpriteInfo(r, "button_over", TEX_widgets, 0, 40, 160, 40);
  SPR_button_down = SpriteInfo(r, "button_down", TEX_widgets, 0, 80, 160, 40);
  SPR_button_disabled = SpriteInfo(r, "button_disabled", TEX_widgets, 0, 120, 160, 40);
  SPR_row = SpriteInfo(r, "row", TEX_widgets, 0, 160, 200, 24);
  SPR_row_selected = SpriteInfo(r, "row_selected", TEX_widgets, 0, 184, 200, 24);
  SPR_track = SpriteInfo(r, "track", TEX_widgets, 0, 208, 200, 12);
  SPR_field = SpriteInfo(r, "field", TEX_widgets, 0, 220, 200, 32);
  SPR_check_off = SpriteInfo(r, "check_off", TEX_widgets, 160, 0, 32, 32);
  SPR_check_on = SpriteInfo(r, "check_on", TEX_widgets, 192, 0, 32, 32);
  SPR_check_over_off = SpriteInfo(r, "check_over_off", TEX_widgets, 160, 32, 32, 32);
  SPR_check_over_on = SpriteInfo(r, "check_over_on", TEX_widgets, 192, 32, 32, 32);
  SPR_check_disabled = SpriteInfo(r, "check_disabled", TEX_widgets, 160, 64, 32, 32);
  SPR_thumb = SpriteInfo(r, "thumb", TEX_widgets, 224, 0, 24, 24);
  SPR_caret = SpriteInfo(r, "caret", TEX_widgets, 248, 0, 4, 24);

  TI_title = TextInfo(r, "title", FONT_title, 1, TEXT_title);
  TI_button_text = TextInfo(r, "button_text", FONT_bold, 1, -1);
  TI_hint = TextInfo(r, "hint", FONT_main, 1, -1);
  TI_label = TextInfo(r, "label", FONT_main, 0, -1);
  TI_new_player_title = TextInfo(r, "new_player_title", FONT_title, 1, TEXT_new_player_title);
  TI_phrase = TextInfo(r, "phrase", FONT_bold, 1, -1);
}

// Each part holds one sprite; the parts follow the sprite's keys.
void Build_widgets(CResourceReader@ r)
{
  r.CreateModule("widgets");

  // Keys of 100 ms each: up, over, leave (as up), down, disabled.
  r.CreateAnimationData("button");
  r.AddNamedPart("all", 0, 500, 1);
  r.AddNamedPart("_up", 10, 60, 1);
  r.AddNamedPart("_over", 110, 160, 1);
  r.AddNamedPart("_leave", 210, 260, 1);
  r.AddNamedPart("_down", 310, 360, 1);
  r.AddNamedPart("_disabled", 410, 460, 1);
  r.CreateSpriteObjectData("face");
  r.AddSpriteIDResource(SPR_button_up, 100);
  r.AddSpriteIDResource(SPR_button_over, 100);
  r.AddSpriteIDResource(SPR_button_up, 100);
  r.AddSpriteIDResource(SPR_button_down, 100);
  r.AddSpriteIDResource(SPR_button_disabled, 100);
  r.AddHotspot(5000, 5000, 0, 0);
  r.AddLayer(0, 0);
  Text(r, "_text", TI_button_text, 0, -8, 1);

  // Keys of 100 ms: unchecked, checked, the two hovered and the two disabled.
  r.CreateAnimationData("checkbox");
  r.AddNamedPart("all", 0, 600, 1);
  r.AddNamedPart("_unchecked", 10, 60, 1);
  r.AddNamedPart("_checked", 110, 160, 1);
  r.AddNamedPart("_over_unchecked", 210, 260, 1);
  r.AddNamedPart("_over_checked", 310, 360, 1);
  r.AddNamedPart("_disabled_unchecked", 410, 460, 1);
  r.AddNamedPart("_disabled_checked", 510, 560, 1);
  r.CreateSpriteObjectData("box");
  r.AddSpriteIDResource(SPR_check_off, 100);
  r.AddSpriteIDResource(SPR_check_on, 100);
  r.AddSpriteIDResource(SPR_check_over_off, 100);
  r.AddSpriteIDResource(SPR_check_over_on, 100);
  r.AddSpriteIDResource(SPR_check_disabled, 100);
  r.AddSpriteIDResource(SPR_check_disabled, 100);
  r.AddHotspot(5000, 5000, 0, 0);
  Text(r, "_text", TI_label, 24, -8, 1);

  // The thumb travels the track over "all"; the slider reads both ends.
  r.CreateAnimationData("slider");
  r.AddNamedPart("all", 0, 1000, 1);
  r.AddNamedPart("_enabled", 0, 1000, 1);
  r.AddNamedPart("_disabled", 0, 1000, 1);
  Picture(r, "track", SPR_track, 0, 5000, 0, 0, 0);
  r.CreateSpriteObjectData("_cursor");
  r.AddSubstAnimation("widgets", "thumb");
  r.AddOffset(0, 0, 1, 1000);
  r.AddOffset(200, 0, 0, 0);
  r.AddLayer(1, 0);

  r.CreateAnimationData("slider_vertical");
  r.AddNamedPart("all", 0, 1000, 1);
  r.AddNamedPart("_enabled", 0, 1000, 1);
  r.AddNamedPart("_disabled", 0, 1000, 1);
  Picture(r, "track", SPR_track, 0, 5000, 0, 0, 0);
  r.AddZoom(50, 100, 0, 0);
  r.AddRotate(90.0f, 0, 0);
  r.CreateSpriteObjectData("_cursor");
  r.AddSubstAnimation("widgets", "thumb");
  r.AddOffset(0, 0, 1, 1000);
  r.AddOffset(0, 100, 0, 0);
  r.AddLayer(1, 0);

  r.CreateAnimationData("thumb");
  r.AddNamedPart("all", 0, 200, 1);
  r.AddNamedPart("_idle", 10, 60, 1);
  r.AddNamedPart("_down", 110, 160, 1);
  Picture(r, "knob", SPR_thumb, 5000, 5000, 0, 0, 0);

  // Four rows; the list box numbers them "_text_1" onwards.
  r.CreateAnimationData("listbox");
  r.AddNamedPart("all", 0, 200, 1);
  r.AddNamedPart("_enabled", 10, 60, 1);
  r.AddNamedPart("_disabled", 110, 160, 1);
  Host(r, "_text_1", "widgets", "list_row", 0, 0, 0);
  Host(r, "_text_2", "widgets", "list_row", 0, 26, 0);
  Host(r, "_text_3", "widgets", "list_row", 0, 52, 0);
  Host(r, "_text_4", "widgets", "list_row", 0, 78, 0);

  r.CreateAnimationData("list_row");
  r.AddNamedPart("all", 0, 200, 1);
  r.AddNamedPart("_unselected", 10, 60, 1);
  r.AddNamedPart("_selected", 110, 160, 1);
  r.CreateSpriteObjectData("back");
  r.AddSpriteIDResource(SPR_row, 100);
  r.AddSpriteIDResource(SPR_row_selected, 100);
  Text(r, "_text", TI_label, 6, 2, 1);

  // The name field: its text and the blinking caret.
  r.CreateAnimationData("edit");
  r.AddNamedPart("all", 0, 200, 1);
  r.AddNamedPart("_enabled", 10, 60, 1);
  r.AddNamedPart("_disabled", 110, 160, 1);
  Picture(r, "field", SPR_field, 5000, 5000, 0, 0, 0);
  Text(r, "_text", TI_label, -94, -9, 1);
  Host(r, "_item_cursor", "widgets", "caret", -94, 0, 2);

  r.CreateAnimationData("caret");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "bar", SPR_caret, 5000, 5000, 0, 0, 0);
  r.AddOpaque(255, 0, 500);
  r.AddOpaque(0, 0, 500);
}
