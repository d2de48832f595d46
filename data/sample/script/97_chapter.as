// The second chapter of the sample: its comic, shown when the first chapter
// is done (the comics screen names it after the chapter, "comics.Stage2").

int SPR_chapter_2_comic_1, SPR_chapter_2_comic_2;
int TI_chapter_2_comic_1, TI_chapter_2_comic_2;

void Declare_chapter(CResourceReader@ r)
{
  SPR_chapter_2_comic_1 = SpriteInfo(r, "chapter_2_comic_1", TEX_chapter, 0, 0, 240, 120);
  SPR_chapter_2_comic_2 = SpriteInfo(r, "chapter_2_comic_2", TEX_chapter, 0, 120, 240, 80);
  TI_chapter_2_comic_1 = TextInfo(r, "chapter_2_comic_1", FONT_main, 1, TEXT_chapter_2_comic_page_1);
  TI_chapter_2_comic_2 = TextInfo(r, "chapter_2_comic_2", FONT_main, 1, TEXT_chapter_2_comic_page_2);
}

void Build_chapter(CResourceReader@ r)
{
  // Two pages as in the first chapter's comic, without its tutorials.
  r.CreateModule("comics");
  r.CreateAnimationData("Stage2");
  ComicPages(r, SPR_chapter_2_comic_1, TI_chapter_2_comic_1, SPR_chapter_2_comic_2,
             TI_chapter_2_comic_2);
}
