// The profile part of the settings file through the framework's real
// LoadSettings and SaveSettings: a part of the game data's version replaces
// the profiles; one of another version, or a damaged one, leaves the default
// profiles and is kept aside before anything is written over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/core/data_bytes.h"
#include "tests/game/core/profile_fixture.h"
#include "tests/support/game/game_data_fixtures.h"

namespace {

using profiletest::ProfileTest;
using testsupport::StoreOf;

constexpr uint32_t kVersion = 0x01020304;  // FullProfiles' version

class ProfilePart : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    if (HasFatalFailure()) return;
    // The game data's default profiles: the defaults record only.
    defaults.players[u""].GetNumVar(PNV_HINTS) = 5;
    defaults.dataVersion = kVersion;
    Store() = defaults;
  }

  // "Setting" with the four values and, unless `profiles` is false, the
  // full profiles of `version` (the part's version unless `partVersion`).
  static std::string SettingWith(uint32_t version, std::optional<uint32_t> partVersion = {}) {
    tools::SettingsFile file{60, 40, 1, 0, testsupport::FullProfiles(), partVersion};
    file.profiles->dataVersion = version;
    return tools::SettingBytes(file);
  }

  CProfileStore defaults;
};

TEST_F(ProfilePart, EqualVersionReplacesTheProfilesAndEmptiesTheCarriedText) {
  ASSERT_TRUE(WriteSetting(SettingWith(kVersion)));
  manager->LoadSettings();
  ASSERT_EQ(loaded, EProfilePartResult::Loaded);

  CProfileStore expected = StoreOf(testsupport::FullProfiles());
  expected.players.Find(u"Zo\u00eb")->GetStrVar(PSV_CARRIED_TEXT).clear();
  EXPECT_EQ(Store(), expected);
  EXPECT_EQ(GetCurrentPlayer().GetStrVar(PSV_CARRIED_TEXT), "");
  EXPECT_FALSE(UserFileExists("Setting.bad"));
  EXPECT_TRUE(NewLogLines().empty());

  // Saved again, the part holds the same store, byte for byte as the data
  // tool writes it.
  manager->SaveSettings();
  EXPECT_EQ(
      UserFile("Setting").substr(16),
      tools::SettingBytes(tools::SettingsFile{0, 0, 0, 0, tools::ToFile(expected), {}}).substr(16));
}

TEST_F(ProfilePart, RefusedPartLeavesTheDefaultsAndIsKeptAside) {
  const std::string whole = SettingWith(kVersion);
  const struct {
    const char* name;
    std::string bytes;
    const char* logged;
  } cases[] = {
      {"another version", SettingWith(kVersion + 1),
       "data version 16909061, the game data is of version 16909060"},
      {"inner version differs", SettingWith(kVersion + 1, kVersion),
       "its part of version 16909060"},
      {"store cut short", whole.substr(0, whole.size() - 1), "the profile store is damaged"},
      {"one extra byte", whole.substr(0, 17), "cut short (1 bytes)"},
      {"three extra bytes", whole.substr(0, 19), "cut short (3 bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Store() = defaults;
    ASSERT_TRUE(WriteSetting(c.bytes));
    manager->LoadSettings();
    EXPECT_EQ(loaded, EProfilePartResult::Refused);
    EXPECT_EQ(Store(), defaults) << "nothing crosses versions, nothing half-read is used";
    EXPECT_EQ(UserFile("Setting.bad"), c.bytes) << "the player's file is kept";
    const std::vector<std::string> lines = NewLogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Setting: "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];

    // The next save writes a whole file of the game's version.
    manager->SaveSettings();
    CProfileStore saved;
    ASSERT_TRUE(StoreInFile(saved));
    EXPECT_EQ(saved, defaults);
    std::filesystem::remove(engine_.folder().file("Trovella/Setting.bad"));
  }
}

TEST_F(ProfilePart, FileOfTheFourSettingsOnlyHasNoProfiles) {
  ASSERT_TRUE(WriteSetting(tools::SettingBytes(tools::SettingsFile{60, 40, 1, 0, {}, {}})));
  manager->LoadSettings();
  EXPECT_EQ(loaded, EProfilePartResult::NoProfiles);
  EXPECT_EQ(Store(), defaults);
  EXPECT_FALSE(UserFileExists("Setting.bad"));
  EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(ProfilePart, PartCutAtEveryByteIsRefusedAndMarksTheStream) {
  const std::string part = SettingWith(kVersion).substr(16);
  for (std::size_t size = 1; size < part.size(); ++size) {
    Store() = defaults;
    CMemoryInputStream in(std::string_view(part).substr(0, size));
    EXPECT_EQ(ReadProfilePart(in), EProfilePartResult::Refused) << size;
    EXPECT_TRUE(in.IsDamaged()) << size;
    EXPECT_EQ(Store(), defaults) << size;
  }
  EXPECT_EQ(NewLogLines().size(), part.size() - 1);

  // The version, then a store: named values, players, current name, version.
  const auto partWith = [](const std::string& store) {
    return testsupport::Bytes().Int(static_cast<int32_t>(kVersion)).Raw(store).str();
  };
  const struct {
    const char* name;
    std::string bytes;
    const char* logged;
  } damages[] = {
      {"huge value count", partWith(testsupport::Bytes().Int(0x7FFFFFFF).str()),
       "named value count 2147483647"},
      {"negative player count", partWith(testsupport::Bytes().Int(0).Int(-1).str()),
       "player count -1"},
      {"name past the end",
       partWith(testsupport::Bytes()
                    .Int(0)
                    .Int(0)
                    .Raw("\x05"
                         "ab")
                    .str()),
       "text length"},
      {"six-byte name length",
       partWith(testsupport::Bytes()
                    .Int(0)
                    .Int(0)
                    .Raw(std::string("\x80\x80\x80\x80\x80\x01", 6))
                    .Int(0)
                    .str()),
       "text length"},
  };
  for (const auto& damage : damages) {
    Store() = defaults;
    CMemoryInputStream in(damage.bytes);
    EXPECT_EQ(ReadProfilePart(in), EProfilePartResult::Refused) << damage.name;
    EXPECT_EQ(Store(), defaults) << damage.name;
    const std::vector<std::string> lines = NewLogLines();
    ASSERT_EQ(lines.size(), 1u) << damage.name;
    EXPECT_NE(lines[0].find(damage.logged), std::string::npos) << lines[0];
  }
  CMemoryInputStream empty("");
  EXPECT_EQ(ReadProfilePart(empty), EProfilePartResult::NoProfiles);
  EXPECT_FALSE(empty.IsDamaged());
}

}  // namespace
