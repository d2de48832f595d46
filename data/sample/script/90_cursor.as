// The custom cursor, an arrow whose tip is its hotspot.

int SPR_cursor;

void Declare_cursor(CResourceReader@ r)
{
  SPR_cursor = SpriteInfo(r, "cursor", TEX_cursor, 0, 0, 32, 32);
}

void Build_cursor(CResourceReader@ r)
{
  r.CreateModule("cursor");
  r.CreateAnimationData("custom");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "arrow", SPR_cursor, 0, 0, 0, 0, 0);
}
