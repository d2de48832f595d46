// Helpers shared by every layout file. The assembler puts the generated
// constants first (TEX_, FONT_, PARTICLE_ and TEXT_ numbers, from the file
// names under textures/, fonts/, particles/ and the keys under texts/), then
// these files in name order, then FillResource, which calls every file's
// Declare_<name> (sprite and text infos) before every file's Build_<name>
// (modules and layouts), so a layout may use any file's numbers.

// Names are written out as literals, never built with '+': the script
// library keeps a computed string on its own stack, aligned for 4 bytes only,
// where the C++ string it holds must not live.

// Sprite infos and text infos count from 0 in the order they are added.
int g_spriteInfos = 0;
int g_textInfos = 0;

// Adds a sprite info cut from a texture and gives its number.
int SpriteInfo(CResourceReader@ r, const string &in name, int texture, int x, int y, int w, int h)
{
  r.AddHGESpriteInfo(name, texture, x, y, w, h);
  return g_spriteInfos++;
}

// Adds a text info (flags 1 centres it; text -1 is set by code) and gives its number.
int TextInfo(CResourceReader@ r, const string &in name, int font, int flags, int text)
{
  r.AddTextInfo(name, font, 0, 0, flags, text);
  return g_textInfos++;
}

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
