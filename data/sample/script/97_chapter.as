// The sample's chapter beyond what each mode shows on its own: the garage
// loft (the first chapter's second sort stage: a clock that its key mends,
// their shadows, a vase, the lamp the yard sale offers, a crate in the
// way), and the second chapter (its comic, shown when the first chapter is
// done, named after the chapter by the comics screen; its house with the
// attic and the secret room; their rooms).

int SPR_chapter_2_comic_1, SPR_chapter_2_comic_2;
int SPR_loft_clock, SPR_loft_clock_mended, SPR_loft_key, SPR_loft_vase, SPR_loft_shadow;
int SPR_loft_crate, SPR_chapter_2_attic, SPR_chapter_2_theme, SPR_chapter_2_secret;
int TI_chapter_2_comic_1, TI_chapter_2_comic_2, TI_loft_title, TI_chapter_2_plan_title;
int TI_chapter_2_attic_title, TI_chapter_2_secret_title;

void Declare_chapter(CResourceReader@ r)
{
  SPR_chapter_2_comic_1 = SpriteInfo(r, "chapter_2_comic_1", TEX_chapter, 0, 0, 240, 120);
  SPR_chapter_2_comic_2 = SpriteInfo(r, "chapter_2_comic_2", TEX_chapter, 0, 120, 240, 80);
  SPR_loft_clock = SpriteInfo(r, "loft_clock", TEX_chapter, 0, 200, 32, 32);
  SPR_loft_clock_mended = SpriteInfo(r, "loft_clock_mended", TEX_chapter, 32, 200, 32, 32);
  SPR_loft_key = SpriteInfo(r, "loft_key", TEX_chapter, 64, 200, 32, 32);
  SPR_loft_vase = SpriteInfo(r, "loft_vase", TEX_chapter, 96, 200, 32, 32);
  SPR_loft_shadow = SpriteInfo(r, "loft_shadow", TEX_chapter, 128, 200, 32, 8);
  SPR_loft_crate = SpriteInfo(r, "loft_crate", TEX_chapter, 160, 200, 48, 32);
  SPR_chapter_2_attic = SpriteInfo(r, "chapter_2_attic", TEX_chapter, 0, 240, 96, 64);
  SPR_chapter_2_theme = SpriteInfo(r, "chapter_2_theme", TEX_chapter, 96, 240, 32, 32);
  SPR_chapter_2_secret = SpriteInfo(r, "chapter_2_secret", TEX_chapter, 128, 240, 96, 64);
  TI_chapter_2_comic_1 =
      TextInfo(r, "chapter_2_comic_1", FONT_main, 1, TEXT_chapter_2_comic_page_1);
  TI_chapter_2_comic_2 =
      TextInfo(r, "chapter_2_comic_2", FONT_main, 1, TEXT_chapter_2_comic_page_2);
  TI_loft_title = TextInfo(r, "loft_title", FONT_main, 1, TEXT_sort_room_1_2);
  TI_chapter_2_plan_title =
      TextInfo(r, "chapter_2_plan_title", FONT_title, 1, TEXT_floor_plan_title_2);
  TI_chapter_2_attic_title = TextInfo(r, "chapter_2_attic_title", FONT_main, 1, TEXT_sort_room_2_1);
  TI_chapter_2_secret_title =
      TextInfo(r, "chapter_2_secret_title", FONT_main, 1, TEXT_sort_room_2_2);
}

// A thing of a sort room: its position is its picture's top-left corner.
void SortThing(CResourceReader@ r, const string &in name, int sprite)
{
  r.CreateAnimationData(name);
  r.AddNamedPart("all", 0, 1000, 1);
  Picture(r, "picture", sprite, 0, 0, 0, 0, 0);
}

// A sort room: the wallpaper over the field and its title.
void SortRoom(CResourceReader@ r, const string &in name, int title)
{
  r.CreateAnimationData(name);
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "wallpaper", SORT_wallpaper, 5000, 5000, 100, 0, 0);
  r.AddZoom(938, 938, 0, 0);
  Text(r, "title", title, 100, -280, 5);
}

