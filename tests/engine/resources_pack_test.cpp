/*
 * Checks how named resources are found and read, first in an attached zip pack and then as loose
 * files below the current folder. Each test builds its archives and files in a temporary folder,
 * attaches a pack where it needs one, and compares the bytes that a load gives back. Later tests
 * swap and detach packs, offer files that are no archives, and patch single bytes of a valid
 * archive to see that a damaged entry falls through to the disk. The last one looks at the open
 * file descriptors of the process itself.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/resources/resources.h"
#include "tests/support/current_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

using testsupport::ZipEntry;

// Loading reads the pack first and then the current folder, so each test runs
// in a fresh one.
class ResourcesTest : public testsupport::TempFolderTest {
 protected:
  // The whole file as text, or "<null>" when the load gives nothing.
  std::string load(const char* name) {
    // The size starts as a value no load here would give, so the check for 0 below proves that a
    // failed load resets it.
    DWORD size = 0xDEADBEEF;
    void* data = resources_.load(name, &size);
    if (data == nullptr) {
      EXPECT_EQ(size, 0u) << name;
      return "<null>";
    }
    // The length is passed explicitly so that contents with zero bytes are copied whole. The copy
    // must be made before the buffer is freed, which is the caller's task.
    std::string bytes(static_cast<const char*>(data), size);
    engine::Resources::free(data);
    return bytes;
  }

  // Writes the archive into the test's folder and returns its full path. Calls without a file name
  // replace the same resource.dat. The check is non-fatal because gtest's fatal ones cannot be
  // used in a function that returns a value.
  std::string writePack(const std::vector<ZipEntry>& entries, const char* file = "resource.dat") {
    const std::string path = dir_.file(file);
    EXPECT_TRUE(testsupport::WriteZip(path, entries));
    return path;
  }

  engine::Resources resources_;
};

TEST_F(ResourcesTest, LoadsFromDiskWithoutAPack) {
  ASSERT_TRUE(dir_.write("Particle/Fire.vzp", "fire"));
  ASSERT_TRUE(dir_.write("Sound/12", "ogg bytes"));
  ASSERT_TRUE(dir_.write("empty.txt", ""));

  // A failed attach is no obstacle to loading; the lookups below go to the disk alone.
  EXPECT_FALSE(resources_.attachPack(dir_.file("resource.dat")));  // missing: disk only
  EXPECT_EQ(load("Particle\\Fire.vzp"), "fire");
  EXPECT_EQ(load("particle\\FIRE.VZP"), "fire");
  EXPECT_EQ(load("SOUND\\12"), "ogg bytes");
  EXPECT_EQ(load("Sound\\13"), "<null>");
  EXPECT_EQ(load("Particle"), "<null>");  // a folder is no file
  EXPECT_EQ(load(""), "<null>");
  EXPECT_EQ(resources_.load(nullptr, nullptr), nullptr);

  // An empty file is there, unlike a missing one; the size may be left out.
  DWORD size = 7;
  // Presence is told by the pointer and not by the size: an empty file gives a non-null buffer of
  // size 0, which must still be freed.
  void* empty = resources_.load("EMPTY.TXT", &size);
  EXPECT_NE(empty, nullptr);
  EXPECT_EQ(size, 0u);
  engine::Resources::free(empty);
  void* unsized = resources_.load("Sound\\12", nullptr);
  EXPECT_NE(unsized, nullptr);
  engine::Resources::free(unsized);
  engine::Resources::free(nullptr);
}

TEST_F(ResourcesTest, ThePackComesBeforeTheDisk) {
  std::string big;
  // The rows add up to 188,890 bytes, so the entry is far larger than the others here, and it is
  // stored both deflated and uncompressed.
  for (int i = 0; i < 20000; ++i) big += "row " + std::to_string(i) + "\n";
  // The explicit length of 7 is needed because the data begins with a zero byte; without it the
  // string would come out empty.
  const std::string binary("\x00\x01\xFF\xFE\x00zz", 7);
  ASSERT_TRUE(resources_.attachPack(writePack({
      {"Particle/Fire.vzp", "from pack", true},
      {"Sound/12", binary, false},
      {"Texts/Big.txt", big, true},
      {"Texts/Stored.txt", big, false},
      {"Empty", "", true},
  })));
  ASSERT_TRUE(dir_.write("Particle/Fire.vzp", "from disk"));
  ASSERT_TRUE(dir_.write("Disk/Only.txt", "disk only"));

  EXPECT_EQ(load("Particle\\Fire.vzp"), "from pack");
  EXPECT_EQ(load("PARTICLE\\fire.VZP"), "from pack");
  EXPECT_EQ(load("sound\\12"), binary);
  EXPECT_EQ(load("texts\\big.TXT"), big);
  EXPECT_EQ(load("Texts/Stored.txt"), big);
  // A name that the pack does not hold is looked up on the disk, again without regard to case or
  // the kind of slash.
  EXPECT_EQ(load("disk\\only.txt"), "disk only");
  EXPECT_EQ(load("Sound\\13"), "<null>");

  DWORD size = 7;
  // An empty entry in the pack also counts as found, just like an empty file on disk.
  void* empty = resources_.load("empty", &size);
  EXPECT_NE(empty, nullptr);
  EXPECT_EQ(size, 0u);
  engine::Resources::free(empty);
}

// Tests the support code rather than the loader: the other tests count on the flag to exercise
// both stored and deflated entries.
TEST_F(ResourcesTest, WriterKeepsTheCompressionAskedFor) {
  const std::string text(5000, 'a');
  const std::string path = writePack({{"stored", text, false}, {"deflated", text, true}});
  int error = 0;
  // The archive is opened with libzip directly, so the result does not depend on the loader under
  // test.
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr);
  zip_stat_t stat;
  ASSERT_EQ(zip_stat(archive, "stored", 0, &stat), 0);
  EXPECT_EQ(stat.comp_method, ZIP_CM_STORE);
  ASSERT_EQ(zip_stat(archive, "deflated", 0, &stat), 0);
  EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE);
  EXPECT_LT(stat.comp_size, text.size());
  // Closes the archive without writing anything back.
  zip_discard(archive);
}

TEST_F(ResourcesTest, AttachingReplacesAndDetachingDrops) {
  ASSERT_TRUE(resources_.attachPack(writePack({{"a.txt", "first"}}, "one.zip")));
  ASSERT_TRUE(resources_.attachPack(writePack({{"b.txt", "second"}}, "two.zip")));
  // The second attach replaces the first pack instead of adding to it, so a name found only in the
  // old one is gone.
  EXPECT_EQ(load("a.txt"), "<null>");
  EXPECT_EQ(load("b.txt"), "second");

  // A failed attach leaves no pack behind.
  EXPECT_FALSE(resources_.attachPack(dir_.file("none.zip")));
  EXPECT_EQ(load("b.txt"), "<null>");

  // The same pack is attached again so that the missing b.txt below can only be due to detaching.
  ASSERT_TRUE(resources_.attachPack(dir_.file("two.zip")));
  resources_.detachPack();
  EXPECT_EQ(load("b.txt"), "<null>");
}

TEST_F(ResourcesTest, UnreadablePacksAreRefused) {
  ASSERT_TRUE(dir_.write("garbage.dat", "this is not an archive at all, just text"));
  ASSERT_TRUE(dir_.write("empty.dat", ""));
  // Writing a file below it makes folder.dat a folder, which must be refused like a broken
  // archive.
  ASSERT_TRUE(dir_.write("folder.dat/x", "x"));
  writePack({{"a.txt", std::string(3000, 'q')}}, "whole.zip");
  std::string truncated = dir_.read("whole.zip");
  // A zip archive ends with its directory and end record, so cutting off the second half removes
  // what a reader needs to find the entries.
  truncated.resize(truncated.size() / 2);
  ASSERT_TRUE(dir_.write("truncated.dat", truncated));
  ASSERT_TRUE(dir_.write("a.txt", "disk"));

  for (const char* pack : {"garbage.dat", "empty.dat", "folder.dat", "truncated.dat"}) {
    EXPECT_FALSE(resources_.attachPack(dir_.file(pack))) << pack;
    // After each refusal the disk copy must still load.
    EXPECT_EQ(load("a.txt"), "disk") << pack;
  }
}

// Offsets of the one entry's fields in an archive written by WriteZip.
std::size_t centralHeader(const std::string& zip) { return zip.rfind("PK\x01\x02"); }
// Finds the first data byte of an entry whose local header starts at offset 0. That header has 30
// fixed bytes, with the lengths of the name and of the extra field at offsets 26 and 28. For
// "Data/a.txt" the name adds 10, so the data starts at 40 plus any extra field.
std::size_t entryData(const std::string& zip) {
  const auto word = [&](std::size_t at) {
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended and spoiling
    // the sum.
    return static_cast<std::size_t>(static_cast<unsigned char>(zip[at])) |
           static_cast<std::size_t>(static_cast<unsigned char>(zip[at + 1])) << 8;
  };
  return 30 + word(26) + word(28);
}
// Overwrites four bytes in place, lowest first as zip stores them: 0xFFFFFFF0 becomes F0 FF FF FF.
// The length of the archive does not change, so all other offsets stay valid.
void putLittle32(std::string& zip, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>(value >> (8 * i));
}

// A damaged entry gives nothing from the pack (the disk copy, if any), and a
// claimed size is never allocated before it is checked against the archive.
TEST_F(ResourcesTest, DamagedEntriesAreNotLoaded) {
  struct Case {
    const char* what;
    bool deflate;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*damage)(std::string&);
  };
  // In the central header the compressed size is at offset 20 and the uncompressed size at 24. The
  // claim of 3 contradicts the 200 bytes stored. The flipped byte leaves all sizes right, so only
  // the checksum can reveal it. In the last row 0xFF sets both block type bits, giving the
  // reserved type 3.
  const Case cases[] = {
      {"huge claimed size", true,
       [](std::string& zip) { putLittle32(zip, centralHeader(zip) + 24, 0xFFFFFFF0u); }},
      {"huge stored size", false,
       [](std::string& zip) {
         // A stored entry has equal sizes, so both fields are changed alike and the claim does not
         // give itself away by a mismatch.
         putLittle32(zip, centralHeader(zip) + 20, 0xFFFFFFF0u);
         putLittle32(zip, centralHeader(zip) + 24, 0xFFFFFFF0u);
       }},
      {"smaller claimed size", false,
       [](std::string& zip) { putLittle32(zip, centralHeader(zip) + 24, 3); }},
      {"flipped data byte", false, [](std::string& zip) { zip[entryData(zip) + 5] ^= 0x40; }},
      {"broken deflate stream", true,
       // The first block claims the reserved block type.
       [](std::string& zip) { zip[entryData(zip)] = '\xFF'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from a newly written, intact pack, so damage from the row before cannot
    // carry over.
    writePack({{"Data/a.txt", std::string(200, 'z'), c.deflate}});
    std::string zip = dir_.read("resource.dat");
    ASSERT_NE(centralHeader(zip), std::string::npos);
    c.damage(zip);
    ASSERT_TRUE(dir_.write("resource.dat", zip));
    // Attaching still succeeds, because the damage concerns a single entry and shows only when
    // that entry is loaded.
    ASSERT_TRUE(resources_.attachPack(dir_.file("resource.dat")));
    // The row before left a disk copy behind, which would answer the next load and hide what the
    // pack gives.
    std::filesystem::remove_all(dir_.file("Data"));
    EXPECT_EQ(load("data\\a.txt"), "<null>");
    ASSERT_TRUE(dir_.write("Data/a.txt", "disk"));
    EXPECT_EQ(load("data\\a.txt"), "disk");
    // The pack is let go before the next row overwrites the file.
    resources_.detachPack();
  }
}

// A restarted program must not inherit the open pack.
TEST_F(ResourcesTest, PackIsNotInheritedAcrossExec) {
  const std::string path = writePack({{"a.txt", "x"}});
  ASSERT_TRUE(resources_.attachPack(path));
  // The links under /proc/self/fd show resolved absolute paths, so the pack's path must be
  // resolved too before the two can be compared.
  const std::string target = std::filesystem::canonical(path).string();
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const auto link = std::filesystem::read_symlink(entry.path(), error);
    // Descriptors whose link cannot be read, and those of other files, are passed over instead of
    // failing the test.
    if (error || link.string() != target) continue;
    ++found;
    const int fd = std::stoi(entry.path().filename().string());
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "fd " << fd;
  }
  // Without this the test would pass without checking a thing if no descriptor matched. It also
  // requires that the pack file stays open while attached.
  EXPECT_GE(found, 1);
}

}  // namespace
