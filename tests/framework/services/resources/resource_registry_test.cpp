// The resource registry: animation lookups by module and "module.name"
// path, enumeration in declaration order, fonts by id and name, images from
// sprite infos, text descriptions, the lookups drawables and sound objects
// make through it, and the shutdown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/core/animation/resource_lookup.h"
#include "framework/core/render/drawable_resources.h"
#include "framework/core/snd.h"
#include "framework/services/resources/animation_data_records.h"
#include "framework/services/resources/resource.h"
#include "framework/services/resources/resource_cache.h"
#include "framework/services/resources/text_table.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/framework/drawable_resources_stub.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/font_writer.h"
#include "tools/writers/png_writer.h"
#include "tools/writers/text_table_writer.h"

namespace {

using namespace ZQ;
using namespace ZQ::HGENS;
using Lines = std::vector<std::string>;

// Checks CResource as the meeting point of animation data, fonts, sprite infos and text
// descriptions, by comparing the objects it returns and the lines it logs. Most tests use a
// registry built directly by the fixture, while the last two go through the singleton, whose
// creation and shutdown also install and remove the global lookup sources. Images take their
// textures from the CResourceCache singleton, which outlives a single registry object and is
// therefore shut down after each test. NewLogLines empties what it returns, so a call to it often
// just clears the way for the next check.
class ResourceRegistryTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    if (HasFatalFailure()) return;
    resource_ = THolder<CResource>(new CResource());
  }
  void TearDown() override {
    // Texture numbers must start at 0 again for the next test. This comes before the base teardown
    // because releasing textures goes through the engine.
    CResourceCache::GetInstance()->Shutdown();
    DataFolderTest::TearDown();
  }

  THolder<IAnimationData> AddAnimation(const std::string& module, const std::string& name) {
    THolder<IAnimationData> data(new CAnimationData(name));
    // CreateModule gives back an existing module of that name, so repeated calls fill one module;
    // Set replaces data already stored under the name.
    resource_->CreateModule(module)->data.Set(name, data);
    return data;
  }

  // "Texture/<number>.png", 2 x 2 opaque white.
  bool WriteWhiteTexture(int number) {
    const std::vector<uint32_t> pixels(4, 0xFFFFFFFFu);
    std::string png;
    // The && stops at a failed encoding, so no broken picture is written.
    return tools::EncodePng(pixels.data(), 2, 2, png) &&
           data_.write("Texture/" + std::to_string(number) + ".png", png);
  }

  THolder<CResource> resource_;
};

