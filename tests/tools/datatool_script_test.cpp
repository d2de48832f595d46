// Resource-description scripts from the data tool, compiled and run by the
// resource reader into a registry and the texture cache.
#include <string>
#include <vector>

#include "framework/services/resources/resource.h"
#include "framework/services/resources/resource_cache.h"
#include "framework/services/resources/resource_script.h"
#include "tests/tools/datatool_support.h"

namespace datatool {
namespace {

// Writes resource scripts with the tool and lets the system's CResourceReader compile and run
// them. The calls fill a CResource registry and the CResourceCache singleton, which the first test
// then queries for names, sprite values and the texture count. The second test expects the tool
// itself to refuse calls whose method name, argument types or quoting are wrong. Because the cache
// outlives a single test, the fixture shuts it down in TearDown, before the base class cleans up.
class DataToolScripts : public DataTool {
 protected:
  void TearDown() override {
    ZQ::HGENS::CResourceCache::GetInstance()->Shutdown();
    DataTool::TearDown();
  }
};

TEST_F(DataToolScripts, CallsReachTheRegistryThroughTheReader) {
  // The input mixes in a comment, a blank line, a CR LF ending, escaped quotes and a number with
  // an "f" suffix, all of which must be accepted.
  const ToolRun run = Make("script",
                           "# the menu\n"
                           "AddTexture \"menu\"\n"
                           "AddTexture \"cursor\"\r\n"
                           "AddFont \"main\"\n"
                           "AddSoundInfo \"say \\\"hi\\\" \\\\ there\"\n"
                           "AddHGESpriteInfo \"button_up\" 1 1.5f -2 128 32.25\n"
                           "\n"
                           "CreateModule \"main_menu\"\n"
                           "CreateAnimationData \"confirm_screen\"\n"
                           "CreateSpriteObjectData \"_item_yes\"\n"
                           "AddSpriteIDResource 0 0\n"
                           "AddRotate 45 0 100\n"
                           "AddParamModifier 1 0 2 -10 10.5 500 1500\n",
                           "Animation/effects.as");
  ASSERT_EQ(run.status, 0) << run.output;

  const ZQ::THolder<ZQ::HGENS::CResource> registry(new ZQ::HGENS::CResource());
  // The reader works on the registry it is given. Declared second, it is destroyed first, so the
  // registry outlives it.
  const ZQ::THolder<ZQ::HGENS::CResourceReader> reader(
      new ZQ::HGENS::CResourceReader(registry.Get()));
  // Load takes no path, so the tool's output must sit where the reader looks for its script. Run
  // comes second, as it executes what Load prepared.
  reader->Load();
  reader->Run();

  EXPECT_EQ(registry->GetModuleNames(), std::vector<std::string>{"main_menu"});
  // The animation is found under "main_menu" although its call names no module: it belongs to the
  // module created just before it.
  EXPECT_EQ(registry->GetAnimationNames("main_menu"), std::vector<std::string>{"confirm_screen"});
  ASSERT_EQ(registry->GetFontNames().size(), 1u);
  EXPECT_EQ(registry->GetFontNames()[0].name, "main");
  EXPECT_EQ(registry->GetSoundNames(), std::vector<std::string>{"say \"hi\" \\ there"});
  const ZQ::THolder<ZQ::HGENS::CHGESpriteInfo> sprite = registry->GetSpriteInfo(0);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name, "button_up");
  EXPECT_EQ(sprite->texture, 1);
  // "1.5f", "-2" and "128" all arrive as floats, so whole numbers are accepted where the method
  // takes a float.
  EXPECT_EQ((std::vector<float>{sprite->x, sprite->y, sprite->width, sprite->height}),
            (std::vector<float>{1.5f, -2.0f, 128.0f, 32.25f}));
  // Textures go to the shared cache instead of the registry; the two AddTexture calls give a count
  // of 2 only if the cache started out empty.
  EXPECT_EQ(ZQ::HGENS::CResourceCache::GetInstance()->GetTextureCount(), 2);
  // The reader stored the compiled form beside the source.
  EXPECT_TRUE(Exists(data_.file("Animation/effects.bs")));
}

TEST_F(DataToolScripts, RefusesCallsTheReaderDoesNotHave) {
  struct Case {
    const char* name;
    const char* calls;
    const char* message;
  };
  // For a wrong argument the message spells out the method's full signature. AddNamedPart takes a
  // string and three ints, so "intro" 0 100 is one short.
  const Case cases[] = {
      {"UnknownMethod", "AddTexture \"a\"\nAddTextures \"b\"\n",
       "source.txt:2: \"AddTextures\" is not a method of the resource reader"},
      {"TooFewArguments", "AddNamedPart \"intro\" 0 100\n",
       "source.txt:1: expected AddNamedPart \"string\" int int int"},
      {"NumberForAString", "AddTexture 12\n", "source.txt:1: expected AddTexture \"string\""},
      {"StringForANumber", "AddLayer \"2\" 0\n", "source.txt:1: expected AddLayer int int"},
      {"FloatForAnInt", "AddLayer 2.5 0\n", "source.txt:1: expected AddLayer int int"},
      {"UnclosedString", "AddTexture \"menu\n", "source.txt:1: a string is not closed"},
      {"UnknownEscape", "AddTexture \"a\\nb\"\n",
       "source.txt:1: a string is not closed or holds an escape"},
      {"QuotedMethod", "\"AddTexture\" \"a\"\n",
       "source.txt:1: a call starts with the method's name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(Make("script", c.calls, "Animation/effects.as"), c.message,
                  "Animation/effects.as");
  }
}

}  // namespace
}  // namespace datatool