void Build_chapter(CResourceReader@ r)
{
  // Two pages as in the first chapter's comic, without its tutorials.
  r.CreateModule("comics");
  r.CreateAnimationData("Stage2");
  ComicPages(r, SPR_chapter_2_comic_1, TI_chapter_2_comic_1, SPR_chapter_2_comic_2,
             TI_chapter_2_comic_2);

  r.CreateModule("sort");
  SortRoom(r, "room_1_2", TI_loft_title);
  SortRoom(r, "room_2_1", TI_chapter_2_attic_title);
  SortRoom(r, "room_2_2", TI_chapter_2_secret_title);
  SortThing(r, "clock", SPR_loft_clock);
  SortThing(r, "clock_repaired", SPR_loft_clock_mended);
  SortThing(r, "clock_sh", SPR_loft_shadow);
  SortThing(r, "key", SPR_loft_key);
  SortThing(r, "key_sh", SPR_loft_shadow);
  SortThing(r, "vase", SPR_loft_vase);
  SortThing(r, "crate", SPR_loft_crate);
  SortThing(r, "lamp", YARD_lamp);

  // The second chapter's house: the attic with its photo and its play
  // marker on the right, the secret room with its own on the left (where the
  // first chapter's house has its garage), the way on, the menu, the pause
  // and the piggy bank.
  r.CreateModule("progress_map");
  r.CreateAnimationData("main_2");
  ScreenParts(r);
  Picture(r, "backdrop", SPR_panel, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  FadeInOut(r);
  Text(r, "title", TI_chapter_2_plan_title, 0, -260, 5);
  FadeInOut(r);
  Host(r, "_item_room_13_foto", "progress_map", "photo_attic", 150, -100, 10);
  Host(r, "_item_room_13", "widgets", "button", 150, -20, 10);
  Host(r, "_item_room_13_play", "progress_map", "play_marker", -50, -260, 12);
  Host(r, "_item_room_12_foto", "progress_map", "photo_secret", -150, -100, 10);
  Host(r, "_item_room_12", "widgets", "button", -150, -20, 10);
  Host(r, "_item_room_12_play", "progress_map", "play_marker", -350, -260, 12);
  Host(r, "_item_room_15", "widgets", "button", 200, 160, 10);
  Host(r, "_item_menu", "widgets", "button", -300, 250, 10);
  Host(r, "_item_pause", "widgets", "button", -120, 250, 10);
  Host(r, "_item_pig", "progress_map", "pig", 260, -200, 10);
  Text(r, "_hint", TI_hint, 0, 200, 5);

  r.CreateAnimationData("photo_attic");
  PictureButton(r, SPR_chapter_2_attic);
  r.AddZoom(120, 120, 0, 0);

  // Into the attic: its picture grows over the screen.
  r.CreateAnimationData("attic_transition_2");
  r.AddNamedPart("all", 0, 800, 1);
  Picture(r, "attic", SPR_chapter_2_attic, 5000, 5000, 0, 0, 200);
  r.AddZoom(120, 120, 1, 800);
  r.AddZoom(830, 930, 0, 0);
  r.AddOffset(150, -100, 1, 800);
  r.AddOffset(0, 0, 0, 0);

  r.CreateAnimationData("photo_secret");
  PictureButton(r, SPR_chapter_2_secret);
  r.AddZoom(120, 120, 0, 0);

  // Into the secret room, the same way.
  r.CreateAnimationData("secret_transition_2");
  r.AddNamedPart("all", 0, 800, 1);
  Picture(r, "secret", SPR_chapter_2_secret, 5000, 5000, 0, 0, 200);
  r.AddZoom(120, 120, 1, 800);
  r.AddZoom(830, 930, 0, 0);
  r.AddOffset(-150, -100, 1, 800);
  r.AddOffset(0, 0, 0, 0);

  // The second chapter's picture on the sort screen's theme button.
  r.CreateModule("interface");
  r.CreateAnimationData("_2");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "picture", SPR_chapter_2_theme, 5000, 5000, 0, 0, 0);
}
