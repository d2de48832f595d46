// The sample's yard sale level: the lawn under the yard, the shopper who
// comes for the lamp (her poses stand on her feet) and the lamp.

int YARD_lawn, YARD_lady, YARD_lady_step, YARD_lady_glad, YARD_lamp;

void Declare_sell_level(CResourceReader@ r)
{
  YARD_lawn = SpriteInfo(r, "yard_lawn", TEX_sell_level, 0, 0, 64, 64);
  YARD_lady = SpriteInfo(r, "yard_lady", TEX_sell_level, 64, 0, 20, 40);
  YARD_lady_step = SpriteInfo(r, "yard_lady_step", TEX_sell_level, 84, 0, 20, 40);
  YARD_lady_glad = SpriteInfo(r, "yard_lady_glad", TEX_sell_level, 104, 0, 20, 40);
  YARD_lamp = SpriteInfo(r, "yard_lamp", TEX_sell_level, 64, 40, 30, 24);
}

// A pose of the shopper, standing on its position.
void LadyPose(CResourceReader@ r, const string &in name, int first, int second)
{
  r.CreateAnimationData(name);
  r.AddNamedPart("all", 0, 600, 1);
  r.CreateSpriteObjectData("body");
  r.AddSpriteIDResource(first, 300);
  r.AddSpriteIDResource(second, 300);
  r.AddHotspot(5000, 10000, 0, 0);
  r.AddLayer(0, 0);
}

void Build_sell_level(CResourceReader@ r)
{
  r.CreateModule("yard_sale");

  // The lawn left of the panel, under everything of the yard.
  r.CreateAnimationData("yard_1");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "lawn", YARD_lawn, 5000, 5000, -100, 0, 0);
  r.AddZoom(938, 938, 0, 0);

  LadyPose(r, "lady", YARD_lady, YARD_lady);
  LadyPose(r, "lady_idle_1a", YARD_lady, YARD_lady);
  LadyPose(r, "lady_idle_1b", YARD_lady, YARD_lady);
  LadyPose(r, "lady_walking_a", YARD_lady, YARD_lady_step);
  LadyPose(r, "lady_walking_b", YARD_lady_step, YARD_lady);
  LadyPose(r, "lady_pat_1a", YARD_lady_glad, YARD_lady);
  LadyPose(r, "lady_pat_1b", YARD_lady_glad, YARD_lady_glad);
  LadyPose(r, "lady_negation_1a", YARD_lady, YARD_lady_step);
  LadyPose(r, "lady_negation_1b", YARD_lady_step, YARD_lady);

  // The lamp stands on its point.
  r.CreateAnimationData("lamp");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "lamp", YARD_lamp, 5000, 10000, 0, 0, 0);
}
