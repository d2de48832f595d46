// The sample's resource description: textures, sprites, texts, fonts and the
// layouts of the stand-in screens. Numbers of each kind count from 0 in the
// order of their declaration; the comments give them.

// A sprite hosting the animation module.name at (x, y) on the given layer.
void Host(CResourceReader@ r, const string &in name, const string &in module,
          const string &in animation, int x, int y, int layer)
{
  r.CreateSpriteObjectData(name);
  r.AddSubstAnimation(module, animation);
  r.AddOffset(x, y, 0, 0);
  r.AddLayer(layer, 0);
}

// A text sprite of text description `description` at (x, y).
void Text(CResourceReader@ r, const string &in name, int description, int x, int y, int layer)
{
  r.CreateTextSpriteObjectData(name);
  r.AddTextSpriteIDResource(description, 0);
  r.AddOffset(x, y, 0, 0);
  r.AddLayer(layer, 0);
}

// A sprite of sprite info `info`; its hotspot (hx, hy) is in ten-thousandths of
// the sprite's size, 5000 5000 its centre.
void Picture(CResourceReader@ r, const string &in name, int info, int hx, int hy, int x, int y,
             int layer)
{
  r.CreateSpriteObjectData(name);
  r.AddSpriteIDResource(info, 0);
  r.AddHotspot(hx, hy, 0, 0);
  r.AddOffset(x, y, 0, 0);
  r.AddLayer(layer, 0);
}

// The show, idle and hide parts of a screen's layout.
void ScreenParts(CResourceReader@ r)
{
  r.AddNamedPart("all", 0, 1600, 1);
  r.AddNamedPart("_show", 0, 300, 1);
  r.AddNamedPart("_idle", 300, 1300, 0);
  r.AddNamedPart("_hide", 1300, 1600, 1);
}

// Fades the current drawable in over the show part and out over the hide part.
void FadeInOut(CResourceReader@ r)
{
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 1000);
  r.AddOpaque(255, 1, 300);
  r.AddOpaque(0, 0, 0);
}

void Textures(CResourceReader@ r)
{
  r.AddTexture("widgets");  // 0
  r.AddTexture("panel");    // 1
  r.AddTexture("cursor");   // 2 (JPEG-2000 with its mask)
  r.AddTexture("spark");    // 3
}

void SpriteInfos(CResourceReader@ r)
{
  r.AddHGESpriteInfo("button_up", 0, 0, 0, 160, 40);          // 0
  r.AddHGESpriteInfo("button_over", 0, 0, 40, 160, 40);       // 1
  r.AddHGESpriteInfo("button_down", 0, 0, 80, 160, 40);       // 2
  r.AddHGESpriteInfo("button_disabled", 0, 0, 120, 160, 40);  // 3
  r.AddHGESpriteInfo("row", 0, 0, 160, 200, 24);              // 4
  r.AddHGESpriteInfo("row_selected", 0, 0, 184, 200, 24);     // 5
  r.AddHGESpriteInfo("track", 0, 0, 208, 200, 12);            // 6
  r.AddHGESpriteInfo("field", 0, 0, 220, 200, 32);            // 7
  r.AddHGESpriteInfo("check_off", 0, 160, 0, 32, 32);         // 8
  r.AddHGESpriteInfo("check_on", 0, 192, 0, 32, 32);          // 9
  r.AddHGESpriteInfo("check_over_off", 0, 160, 32, 32, 32);   // 10
  r.AddHGESpriteInfo("check_over_on", 0, 192, 32, 32, 32);    // 11
  r.AddHGESpriteInfo("check_disabled", 0, 160, 64, 32, 32);   // 12
  r.AddHGESpriteInfo("thumb", 0, 224, 0, 24, 24);             // 13
  r.AddHGESpriteInfo("caret", 0, 248, 0, 4, 24);              // 14
  r.AddHGESpriteInfo("panel", 1, 0, 0, 256, 256);             // 15
  r.AddHGESpriteInfo("cursor", 2, 0, 0, 32, 32);              // 16
  r.AddHGESpriteInfo("spark", 3, 0, 0, 16, 16);               // 17
}

void Texts(CResourceReader@ r)
{
  r.AddFont("main");                                  // font 0: "Font\\0.fnt"
  r.AddTextFile("texts");
  r.AddTextInfo("title", 0, 0, 0, 1, 0);              // 0: centred, "title"
  r.AddTextInfo("button_text", 0, 0, 0, 1, -1);       // 1: centred, set by code
  r.AddTextInfo("hint", 0, 0, 0, 1, -1);              // 2
  r.AddTextInfo("label", 0, 0, 0, 0, -1);             // 3: left-aligned
  r.AddTextInfo("new_player_title", 0, 0, 0, 1, 1);   // 4
}