TEST_F(ResourceRegistryTest, PathsSplitAtTheFirstDotAndBareNamesSearchModulesInOrder) {
  // Declared so that hash order and declaration order would likely differ.
  const THolder<IAnimationData> zetaX = AddAnimation("zeta", "x");
  // The name itself holds a dot. Splitting "a.b.c" at the first dot gives module "a" and name
  // "b.c"; splitting at the last would look for a module "a.b".
  const THolder<IAnimationData> bc = AddAnimation("a", "b.c");
  // "x" now exists in both "zeta" and "a", which makes the bare name depend on the module order.
  const THolder<IAnimationData> aX = AddAnimation("a", "x");
  const THolder<IAnimationData> confirm = AddAnimation("main_menu", "confirm_screen");
  const THolder<IAnimationData> only = AddAnimation("main_menu", "only_here");

  struct Case {
    const char* path;
    IAnimationData* expected;
    const char* logged;  // the one line logged, or null
  };
  // The module is checked before the data, and the two failures log different lines. "b.c." splits
  // into module "b" and name "c.", so it fails on the module even though "a" holds data named
  // "b.c". "a.b" shows that the start of a name is not enough.
  const Case cases[] = {
      {"main_menu.confirm_screen", confirm.Get(), nullptr},
      {"a.b.c", bc.Get(), nullptr},
      {"a.x", aX.Get(), nullptr},
      {"x", zetaX.Get(), nullptr},   // the first module declared wins
      {".x", zetaX.Get(), nullptr},  // an empty module part searches too
      {"only_here", only.Get(), nullptr},
      {"nomod.x", nullptr, "Module \"nomod\" not found"},
      {"Main_menu.confirm_screen", nullptr, "Module \"Main_menu\" not found"},
      {"a.missing", nullptr, "AnimationData \"a.missing\" not found"},
      {"a.b", nullptr, "AnimationData \"a.b\" not found"},
      {"nothing", nullptr, "AnimationData \"nothing\" not found"},
      {"b.c.", nullptr, "Module \"b\" not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(resource_->GetAnimationDataByPath(c.path).Get(), c.expected);
    // Reading the log in every round keeps a line from one path out of the next comparison; a path
    // that is found must log nothing.
    EXPECT_EQ(NewLogLines(), c.logged ? Lines{c.logged} : Lines{});
  }
  EXPECT_EQ(resource_->GetAnimationData("a", "b.c").Get(), bc.Get());
  // An empty module name searches the modules in order, like a bare path.
  EXPECT_EQ(resource_->GetAnimationData("", "x").Get(), zetaX.Get());

  // The animation model finds the data through the registry.
  IAnimationDataSource* const before = SetAnimationDataSource(resource_.Get());
  EXPECT_EQ(FindAnimationDataByPath("main_menu.confirm_screen").Get(), confirm.Get());
  EXPECT_EQ(FindAnimationData("a", "x").Get(), aX.Get());
  // The source is a global raw pointer, so it is put back before the fixture lets go of the
  // registry it points to.
  SetAnimationDataSource(before);
}

TEST_F(ResourceRegistryTest, ModulesKeepTheirContentsAndEnumerateInDeclarationOrder) {
  const THolder<IAnimationData> first = AddAnimation("menu", "b");
  AddAnimation("menu", "a");
  AddAnimation("game", "c");
  EXPECT_EQ(resource_->CreateModule("menu")->data.Size(), 2u);  // an existing module stays
  const THolder<IAnimationData> replaced = AddAnimation("menu", "b");

  EXPECT_EQ(resource_->GetModuleCount(), 2);
  EXPECT_EQ(resource_->GetModuleNames(), (Lines{"menu", "game"}));
  EXPECT_EQ(resource_->GetModuleName(1), "game");
  // "b" was set again after "a" yet stays first: replacing data keeps its place in the order.
  EXPECT_EQ(resource_->GetAnimationNames("menu"), (Lines{"b", "a"}));
  EXPECT_EQ(resource_->GetAnimationCount("menu"), 2);
  EXPECT_EQ(resource_->GetAnimationName("menu", 1), "a");
  EXPECT_EQ(resource_->GetAnimationData("menu", "b").Get(), replaced.Get());
  // The first data is still held here, so its address cannot have been reused and the comparison
  // means something.
  EXPECT_NE(replaced.Get(), first.Get());
  EXPECT_TRUE(NewLogLines().empty());

  // An index past either end gives an empty name and no log line.
  EXPECT_EQ(resource_->GetModuleName(2), "");
  EXPECT_EQ(resource_->GetModuleName(-1), "");
  EXPECT_EQ(resource_->GetAnimationName("menu", 2), "");
  EXPECT_TRUE(resource_->GetAnimationNames("none").empty());
  // Separates the silent call from the logging ones: GetAnimationNames says nothing about an
  // unknown module, while GetAnimationCount and GetAnimationName log one line each.
  EXPECT_TRUE(NewLogLines().empty());
  EXPECT_EQ(resource_->GetAnimationCount("none"), 0);
  EXPECT_EQ(resource_->GetAnimationName("none", 0), "");
  EXPECT_EQ(NewLogLines(), (Lines{"Module \"none\" not found", "Module \"none\" not found"}));
}

TEST_F(ResourceRegistryTest, FontsAreReadOncePerIdAndFoundByTheirDeclaredName) {
  tools::FontWriter writer;
  writer.metricC = 12;
  writer.AddBoxGlyph(u'A', 4, 6, 0xFFFFFFFFu);
  // The file is saved for number 1, so "small", which gets number 0, is declared without a file.
  ASSERT_TRUE(writer.Save(data_.path(), 1));
  EXPECT_EQ(resource_->AddFont("small"), 0);
  EXPECT_EQ(resource_->AddFont("big"), 1);

  const THolder<IFont> font = resource_->GetFont(1);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->GetHeight(), 12.0f);
  std::remove(data_.file("Font/1.fnt").c_str());  // a second read would now fail
  EXPECT_EQ(resource_->GetFont(1).Get(), font.Get());
  EXPECT_EQ(resource_->GetFontByName("big").Get(), font.Get());
  EXPECT_EQ(NewLogLines(), Lines{"Font\\1.fnt"});  // the loader's line, once

  // A failed read is not remembered, so the second attempt logs again. The name was resolved
  // first, which is why the line gives the number 0 and not "small".
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(resource_->GetFontByName("small"));  // font 0 has no file
    EXPECT_EQ(NewLogLines(), Lines{"Can't find font 0"});
  }
  EXPECT_FALSE(resource_->GetFont(7));
  EXPECT_EQ(NewLogLines(), Lines{"Can't find font 7"});
  EXPECT_FALSE(resource_->GetFont(INT_MAX));  // a script's id sizes no table
  EXPECT_EQ(NewLogLines(), Lines{"Can't find font 2147483647"});
  // A name that was never declared has no number, so the line shows the name itself, and case
  // matters.
  EXPECT_FALSE(resource_->GetFontByName("Big"));
  EXPECT_EQ(NewLogLines(), Lines{"Can't find font Big"});
  // A negative id fails silently, unlike an id that is too large.
  EXPECT_FALSE(resource_->GetFont(-1));
  EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(ResourceRegistryTest, ImagesAreNewSpritesOverTheSpriteInfosTexture) {
  std::vector<uint32_t> pixels(8 * 4, 0xFF336699u);
  std::string png;
  ASSERT_TRUE(tools::EncodePng(pixels.data(), 8, 4, png));
  data_.write("Texture/0.png", png);
  CResourceCache::GetInstance()->AddTexture("sheet");
  EXPECT_EQ(resource_->AddHGESpriteInfo("left", 0, 0.0f, 0.0f, 4.0f, 4.0f), 0);
  EXPECT_EQ(resource_->AddHGESpriteInfo("right", 0, 4.0f, 1.0f, 4.0f, 3.0f), 1);
  // A repeated name is accepted and numbered 2, but the lookup by name below still finds number 1,
  // with its 4 x 3 area. The texture cache does the opposite and gives the name to the later
  // entry.
  EXPECT_EQ(resource_->AddHGESpriteInfo("right", 0, 0.0f, 0.0f, 1.0f, 1.0f), 2);

  const THolder<CImage> right = resource_->CreateImageByName("right");
  ASSERT_TRUE(right);
  EXPECT_EQ(NewLogLines(), Lines{"Texture 0 now loading"});  // loaded on first use
  const THolder<CHGESprite> sprite = right->GetSprite();
  EXPECT_NE(sprite->GetTexture(), 0u);
  EXPECT_EQ(sprite->texX, 4.0f);
  EXPECT_EQ(sprite->texY, 1.0f);
  // The size comes from the sprite info, not from the 8 x 4 texture.
  EXPECT_EQ(right->GetWidth(), 4.0f);
  EXPECT_EQ(right->GetHeight(), 3.0f);

  // Each call builds a new image with a new sprite, while the texture handle is shared and so
  // nothing is loaded again.
  const THolder<CImage> again = resource_->CreateImage(1);
  EXPECT_NE(again.Get(), right.Get());
  EXPECT_NE(again->GetSprite().Get(), sprite.Get());
  EXPECT_EQ(again->GetSprite()->GetTexture(), sprite->GetTexture());
  EXPECT_TRUE(NewLogLines().empty());

  // Three infos exist, so 3 is the first number past the end. Unlike fonts, unknown images are not
  // logged.
  EXPECT_FALSE(resource_->CreateImage(3));
  EXPECT_FALSE(resource_->CreateImage(-1));
  EXPECT_FALSE(resource_->CreateImageByName("Right"));
  EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(ResourceRegistryTest, TextDescriptionsAndTextsByKey) {
  tools::TextTableWriter writer;
  writer.Add("registry_key", u"Tisch");
  const std::string bytes = writer.Bytes();
  // The texts go into the table behind GetTextTable, not into the fixture's registry; GetText
  // reads them from there.
  GetTextTable().LoadFromMemory(bytes.data(), bytes.size());
  EXPECT_EQ(std::u16string(resource_->GetText("registry_key")), u"Tisch");
  // An unknown key gives an empty string and not null. This has to be fatal, because the next line
  // builds a string from the pointer.
  ASSERT_NE(resource_->GetText("registry_unknown"), nullptr);
  EXPECT_EQ(std::u16string(resource_->GetText("registry_unknown")), u"");

  EXPECT_EQ(resource_->AddTextInfo("a", 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(resource_->AddTextInfo("b", 2, 1, 3, 0x12, 5), 1);
  const THolder<ITextDescrition> b = resource_->GetTextDescription(1);
  ASSERT_TRUE(b);
  EXPECT_STREQ(b->GetName(), "b");
  EXPECT_EQ(b->GetFontId(), 2);
  EXPECT_FALSE(resource_->GetTextDescription(2));
  EXPECT_FALSE(resource_->GetTextDescription(-1));
}

TEST_F(ResourceRegistryTest, ShutdownLogsTheTextureLineReleasesTexturesAndTheSingleton) {
  ASSERT_TRUE(WriteWhiteTexture(0));
  // Discards any singleton left over, so that the next GetInstance creates one and installs it as
  // the animation source.
  CResource::GetInstance()->Shutdown();  // a registry of this test's own
  NewLogLines();
  const THolder<CResource> registry = CResource::GetInstance();
  EXPECT_EQ(GetAnimationDataSource(), static_cast<IAnimationDataSource*>(registry.Get()));
  CResourceCache::GetInstance()->AddTexture("t");
  registry->AddHGESpriteInfo("s", 0, 0.0f, 0.0f, 2.0f, 2.0f);
  // Creating the image loads texture 0, which gives the shutdown something to release. The image
  // is still held afterwards, and that does not keep the texture alive.
  const THolder<CImage> image = registry->CreateImage(0);
  const HTEXTURE texture = image->GetSprite()->GetTexture();
  registry->CreateModule("m")->data.Set("kept",
                                        THolder<IAnimationData>(new CAnimationData("kept")));
  const THolder<IAnimationData> kept = registry->GetAnimationData("m", "kept");
  // Removes the loading line, since the shutdown is compared against its complete output.
  NewLogLines();

  registry->Shutdown();
  EXPECT_EQ(NewLogLines(),
            Lines{"-------------------------------Texture--------------------------"});
  EXPECT_EQ(engine_.hge()->Texture_GetWidth(texture), 0);
  EXPECT_EQ(CResourceCache::GetInstance()->GetTextureCount(), 0);
  EXPECT_FALSE(registry->GetSpriteInfo(0));
  EXPECT_STREQ(kept->GetName(), "kept");  // handed-out data outlive the registry's tables
  // The source is cleared to null, so later lookups cannot reach the registry that was shut down.
  EXPECT_EQ(GetAnimationDataSource(), nullptr);

  const THolder<CResource> fresh = CResource::GetInstance();
  EXPECT_NE(fresh.Get(), registry.Get());
  EXPECT_EQ(fresh->GetModuleCount(), 0);
  // This registry installed itself globally as well and has to be gone before the next test.
  fresh->Shutdown();
}

TEST_F(ResourceRegistryTest, DrawablesAndSoundsFindTheRegistryFromItsCreationToItsShutdown) {
  ASSERT_TRUE(WriteWhiteTexture(0));
  CResource::GetInstance()->Shutdown();  // a registry of this test's own
  EXPECT_EQ(GetDrawableResources(), nullptr);
  // Without a registry the lookup gives an empty holder instead of failing.
  EXPECT_FALSE(CreateDrawableImage(0));

  const THolder<CResource> registry = CResource::GetInstance();
  ASSERT_NE(GetDrawableResources(), nullptr);
  CResourceCache::GetInstance()->AddTexture("particles");
  registry->AddHGESpriteInfo("s", 0, 0.0f, 0.0f, 2.0f, 2.0f);
  registry->AddTextInfo("caption", 0, 0, 0, 0, 0);
  const THolder<IImage> image = CreateDrawableImage(0);
  ASSERT_TRUE(image);
  // The image above already loaded this texture, so the lookup by name returns the same handle.
  const HTEXTURE texture = FindTextureByName("particles");
  EXPECT_NE(texture, 0u);
  EXPECT_EQ(image->GetSprite()->GetTexture(), texture);
  EXPECT_EQ(FindTextDescription(0).Get(), registry->GetTextDescription(0).Get());
  NewLogLines();
  // While the registry lives, a missing sound still gives an object, with handle 0 and a warning.
  // After the shutdown the same call gives no object at all.
  const THolder<ISnd> missing = LoadSoundEffect(7);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->GetHandle(), 0u);
  EXPECT_EQ(NewLogLines(), Lines{"[W] SOUND Sound\\7 NOT FOUND"});

  {
    // A source installed after the registry was made stays in place.
    testsupport::DrawableResourcesStub stub;
    // The stub answers in place of the registry, which would have found both the sprite info and
    // the texture.
    EXPECT_FALSE(CreateDrawableImage(0));
    EXPECT_EQ(FindTextureByName("particles"), 0u);
  }
  // The end of the stub's scope put the registry back as the source.
  EXPECT_TRUE(CreateDrawableImage(0));

  registry->Shutdown();
  EXPECT_EQ(GetDrawableResources(), nullptr);
  EXPECT_FALSE(CreateDrawableImage(0));
  EXPECT_FALSE(LoadSoundEffect(7));
}

}  // namespace
