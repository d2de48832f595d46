/*
 * Checks where the data folder for a title ends up under different values of XDG_DATA_HOME and
 * HOME, and which paths CreateFolder accepts. The environment tests work inside a TempDir and
 * change variables through ScopedEnv, whose destructor restores them even when an assertion leaves
 * the test early. modeOf reads folders back from disk, so permissions are checked on what was
 * really created.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/folders.h"
#include "tests/support/temp_dir.h"

namespace {

// Sets or clears environment variables for one test and restores them.
class ScopedEnv {
 public:
  ~ScopedEnv() {
    // Undoing in reverse means a name set twice ends with its oldest value, since the first saved
    // entry is written last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }
  void set(const std::string& name, const std::optional<std::string>& value) {
    const char* old = std::getenv(name.c_str());
    // The old value is copied before setenv runs, because the pointer from getenv may not stay
    // valid afterwards. nullopt records "unset", which differs from an empty value.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Gives the permission bits, or 0 when the path is missing or is no directory, so a match with
// 0700 also proves that a folder is there.
mode_t modeOf(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return 0;
  return info.st_mode & 07777;
}

TEST(UserDataFolder, FollowsTheEnvironment) {
  const testsupport::TempDir dir;
  const std::string xdg = dir.file("xdg");
  const std::string home = dir.file("home");
  struct Case {
    const char* what;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string title;
    std::string expected;  // empty: no folder
  };
  const Case cases[] = {
      {"XDG set", xdg, home, "Trovella", xdg + "/Trovella"},
      {"XDG with trailing slash", xdg + "/", home, "Trovella", xdg + "/Trovella"},
      {"HOME only", std::nullopt, home, "Trovella", home + "/.local/share/Trovella"},
      {"XDG empty", std::string(), home, "Trovella", home + "/.local/share/Trovella"},
      {"XDG relative is ignored", std::string("rel"), home, "Trovella",
       home + "/.local/share/Trovella"},
      {"neither", std::nullopt, std::nullopt, "Trovella", ""},
      {"only the root", std::string("/"), std::string("/"), "Trovella", ""},
      {"title cleaned", xdg, home, "Tro\\/:*?\"<>|vella", xdg + "/Trovella"},
      {"title all removed", xdg, home, "/:*?", ""},
      {"title up", xdg, home, "..", ""},
      {"empty title", xdg, home, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each row, so every row starts from the original environment. The temp folder
    // is shared, so later rows meet folders that earlier rows created.
    ScopedEnv env;
    env.set("XDG_DATA_HOME", c.xdgDataHome);
    env.set("HOME", c.home);
    EXPECT_EQ(platform::UserDataFolder(c.title), c.expected);
    if (!c.expected.empty()) {
      EXPECT_EQ(modeOf(c.expected), 0700u);
    }
  }
}

TEST(UserDataFolder, CreatesMissingFoldersAndReusesExistingOnes) {
  const testsupport::TempDir dir;
  ScopedEnv env;
  env.set("XDG_DATA_HOME", std::nullopt);
  env.set("HOME", dir.file("home"));
  const std::string expected = dir.file("home/.local/share/Trovella");

  EXPECT_EQ(platform::UserDataFolder("Trovella"), expected);
  // Parents made on the way are private too, not only the last folder.
  EXPECT_EQ(modeOf(dir.file("home/.local/share")), 0700u);
  ASSERT_TRUE(dir.write("home/.local/share/Trovella/Setting", "kept"));
  EXPECT_EQ(platform::UserDataFolder("Trovella"), expected);
  EXPECT_EQ(dir.read("home/.local/share/Trovella/Setting"), "kept");

  // A file where the folder should be is no data folder.
  ASSERT_TRUE(dir.write("home/.local/share/Blocked", "file"));
  EXPECT_EQ(platform::UserDataFolder("Blocked"), "");
}

TEST(CreateFolder, MakesOrAcceptsAFolder) {
  const testsupport::TempDir dir;
  ASSERT_TRUE(dir.write("file", "x"));
  // A fixed umask makes the mode predictable: 0777 & ~022 = 0755. The mask is process-wide, so the
  // old one is put back at the end.
  const mode_t mask = umask(022);
  EXPECT_TRUE(platform::CreateFolder(dir.file("dump")));
  EXPECT_EQ(modeOf(dir.file("dump")), 0755u);
  EXPECT_TRUE(platform::CreateFolder(dir.file("dump")));  // already there
  EXPECT_FALSE(platform::CreateFolder(dir.file("file")));
  // A missing parent is a failure here, while UserDataFolder creates the whole chain.
  EXPECT_FALSE(platform::CreateFolder(dir.file("missing/sub")));
  EXPECT_FALSE(platform::CreateFolder(""));
  umask(mask);
}

}  // namespace
