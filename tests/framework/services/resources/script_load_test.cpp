// Where the script comes from: the stored compiled form when its header and
// the library take it (the source is then not read), else the source,
// compiled and stored for the next start; a refused compiled form is kept
// aside; a source that is empty or that the compiler stops on is refused
// (the trial build in a fresh start of the program); and the messages of the
// library in the log.
#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "engine/hge.h"
#include "platform/process.h"
#include "tests/framework/services/resources/script_fixture.h"
#include "tools/writers/pack_writer.h"

namespace scripttest {
namespace {

namespace fs = std::filesystem;
using namespace ZQ;
using namespace ZQ::HGENS;

tools::ScriptWriter Declaring(const std::string& texture) {
  tools::ScriptWriter script;
  script.AddTexture(texture).CreateModule("m").CreateAnimationData(texture);
  return script;
}

class ScriptLoad : public ScriptTest {
 protected:
  bool Declared(const std::string& texture) {
    return registry_->GetAnimationCount("m") > 0 &&
           registry_->GetAnimationNames("m") == Lines{texture};
  }
  // A fresh registry and cache, as on the next start.
  void Restart() {
    CResourceCache::GetInstance()->Shutdown();
    registry_ = THolder<CResource>(new CResource());
  }
  bool Exists(const std::string& relative) const { return fs::exists(data_.file(relative)); }
};

TEST_F(ScriptLoad, TheSourceIsCompiledAndStoredThenTheStoredFormIsUsedEvenWhenTheSourceIsNewer) {
  Run(Declaring("first"));
  EXPECT_TRUE(Declared("first"));
  ASSERT_TRUE(Exists("Animation/effects.bs"));
  const std::string stored = data_.read("Animation/effects.bs");
  EXPECT_FALSE(stored.empty());
  EXPECT_FALSE(Exists("Animation/effects.bs.tmp"));

  Restart();
  ASSERT_TRUE(Declaring("second").Save(data_.file("Animation/effects.as")));
  LoadAndRun();
  EXPECT_TRUE(Declared("first"));  // the compiled form wins
  EXPECT_EQ(data_.read("Animation/effects.bs"), stored);

  // Not even a broken source is read then.
  Restart();
  ASSERT_TRUE(data_.write("Animation/effects.as", "this is not a script"));
  LoadAndRun();
  EXPECT_TRUE(Declared("first"));
  for (const std::string& line : NewLogLines()) {
    EXPECT_EQ(line.find("ERR"), std::string::npos) << line;
  }
}

TEST_F(ScriptLoad, ARefusedCompiledFormIsKeptAsideAndTheSourceCompiledAgain) {
  Run(Declaring("good"));
  const std::string stored = data_.read("Animation/effects.bs");
  ASSERT_GT(stored.size(), 16u);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The header: "TRBC", the library's version, the bytecode's length and CRC-32.
  ASSERT_EQ(stored.substr(0, 4), "TRBC");
  std::string otherVersion = stored;
  otherVersion[4] ^= 1;
  std::string flipped = stored;
  flipped[stored.size() / 2] ^= 0x40;
  const Case cases[] = {
      {"damaged", std::string(stored.size(), '\x7F')},
      {"truncated", stored.substr(0, stored.size() / 2)},
      {"empty", ""},
      {"the library's bytecode without the header", stored.substr(16)},
      {"of another library version", otherVersion},
      {"one bit off in the bytecode", flipped},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ASSERT_TRUE(data_.write("Animation/effects.bs", c.bytes));
    NewLogLines();
    LoadAndRun();
    EXPECT_TRUE(Declared("good"));
    const std::string kept = index == 0 ? "Animation/effects.bs.bad"
                                        : "Animation/effects.bs.bad." + std::to_string(index);
    ++index;
    ASSERT_TRUE(Exists(kept));
    EXPECT_EQ(data_.read(kept), c.bytes);
    EXPECT_EQ(data_.read("Animation/effects.bs"), stored);  // a fresh compiled form
    const Lines lines = NewLogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Can't load Animation\\effects.bs"),
              lines.end());

    // The fresh form serves the next start without the source.
    Restart();
    fs::rename(data_.file("Animation/effects.as"), data_.file("Animation/source.keep"));
    LoadAndRun();
    EXPECT_TRUE(Declared("good"));
    fs::rename(data_.file("Animation/source.keep"), data_.file("Animation/effects.as"));
  }
}

TEST_F(ScriptLoad, ARefusedCopyInThePackStaysAndEachStartCompilesTheSource) {
  Run(Declaring("disk"));
  const std::string stored = data_.read("Animation/effects.bs");
  const std::string pack = data_.file("resource.dat");
  ASSERT_TRUE(tools::WriteZip(pack, {{"Animation/effects.bs", "not a compiled form"}}));
  ASSERT_TRUE(engine_.hge()->Resource_AttachPack(pack.c_str()));
  for (int start = 0; start < 2; ++start) {
    Restart();
    LoadAndRun();
    EXPECT_TRUE(Declared("disk")) << start;
  }
  EXPECT_FALSE(Exists("Animation/effects.bs.bad"));  // the disk copy was never the refused one
  EXPECT_EQ(data_.read("Animation/effects.bs"), stored);

  // A good copy in the pack is taken before the disk.
  Run(Declaring("packed"));
  Restart();
  ASSERT_TRUE(tools::WriteZip(pack, {{"Animation/effects.bs", stored}}));
  ASSERT_TRUE(engine_.hge()->Resource_AttachPack(pack.c_str()));
  ASSERT_TRUE(Declaring("ignored").Save(data_.file("Animation/effects.as")));
  LoadAndRun();
  EXPECT_TRUE(Declared("disk"));
}

TEST_F(ScriptLoad, WithoutSourceAndCompiledFormNothingIsBuiltOrWritten) {
  LoadAndRun();
  EXPECT_EQ(registry_->GetModuleCount(), 0);
  EXPECT_FALSE(Exists("Animation"));
  EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(ScriptLoad, AnAnimationFolderInAnotherCaseIsReused) {
  ASSERT_TRUE(Declaring("lower").Save(data_.file("animation/EFFECTS.AS")));
  LoadAndRun();
  EXPECT_TRUE(Declared("lower"));
  EXPECT_TRUE(Exists("animation/effects.bs"));
  EXPECT_FALSE(Exists("Animation"));
}

TEST_F(ScriptLoad, AFailedBuildWritesNoCompiledFormAndMessagesReachTheLogAsData) {
  tools::ScriptWriter script;
  script.Line("int x = 1.5f;");
  script.Line("r.AddTexture(\"%s%n\") ;; undefined_name;");
  Run(script);
  EXPECT_FALSE(Exists("Animation/effects.bs"));
  EXPECT_EQ(CResourceCache::GetInstance()->GetTextureCount(), 0);  // nothing ran
  const Lines lines = NewLogLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(
      lines[0],
      "ANGELSCRIPT: animation (1, 1) | INFO  | Compiling void FillResource(CResourceReader@)");
  EXPECT_EQ(lines[1],
            "ANGELSCRIPT: animation (3, 11) | WARN  | Implicit conversion of value is not exact");
  EXPECT_EQ(lines[2].rfind("ANGELSCRIPT: animation (4, ", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find(" | ERR  | "), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("undefined_name"), std::string::npos) << lines[2];
}

// Refused sources build nothing and store nothing; the game goes on without
// the resources, as without a source.
TEST_F(ScriptLoad, AnEmptySourceOrOneTheCompilerStopsOnIsRefused) {
  struct Case {
    const char* what;
    std::string source;
    std::string message;
  } const cases[] = {
      {"empty", "", "The script is empty"},
      {"blank", " \n\t\r\n", "The script is empty"},
      // The library's compiler asserts on this one instead of reporting it.
      {"a constant the compiler trips over",
       "int e(){(\"\"&2);}",
       "The script compiler stopped on this script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    ASSERT_TRUE(data_.write("Animation/effects.as", c.source));
    NewLogLines();
    LoadAndRun();
    EXPECT_EQ(registry_->GetModuleCount(), 0);
    EXPECT_FALSE(Exists("Animation/effects.bs"));
    const Lines lines = NewLogLines();
    const std::string expected = "ANGELSCRIPT: animation (0, 0) | ERR  | " + c.message;
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
        << testing::PrintToString(lines);
  }
}

int g_forks = 0;

// The trial build is a fresh start of this program (the test program's entry
// honours it as the game's does), never a copy of this process: no fork
// happens, whatever the source does to the compiler.
TEST_F(ScriptLoad, TheTrialBuildMakesNoCopyOfThisProcess) {
  static const bool registered = pthread_atfork([] { ++g_forks; }, nullptr, nullptr) == 0;
  ASSERT_TRUE(registered);
  const int forksBefore = g_forks;
  ASSERT_TRUE(data_.write("Animation/effects.as",
                          "void FillResource(CResourceReader@ r) { r.AddTexture(\"t\"); }\n"));
  LoadAndRun();
  EXPECT_EQ(CResourceCache::GetInstance()->GetTextureCount(), 1);
  Restart();
  fs::remove(data_.file("Animation/effects.bs"));
  ASSERT_TRUE(data_.write("Animation/effects.as", "int e(){(\"\"&2);}"));
  NewLogLines();
  LoadAndRun();
  EXPECT_EQ(registry_->GetModuleCount(), 0);
  const Lines lines = NewLogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "ANGELSCRIPT: animation (0, 0) | ERR  | "
                      "The script compiler stopped on this script"),
            lines.end())
      << testing::PrintToString(lines);
  EXPECT_EQ(g_forks, forksBefore);
}

// A program started with the trial variable builds the source on its
// standard input and ends with the status of the build, or dies of the
// compiler's abort.
TEST(ScriptTrial, AStartWithTheVariableBuildsTheInputAndEndsWithItsStatus) {
  struct Case {
    const char* what;
    std::string source;
    bool exited;
    int status;
  } const cases[] = {
      {"builds", "void FillResource(CResourceReader@ r) { r.AddTexture(\"t\"); }\n", true,
       CResourceReader::kScriptTrialBuilt},
      {"does not compile", "void FillResource(CResourceReader@ r) { undefined_name; }\n", true,
       CResourceReader::kScriptTrialFailed},
      {"stops the compiler", "int e(){(\"\"&2);}", false, SIGABRT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::ChildOutcome outcome = platform::RunProgram(
        {platform::kThisProgram}, std::string(CResourceReader::kScriptTrialVariable) + "=1",
        c.source);
    EXPECT_EQ(outcome.exited, c.exited);
    EXPECT_EQ(outcome.status, c.status);
  }
}

// The trial is quiet and the build here is not: a warning of a source that
// builds is logged once.
TEST_F(ScriptLoad, AWarningOfASourceThatBuildsIsLoggedOnce) {
  ASSERT_TRUE(data_.write("Animation/effects.as",
                          "int x = 1.5f;\n"
                          "void FillResource(CResourceReader@ r) { r.AddTexture(\"w\"); }\n"));
  NewLogLines();
  LoadAndRun();
  EXPECT_EQ(CResourceCache::GetInstance()->GetTextureCount(), 1);
  const Lines lines = NewLogLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find("| WARN  | Implicit conversion of value is not "
                                             "exact") != std::string::npos;
                          }),
            1)
      << testing::PrintToString(lines);
}