// Control looks: each part holds one sprite, the parts follow the sprite's keys.
void Widgets(CResourceReader@ r)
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
  r.AddSpriteIDResource(0, 100);
  r.AddSpriteIDResource(1, 100);
  r.AddSpriteIDResource(0, 100);
  r.AddSpriteIDResource(2, 100);
  r.AddSpriteIDResource(3, 100);
  r.AddHotspot(5000, 5000, 0, 0);
  r.AddLayer(0, 0);
  Text(r, "_text", 1, 0, -8, 1);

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
  r.AddSpriteIDResource(8, 100);
  r.AddSpriteIDResource(9, 100);
  r.AddSpriteIDResource(10, 100);
  r.AddSpriteIDResource(11, 100);
  r.AddSpriteIDResource(12, 100);
  r.AddSpriteIDResource(12, 100);
  r.AddHotspot(5000, 5000, 0, 0);
  Text(r, "_text", 3, 24, -8, 1);

  // The thumb travels the track over "all"; the slider reads both ends.
  r.CreateAnimationData("slider");
  r.AddNamedPart("all", 0, 1000, 1);
  r.AddNamedPart("_enabled", 0, 1000, 1);
  r.AddNamedPart("_disabled", 0, 1000, 1);
  Picture(r, "track", 6, 0, 5000, 0, 0, 0);
  r.CreateSpriteObjectData("_cursor");
  r.AddSubstAnimation("widgets", "thumb");
  r.AddOffset(0, 0, 1, 1000);
  r.AddOffset(200, 0, 0, 0);
  r.AddLayer(1, 0);

  r.CreateAnimationData("slider_vertical");
  r.AddNamedPart("all", 0, 1000, 1);
  r.AddNamedPart("_enabled", 0, 1000, 1);
  r.AddNamedPart("_disabled", 0, 1000, 1);
  Picture(r, "track", 6, 0, 5000, 0, 0, 0);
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
  Picture(r, "knob", 13, 5000, 5000, 0, 0, 0);

  // Four rows; the list box numbers them "_text_1" onwards.
  r.CreateAnimationData("listbox");
  r.AddNamedPart("all", 0, 200, 1);
  r.AddNamedPart("_enabled", 10, 60, 1);
  r.AddNamedPart("_disabled", 110, 160, 1);
  for (int n = 1; n <= 4; n++)
    Host(r, "_text_" + n, "widgets", "list_row", 0, (n - 1) * 26, 0);

  r.CreateAnimationData("list_row");
  r.AddNamedPart("all", 0, 200, 1);
  r.AddNamedPart("_unselected", 10, 60, 1);
  r.AddNamedPart("_selected", 110, 160, 1);
  r.CreateSpriteObjectData("back");
  r.AddSpriteIDResource(4, 100);
  r.AddSpriteIDResource(5, 100);
  Text(r, "_text", 3, 6, 2, 1);

  // The name field: its text and the blinking caret.
  r.CreateAnimationData("edit");
  r.AddNamedPart("all", 0, 200, 1);
  r.AddNamedPart("_enabled", 10, 60, 1);
  r.AddNamedPart("_disabled", 110, 160, 1);
  Picture(r, "field", 7, 5000, 5000, 0, 0, 0);
  Text(r, "_text", 3, -94, -9, 1);
  Host(r, "_item_cursor", "widgets", "caret", -94, 0, 2);

  r.CreateAnimationData("caret");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "bar", 14, 5000, 5000, 0, 0, 0);
  r.AddOpaque(255, 0, 500);
  r.AddOpaque(0, 0, 500);
}

void MainMenu(CResourceReader@ r)
{
  r.CreateModule("main_menu");

  r.CreateAnimationData("menu");
  ScreenParts(r);
  // Stretched over the whole 800 x 600 screen, which nothing else clears.
  Picture(r, "backdrop", 15, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  FadeInOut(r);
  Text(r, "title", 0, 0, -200, 5);
  FadeInOut(r);
  r.CreateParticleSystem("burst");
  r.AddParticleID(0, 0);
  r.AddParticleIDSprite(17, 0);
  r.AddOffset(0, -160, 0, 0);
  r.AddLayer(4, 0);
  r.AddParticleCommand(1, 500);
  r.AddParticleCommand(2, 0);
  Host(r, "_item_play", "widgets", "button", -180, -110, 10);
  Host(r, "_item_sound", "widgets", "button", -180, -60, 10);
  Host(r, "_item_quit", "widgets", "button", -180, -10, 10);
  Host(r, "_item_check", "widgets", "checkbox", -240, 50, 10);
  for (int n = 1; n <= 3; n++)
    Host(r, "_item_radio_radio_" + n, "widgets", "checkbox", -240, 60 + n * 36, 10);
  Host(r, "_item_volume", "widgets", "slider", -280, 210, 10);
  Host(r, "_item_rows", "widgets", "listbox", 40, -120, 10);
  Host(r, "_item_rows_slider", "widgets", "slider_vertical", 260, -108, 10);
  Text(r, "_hint", 2, 0, 180, 5);

  // Over the asking screen, in its scene: drawn above every menu layer.
  r.CreateAnimationData("confirm_screen");
  ScreenParts(r);
  Picture(r, "panel", 15, 5000, 5000, 0, 0, 40);
  r.AddZoom(150, 90, 0, 0);
  FadeInOut(r);
  Text(r, "_phrase_1", 0, 0, -80, 45);
  Text(r, "_phrase_2", 0, 0, -55, 45);
  Text(r, "_phrase_3", 0, 0, -30, 45);
  Host(r, "_item_yes", "widgets", "button", -90, 50, 50);
  Host(r, "_item_no", "widgets", "button", 90, 50, 50);
  Text(r, "_hint", 2, 0, 90, 45);

  r.CreateAnimationData("new_player");
  ScreenParts(r);
  // Stretched over the whole 800 x 600 screen, which nothing else clears.
  Picture(r, "backdrop", 15, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  FadeInOut(r);
  Text(r, "title", 4, 0, -120, 5);
  Host(r, "_item_edit", "widgets", "edit", 0, -50, 10);
  Host(r, "_item_ok", "widgets", "button", -90, 40, 10);
  Host(r, "_item_cancel", "widgets", "button", 90, 40, 10);
  Text(r, "_hint", 2, 0, 120, 5);
}

void Cursor(CResourceReader@ r)
{
  r.CreateModule("cursor");
  r.CreateAnimationData("custom");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "arrow", 16, 0, 0, 0, 0, 0);
}

void FillResource(CResourceReader@ r)
{
  Textures(r);
  SpriteInfos(r);
  Texts(r);
  Widgets(r);
  MainMenu(r);
  Cursor(r);
}
