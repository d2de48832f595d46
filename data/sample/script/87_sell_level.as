// The sample's yard sale level: the lawn with the yard's ground on it (its
// grass, the sand of its two gates, the fence and the road, drawn from the
// level's walk grid); the shoppers, the walkers and the dog (their poses
// stand 30 pixels below their position, on their feet); the two tables that
// pop in, the lamp and the chair. The other goods on the tables are the sort
// stages' pictures of the things found there.

int YARD_lady, YARD_lady_step, YARD_lady_glad, YARD_man, YARD_man_step, YARD_man_glad;
int YARD_gent, YARD_gent_step, YARD_gent_glad, YARD_granny, YARD_granny_step, YARD_granny_glad;
int YARD_boy, YARD_boy_step, YARD_boy_glad, YARD_girl, YARD_girl_step, YARD_girl_glad;
int YARD_walker, YARD_walker_step, YARD_walker_glad, YARD_student, YARD_student_step, YARD_student_glad;
int YARD_dog, YARD_dog_step, YARD_dog_glad, YARD_lamp, YARD_chair, YARD_lawn;
int YARD_ground;

void Declare_sell_level(CResourceReader@ r)
{
  YARD_lady = SpriteInfo(r, "yard_lady", TEX_sell_level, 64, 0, 20, 40);
  YARD_lady_step = SpriteInfo(r, "yard_lady_step", TEX_sell_level, 84, 0, 20, 40);
  YARD_lady_glad = SpriteInfo(r, "yard_lady_glad", TEX_sell_level, 104, 0, 20, 40);
  YARD_man = SpriteInfo(r, "yard_man", TEX_sell_level, 124, 0, 20, 40);
  YARD_man_step = SpriteInfo(r, "yard_man_step", TEX_sell_level, 144, 0, 20, 40);
  YARD_man_glad = SpriteInfo(r, "yard_man_glad", TEX_sell_level, 164, 0, 20, 40);
  YARD_gent = SpriteInfo(r, "yard_gent", TEX_sell_level, 184, 0, 20, 40);
  YARD_gent_step = SpriteInfo(r, "yard_gent_step", TEX_sell_level, 204, 0, 20, 40);
  YARD_gent_glad = SpriteInfo(r, "yard_gent_glad", TEX_sell_level, 224, 0, 20, 40);
  YARD_granny = SpriteInfo(r, "yard_granny", TEX_sell_level, 0, 64, 20, 40);
  YARD_granny_step = SpriteInfo(r, "yard_granny_step", TEX_sell_level, 20, 64, 20, 40);
  YARD_granny_glad = SpriteInfo(r, "yard_granny_glad", TEX_sell_level, 40, 64, 20, 40);
  YARD_boy = SpriteInfo(r, "yard_boy", TEX_sell_level, 60, 64, 20, 40);
  YARD_boy_step = SpriteInfo(r, "yard_boy_step", TEX_sell_level, 80, 64, 20, 40);
  YARD_boy_glad = SpriteInfo(r, "yard_boy_glad", TEX_sell_level, 100, 64, 20, 40);
  YARD_girl = SpriteInfo(r, "yard_girl", TEX_sell_level, 120, 64, 20, 40);
  YARD_girl_step = SpriteInfo(r, "yard_girl_step", TEX_sell_level, 140, 64, 20, 40);
  YARD_girl_glad = SpriteInfo(r, "yard_girl_glad", TEX_sell_level, 160, 64, 20, 40);
  YARD_walker = SpriteInfo(r, "yard_walker", TEX_sell_level, 180, 64, 20, 40);
  YARD_walker_step = SpriteInfo(r, "yard_walker_step", TEX_sell_level, 200, 64, 20, 40);
  YARD_walker_glad = SpriteInfo(r, "yard_walker_glad", TEX_sell_level, 220, 64, 20, 40);
  YARD_student = SpriteInfo(r, "yard_student", TEX_sell_level, 0, 104, 20, 40);
  YARD_student_step = SpriteInfo(r, "yard_student_step", TEX_sell_level, 20, 104, 20, 40);
  YARD_student_glad = SpriteInfo(r, "yard_student_glad", TEX_sell_level, 40, 104, 20, 40);
  YARD_dog = SpriteInfo(r, "yard_dog", TEX_sell_level, 60, 104, 24, 16);
  YARD_dog_step = SpriteInfo(r, "yard_dog_step", TEX_sell_level, 84, 104, 24, 16);
  YARD_dog_glad = SpriteInfo(r, "yard_dog_glad", TEX_sell_level, 108, 104, 24, 16);
  YARD_lamp = SpriteInfo(r, "yard_lamp", TEX_sell_level, 64, 40, 30, 24);
  YARD_chair = SpriteInfo(r, "yard_chair", TEX_sell_level, 132, 104, 20, 24);
  YARD_lawn = SpriteInfo(r, "yard_lawn", TEX_sell_level, 0, 0, 64, 64);
  YARD_ground = SpriteInfo(r, "yard_ground_picture", TEX_yard_ground, 0, 0, 300, 190);
}

