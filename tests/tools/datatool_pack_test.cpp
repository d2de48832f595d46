// Resource packs from the data tool, attached to the engine and read through
// its resource loading; the names it stores and the ones it refuses.
#include <zip.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/tools/datatool_support.h"

namespace datatool {
namespace {

// Gives the tests two views of a pack: Load asks the engine, as the game would, and Names opens
// the archive directly to see the stored spelling. Load finds a pack's files after the test has
// attached that pack.
class DataToolPacks : public DataTool {
 protected:
  // The named file as the engine's resource loading gives it, "<null>" when missing.
  std::string Load(const char* name) {
    DWORD size = 0;
    // The engine reports the length through `size`, and the text is built from it, so zero bytes
    // inside a file survive.
    void* data = engine_.hge()->Resource_Load(name, &size);
    if (data == nullptr) return "<null>";
    std::string bytes(static_cast<const char*>(data), size);
    // The engine owns the buffer's memory and has to free it, so the bytes are copied first.
    engine_.hge()->Resource_Free(data);
    return bytes;
  }

  // The names stored in an archive, in order.
  static std::vector<std::string> Names(const std::string& path) {
    std::vector<std::string> names;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    // An archive that cannot be opened gives an empty list, which then fails the comparison in the
    // test.
    if (archive == nullptr) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
      // The name belongs to the archive and is gone once that is closed; emplace_back copies it
      // into a string of its own.
      names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    }
    // Closes the archive without writing anything back, which suits a read-only look.
    zip_discard(archive);
    return names;
  }
};

TEST_F(DataToolPacks, FolderPackServesItsFilesByAnyCaseAndBackslashes) {
  // The length is explicit because the text starts with a zero byte.
  const std::string binary("\0\x01\xFFpack", 7);
  ASSERT_TRUE(sources_.write("set/Sound/12", binary));
  ASSERT_TRUE(sources_.write("set/Particle/Fire.psi", std::string(5000, 'f')));
  ASSERT_TRUE(sources_.write("set/Binary/textdata.txt", "texts"));
  const std::string pack = data_.file("resource.dat");
  const ToolRun run = RunTool({"pack", sources_.file("set"), pack});
  ASSERT_EQ(run.status, 0) << run.output;
  // The names come out sorted and with forward slashes, not in the order the files were written
  // above. A fixed order is also needed for the identical archives checked below.
  EXPECT_EQ(Names(pack),
            (std::vector<std::string>{"Binary/textdata.txt", "Particle/Fire.psi", "Sound/12"}));

  ASSERT_TRUE(engine_.hge()->Resource_AttachPack(pack.c_str()));
  EXPECT_EQ(Load("sound\\12"), binary);
  EXPECT_EQ(Load("PARTICLE\\fire.PSI"), std::string(5000, 'f'));
  EXPECT_EQ(Load("Binary\\textdata.txt"), "texts");
  EXPECT_EQ(Load("Sound\\13"), "<null>");

  // The same files give the same archive, byte for byte.
  const std::string again = data_.file("again.dat");
  ASSERT_EQ(RunTool({"pack", sources_.file("set"), again}).status, 0);
  // Nothing that differs between runs, such as the time of packing, may enter the archive.
  EXPECT_EQ(data_.read("again.dat"), data_.read("resource.dat"));
}

TEST_F(DataToolPacks, AFolderPackLeavesOutTheArchiveItIsWritingOver) {
  ASSERT_TRUE(data_.write("Texture/1.png", "png"));
  const std::string pack = data_.file("resource.dat");
  ASSERT_EQ(RunTool({"pack", data_.path(), pack}).status, 0);
  // The pack lies inside the folder being packed. The first run creates it, so this second run is
  // the one that finds an old archive among its inputs and must skip it.
  ASSERT_EQ(RunTool({"pack", data_.path(), pack}).status, 0);
  EXPECT_EQ(Names(pack), std::vector<std::string>{"Texture/1.png"});
}

TEST_F(DataToolPacks, ListPackStoresFilesUnderTheirGivenNames) {
  ASSERT_TRUE(sources_.write("files/tone.ogg", "tone"));
  ASSERT_TRUE(sources_.write("files/a.txt", "a"));
  // The list covers a comment, a blank line, a Windows line ending, a backslash in a name and a
  // line without "=", which stores the file under its path as written. Paths count from the list's
  // own folder, hence the "../files".
  ASSERT_TRUE(sources_.write("lists/pack.txt",
                             "# the sounds\n"
                             "Sound\\12 = ../files/tone.ogg\r\n"
                             "\n"
                             "Texts/a.txt = ../files/a.txt\n"
                             "near.txt\n"));
  ASSERT_TRUE(sources_.write("lists/near.txt", "near"));
  const std::string pack = data_.file("resource.dat");
  const ToolRun run = RunTool({"pack", sources_.file("lists/pack.txt"), pack});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Names(pack), (std::vector<std::string>{"Sound/12", "Texts/a.txt", "near.txt"}));
  ASSERT_TRUE(engine_.hge()->Resource_AttachPack(pack.c_str()));
  EXPECT_EQ(Load("Sound\\12"), "tone");
  EXPECT_EQ(Load("texts\\A.txt"), "a");
  EXPECT_EQ(Load("near.txt"), "near");
}

TEST_F(DataToolPacks, RefusesRepeatedNamesMissingFilesAndEmptyInputs) {
  ASSERT_TRUE(sources_.write("a.txt", "a"));
  ASSERT_TRUE(sources_.write("A.TXT", "A"));
  struct Case {
    const char* name;
    std::string list;
    std::string message;
  };
  // Lookups ignore case, so two names that differ only in case would hide one another and are
  // refused, also when a rename causes the clash. The number in a message is the line that brings
  // the second name, not the first.
  const Case cases[] = {
      {"SameNameAnotherCase", "a.txt\nA.TXT\n",
       "list.txt:2: \"A.TXT\" is already in the pack (from "},
      {"RenamedOntoAnother", "a.txt\nA.txt = A.TXT\n",
       "list.txt:2: \"A.txt\" is already in the pack"},
      {"MissingFile", "a.txt\nnone.txt\n", "list.txt:2: cannot read"},
      {"NoPathAfterTheName", "x = \n", "list.txt:1: expected \"<name> = <path>\""},
      {"SpacesInAPath", "a b.txt\n", "list.txt:1: expected \"<path>\" or \"<name> = <path>\""},
      {"FolderName", "dir/ = a.txt\n", "list.txt:1: \"dir/\" is not a file name inside a pack"},
      {"OutsideThePack", "../a.txt\n", "list.txt:1: \"../a.txt\" is not a file name inside a pack"},
      {"NothingListed", "# nothing\n", "nothing to pack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(Make("pack", c.list, "resource.dat", "list.txt"), c.message, "resource.dat");
  }
  ASSERT_TRUE(std::filesystem::create_directory(sources_.file("empty")));
  // An empty folder must end in the same refusal as a list without entries, and must not leave an
  // empty archive.
  ExpectRefused(RunTool({"pack", sources_.file("empty"), data_.file("resource.dat")}),
                "nothing to pack", "resource.dat");
}

}  // namespace
}  // namespace datatool