TEST_F(ScriptLoad, AScriptWithoutTheEntryFunctionRunsNothing) {
  ASSERT_TRUE(data_.write("Animation/effects.as",
                          "void Other(CResourceReader@ r) { r.AddTexture(\"x\"); }\n"));
  LoadAndRun();
  EXPECT_EQ(CResourceCache::GetInstance()->GetTextureCount(), 0);
  EXPECT_TRUE(Exists("Animation/effects.bs"));  // it built, so it is stored
}

TEST_F(ScriptLoad, AHandleTheScriptKeepsIsGivenBackWhenTheRegistryLoadEnds) {
  ASSERT_TRUE(
      data_.write("Animation/effects.as",
                  "CResourceReader@ kept;\n"
                  "void FillResource(CResourceReader@ r) { @kept = r; r.AddTexture(\"k\"); }\n"));
  EXPECT_TRUE(registry_->Load());  // the leak check would find a reader left behind
  EXPECT_EQ(CResourceCache::GetInstance()->GetTextureCount(), 1);
}

TEST_F(ScriptLoad, TheRegistryLoadRunsTheScriptThenReadsTheTextTable) {
  tools::ScriptWriter script;
  script.AddTextInfo("caption", 0, 0, 0, 0, 0).CreateModule("main_menu");
  script.CreateAnimationData("confirm_screen").CreateClippingObjectData("");
  ASSERT_TRUE(script.Save(data_.file("Animation/effects.as")));
  EXPECT_TRUE(registry_->Load());
  const THolder<IAnimationData> data =
      registry_->GetAnimationDataByPath("main_menu.confirm_screen");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->GetObjectDataCount(), 1);
  EXPECT_EQ(registry_->GetTextDescriptionCount(), 1);
  EXPECT_TRUE(Exists("Animation/effects.bs"));
}

}  // namespace
}  // namespace scripttest