// A pose of a character: two pictures in turn, standing 30 pixels below the
// position (the field draws a character that far above its feet).
void Pose(CResourceReader@ r, const string &in name, int first, int second)
{
  r.CreateAnimationData(name);
  r.AddNamedPart("all", 0, 600, 1);
  r.CreateSpriteObjectData("body");
  r.AddSpriteIDResource(first, 300);
  r.AddSpriteIDResource(second, 300);
  r.AddHotspot(5000, 10000, 0, 0);
  r.AddOffset(0, 30, 0, 0);
  r.AddLayer(0, 0);
}

// A good or a fixed thing of the yard, standing on its point.
void YardThing(CResourceReader@ r, const string &in name, int info)
{
  r.CreateAnimationData(name);
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "body", info, 5000, 10000, 0, 0, 0);
}

void Build_sell_level(CResourceReader@ r)
{
  r.CreateModule("yard_sale");

  // The lawn left of the panel and the ground over it, from (0, 120) to
  // (600, 500) at twice its picture's size; the level animation stands at
  // the screen's centre.
  r.CreateAnimationData("yard_1");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "lawn", YARD_lawn, 5000, 5000, -100, 0, 0);
  r.AddZoom(938, 938, 0, 0);
  Picture(r, "ground", YARD_ground, 0, 0, -400, -180, 1);
  r.AddZoom(200, 200, 0, 0);

  // The characters, nine poses each.
  // lady
  Pose(r, "lady", YARD_lady, YARD_lady);
  Pose(r, "lady_idle_1a", YARD_lady, YARD_lady);
  Pose(r, "lady_idle_1b", YARD_lady, YARD_lady);
  Pose(r, "lady_walking_a", YARD_lady, YARD_lady_step);
  Pose(r, "lady_walking_b", YARD_lady_step, YARD_lady);
  Pose(r, "lady_pat_1a", YARD_lady_glad, YARD_lady);
  Pose(r, "lady_pat_1b", YARD_lady_glad, YARD_lady_glad);
  Pose(r, "lady_negation_1a", YARD_lady, YARD_lady_step);
  Pose(r, "lady_negation_1b", YARD_lady_step, YARD_lady);
  // man
  Pose(r, "man", YARD_man, YARD_man);
  Pose(r, "man_idle_1a", YARD_man, YARD_man);
  Pose(r, "man_idle_1b", YARD_man, YARD_man);
  Pose(r, "man_walking_a", YARD_man, YARD_man_step);
  Pose(r, "man_walking_b", YARD_man_step, YARD_man);
  Pose(r, "man_pat_1a", YARD_man_glad, YARD_man);
  Pose(r, "man_pat_1b", YARD_man_glad, YARD_man_glad);
  Pose(r, "man_negation_1a", YARD_man, YARD_man_step);
  Pose(r, "man_negation_1b", YARD_man_step, YARD_man);
  // gent
  Pose(r, "gent", YARD_gent, YARD_gent);
  Pose(r, "gent_idle_1a", YARD_gent, YARD_gent);
  Pose(r, "gent_idle_1b", YARD_gent, YARD_gent);
  Pose(r, "gent_walking_a", YARD_gent, YARD_gent_step);
  Pose(r, "gent_walking_b", YARD_gent_step, YARD_gent);
  Pose(r, "gent_pat_1a", YARD_gent_glad, YARD_gent);
  Pose(r, "gent_pat_1b", YARD_gent_glad, YARD_gent_glad);
  Pose(r, "gent_negation_1a", YARD_gent, YARD_gent_step);
  Pose(r, "gent_negation_1b", YARD_gent_step, YARD_gent);
  // granny
  Pose(r, "granny", YARD_granny, YARD_granny);
  Pose(r, "granny_idle_1a", YARD_granny, YARD_granny);
  Pose(r, "granny_idle_1b", YARD_granny, YARD_granny);
  Pose(r, "granny_walking_a", YARD_granny, YARD_granny_step);
  Pose(r, "granny_walking_b", YARD_granny_step, YARD_granny);
  Pose(r, "granny_pat_1a", YARD_granny_glad, YARD_granny);
  Pose(r, "granny_pat_1b", YARD_granny_glad, YARD_granny_glad);
  Pose(r, "granny_negation_1a", YARD_granny, YARD_granny_step);
  Pose(r, "granny_negation_1b", YARD_granny_step, YARD_granny);
  // boy
  Pose(r, "boy", YARD_boy, YARD_boy);
  Pose(r, "boy_idle_1a", YARD_boy, YARD_boy);
  Pose(r, "boy_idle_1b", YARD_boy, YARD_boy);
  Pose(r, "boy_walking_a", YARD_boy, YARD_boy_step);
  Pose(r, "boy_walking_b", YARD_boy_step, YARD_boy);
  Pose(r, "boy_pat_1a", YARD_boy_glad, YARD_boy);
  Pose(r, "boy_pat_1b", YARD_boy_glad, YARD_boy_glad);
  Pose(r, "boy_negation_1a", YARD_boy, YARD_boy_step);
  Pose(r, "boy_negation_1b", YARD_boy_step, YARD_boy);
  // girl
  Pose(r, "girl", YARD_girl, YARD_girl);
  Pose(r, "girl_idle_1a", YARD_girl, YARD_girl);
  Pose(r, "girl_idle_1b", YARD_girl, YARD_girl);
  Pose(r, "girl_walking_a", YARD_girl, YARD_girl_step);
  Pose(r, "girl_walking_b", YARD_girl_step, YARD_girl);
  Pose(r, "girl_pat_1a", YARD_girl_glad, YARD_girl);
  Pose(r, "girl_pat_1b", YARD_girl_glad, YARD_girl_glad);
  Pose(r, "girl_negation_1a", YARD_girl, YARD_girl_step);
  Pose(r, "girl_negation_1b", YARD_girl_step, YARD_girl);
  // walker
  Pose(r, "walker", YARD_walker, YARD_walker);
  Pose(r, "walker_idle_1a", YARD_walker, YARD_walker);
  Pose(r, "walker_idle_1b", YARD_walker, YARD_walker);
  Pose(r, "walker_walking_a", YARD_walker, YARD_walker_step);
  Pose(r, "walker_walking_b", YARD_walker_step, YARD_walker);
  Pose(r, "walker_pat_1a", YARD_walker_glad, YARD_walker);
  Pose(r, "walker_pat_1b", YARD_walker_glad, YARD_walker_glad);
  Pose(r, "walker_negation_1a", YARD_walker, YARD_walker_step);
  Pose(r, "walker_negation_1b", YARD_walker_step, YARD_walker);
  // student
  Pose(r, "student", YARD_student, YARD_student);
  Pose(r, "student_idle_1a", YARD_student, YARD_student);
  Pose(r, "student_idle_1b", YARD_student, YARD_student);
  Pose(r, "student_walking_a", YARD_student, YARD_student_step);
  Pose(r, "student_walking_b", YARD_student_step, YARD_student);
  Pose(r, "student_pat_1a", YARD_student_glad, YARD_student);
  Pose(r, "student_pat_1b", YARD_student_glad, YARD_student_glad);
  Pose(r, "student_negation_1a", YARD_student, YARD_student_step);
  Pose(r, "student_negation_1b", YARD_student_step, YARD_student);
  // dog
  Pose(r, "dog", YARD_dog, YARD_dog);
  Pose(r, "dog_idle_1a", YARD_dog, YARD_dog);
  Pose(r, "dog_idle_1b", YARD_dog, YARD_dog);
  Pose(r, "dog_walking_a", YARD_dog, YARD_dog_step);
  Pose(r, "dog_walking_b", YARD_dog_step, YARD_dog);
  Pose(r, "dog_pat_1a", YARD_dog_glad, YARD_dog);
  Pose(r, "dog_pat_1b", YARD_dog_glad, YARD_dog_glad);
  Pose(r, "dog_negation_1a", YARD_dog, YARD_dog_step);
  Pose(r, "dog_negation_1b", YARD_dog_step, YARD_dog);

  // The tables that pop in (the first one stands from the start), the lamp,
  // the chair the yard itself offers, and the things found in the sort
  // stages in their pictures there (the clock also mended).
  YardThing(r, "table_2", SELL_table);
  YardThing(r, "table_3", SELL_table);
  YardThing(r, "lamp", YARD_lamp);
  YardThing(r, "chair", YARD_chair);
  YardThing(r, "cup", SORT_cup);
  YardThing(r, "jug", SORT_jug);
  YardThing(r, "book", SORT_book);
  YardThing(r, "clock", SPR_loft_clock);
  YardThing(r, "clock_repaired", SPR_loft_clock_mended);
  YardThing(r, "vase", SPR_loft_vase);
}
