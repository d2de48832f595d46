// The "/cr" tool mode and the start-up of the real program: the executable
// built beside this test compiles a script without opening a window, and a
// headless start stores the compiled form that the next start uses.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/framework/services/resources/script_fixture.h"

namespace scripttest {
namespace {

namespace fs = std::filesystem;

// The program lies in the build folder, one level above the test programs.
std::string ProgramPath() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path program = self.parent_path().parent_path() / "trovella";
  return fs::exists(program, error) ? program.string() : std::string();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ScriptTool : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    program_ = ProgramPath();
    if (program_.empty()) GTEST_SKIP() << "the trovella program is not built";
  }

  // Runs the program with the arguments (and environment settings before
  // them); gives its exit status and keeps its standard output.
  int RunProgram(const std::string& environment, const std::string& arguments) {
    const std::string out = work_.file("stdout.txt");
    const std::string command =
        environment + " '" + program_ + "' " + arguments + " > '" + out + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    output_ = ReadFile(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string program_;
  std::string output_;
  testsupport::TempDir work_;  // the user's own folder, outside the data folder
};

TEST_F(ScriptTool, AMissingSourcePrintsTheSourceErrorAndWritesNothing) {
  const std::string source = work_.file("missing.as");
  const std::string destination = work_.file("out.bs");
  EXPECT_EQ(RunProgram("", "/cr '" + source + "' '" + destination + "'"), 1);
  EXPECT_EQ(output_, "ERROR can't open source file " + source + " for read \n");
  EXPECT_FALSE(fs::exists(destination));

  // A source that does not build writes nothing either.
  ASSERT_TRUE(work_.write("broken.as", "void FillResource(CResourceReader@ r) { r.NoSuch(); }\n"));
  EXPECT_EQ(RunProgram("", "/cr '" + work_.file("broken.as") + "' '" + destination + "'"), 1);
  EXPECT_EQ(output_, "");
  EXPECT_FALSE(fs::exists(destination));
}

// The destination is opened as named and written: a link's target gets the
// compiled form and the link stays, a file beside it is left alone.
TEST_F(ScriptTool, TheDestinationIsWrittenWhereItIsNamed) {
  tools::ScriptWriter script;
  script.AddTexture("tool");
  const std::string source = work_.file("script.as");
  ASSERT_TRUE(script.Save(source));
  const std::string plain = work_.file("plain.bs");
  ASSERT_EQ(RunProgram("", "/cr '" + source + "' '" + plain + "'"), 0);
  const std::string compiled = ReadFile(plain);
  ASSERT_FALSE(compiled.empty());

  ASSERT_TRUE(work_.write("target.bs", "old content, longer than nothing at all"));
  const std::string link = work_.file("link.bs");
  fs::create_symlink(work_.file("target.bs"), link);
  ASSERT_TRUE(work_.write("link.bs.tmp", "the user's own file"));
  EXPECT_EQ(RunProgram("", "/cr '" + source + "' '" + link + "'"), 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(work_.file("target.bs")), compiled);
  EXPECT_EQ(ReadFile(work_.file("link.bs.tmp")), "the user's own file");

  // A file the user may not write stays as it was (root may write it).
  if (geteuid() != 0) {
    ASSERT_TRUE(work_.write("locked.bs", "locked"));
    fs::permissions(work_.file("locked.bs"), fs::perms::owner_read);
    EXPECT_EQ(RunProgram("", "/cr '" + source + "' '" + work_.file("locked.bs") + "'"), 1);
    EXPECT_EQ(ReadFile(work_.file("locked.bs")), "locked");
  }
}

TEST_F(ScriptTool, AGoodSourceBecomesACompiledFormTheGameLoads) {
  tools::ScriptWriter script;
  script.AddTexture("tool").CreateModule("made").CreateAnimationData("by_tool");
  const std::string source = work_.file("script.as");
  ASSERT_TRUE(script.Save(source));
  const std::string destination = work_.file("compiled.bs");
  EXPECT_EQ(RunProgram("", "/cr '" + source + "' '" + destination + "'"), 0);
  EXPECT_EQ(output_, "");
  ASSERT_TRUE(fs::exists(destination));

  // Without a source the data folder's compiled form is all there is.
  ASSERT_TRUE(data_.write("Animation/effects.bs", ReadFile(destination)));
  LoadAndRun();
  EXPECT_EQ(registry_->GetAnimationNames("made"), Lines{"by_tool"});

  // A destination that cannot be created leaves the line and no file.
  const std::string nowhere = work_.file("no/such/folder/out.bs");
  EXPECT_EQ(RunProgram("", "/cr '" + source + "' '" + nowhere + "'"), 1);
  EXPECT_EQ(output_, "ERROR can't open destination file " + nowhere + " for write \n");
  EXPECT_FALSE(fs::exists(nowhere));
}

TEST_F(ScriptTool, TheGameStoresTheCompiledFormAtStartAndUsesItOnTheNextStart) {
  tools::ScriptWriter script;
  script.AddTexture("start");
  ASSERT_TRUE(script.Save(work_.file("Animation/effects.as")));
  const std::string log = work_.file("log.txt");
  const std::string environment =
      "TROVELLA_HEADLESS=1 TROVELLA_FRAMES=2 TROVELLA_AUDIO=off "
      "TROVELLA_DATA='" +
      work_.path() + "' TROVELLA_LOG='" + log + "'";
  EXPECT_EQ(RunProgram(environment, ""), 0);
  ASSERT_TRUE(fs::exists(work_.file("Animation/effects.bs")));
  const std::string stored = ReadFile(work_.file("Animation/effects.bs"));

  // The next start takes the compiled form and never reads the source.
  ASSERT_TRUE(work_.write("Animation/effects.as", "not a script at all"));
  EXPECT_EQ(RunProgram(environment, ""), 0);
  EXPECT_EQ(ReadFile(work_.file("Animation/effects.bs")), stored);
  const std::string text = ReadFile(log);
  EXPECT_EQ(text.find("ANGELSCRIPT"), std::string::npos) << text;
}

}  // namespace
}  // namespace scripttest
