// The three data files: their bytes read field by field, round trips through
// the data tool's writers, and every kind of damage refused whole with one
// log line, the content read before kept.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/core/data/game_data.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "tests/game/core/data_bytes.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/game/game_data_fixtures.h"

namespace {

using testsupport::Bytes;
using testsupport::LoadBytes;
using testsupport::StoreOf;

class DataFiles : public testsupport::DataFolderTest {};

// --- the format, pinned by hand-made bytes ---

TEST_F(DataFiles, LevelObjectConsumesExactlyItsFieldsInOrder) {
  // The expected size of 105 is the sum of the groups below, 26 + 25 + 17 + 8 + 22 + 5 = 103, plus
  // one length byte each for the name and the text. Both texts must therefore stay short enough
  // for a one-byte length. The last + 1 is the foreign byte 0xEE.
  const CLevelObjectRecord o = testsupport::FullLevelData().levels[0].objects[0];
  // One line per group of the format.
  // clang-format off
  const std::string bytes =
      Bytes()
          .Int(o.valueA).Float(o.valueB).Int(o.valueC).Int(o.surfaceHeight).Int(o.objectId)
          .Byte(o.broken).Byte(o.flagB).Int(o.layer)  // 26 bytes
          .Str(o.name)
          .Byte(o.placementTag).Float(o.x).Float(o.y).Float(o.placementExtra[0])
          .Float(o.placementExtra[1]).Float(o.opacity).Float(o.angle)  // 1 + 24
          .Byte(o.scaleTag).Float(o.scaleX).Float(o.scaleY).Float(o.scaleExtra[0])
          .Float(o.scaleExtra[1])  // 1 + 16
          .Str(o.text)
          .Int(o.valueF).Int(o.purchaseOffset)  // 4 + 4
          .Byte(o.vectors.firstTag).Float(o.vectors.first[0]).Float(o.vectors.first[1])
          .Float(o.vectors.first[2]).Byte(o.vectors.secondTag).Float(o.vectors.second[0])
          .Float(o.vectors.second[1])  // 1 + 12 + 1 + 8
          .Int(o.kind).Byte(o.flagC)   // 4 + 1
          .Byte(0xEE)                  // not the object's
          .str();
  // clang-format on
  ASSERT_EQ(bytes.size(), 105 + o.name.size() + o.text.size() + 1);
  CMemoryInputStream in(bytes);
  CDataReader reader(in);
  CLevelObjectRecord object;
  object.Read(reader);
  ASSERT_TRUE(reader.Ok()) << reader.GetFault();
  // The byte left over is 0xEE. A reader that takes a field too many would leave none, and one
  // that skips a field would leave more than one.
  EXPECT_EQ(in.GetRemaining(), 1u);
  // Two swapped fields of the same size would pass the byte count, so this comparison has to catch
  // them. It can do so where the fixture gives the two fields different values.
  EXPECT_EQ(object, o);
}

TEST_F(DataFiles, ExpressionTreeIsReadDepthFirst) {
  // root [ a [ a1 ], b ]: a's whole subtree comes before b. One line per node.
  // clang-format off
  const std::string bytes = Bytes()
                                .Int(2)
                                .Int(1).Leaf("a1").Str("a").Int(3).Float(0).Int(1).Int(0)
                                .Leaf("b")
                                .Str("root").Int(EO_ADD).Float(0).Int(1).Int(0)
                                .str();
  // clang-format on
  CMemoryInputStream in(bytes);
  // A node stores its child count first, then its children, and its own text and numbers last.
  // That is why the bytes begin with root's count of 2 while the text "root" comes after both
  // subtrees.
  CDataReader reader(in);
  CExprNode root;
  root.Read(reader);
  ASSERT_TRUE(reader.Ok()) << reader.GetFault();
  EXPECT_EQ(in.GetRemaining(), 0u);
  EXPECT_EQ(root.text, "root");
  EXPECT_EQ(root.opcode, EO_ADD);
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[0].text, "a");
  EXPECT_EQ(root.children[0].opcode, 3);
  ASSERT_EQ(root.children[0].children.size(), 1u);
  EXPECT_EQ(root.children[0].children[0].text, "a1");
  EXPECT_EQ(root.children[1].text, "b");
  EXPECT_TRUE(root.children[1].children.empty());
}

TEST_F(DataFiles, AnyNonZeroFlagByteIsTrue) {
  for (const uint8_t flag : {0, 1, 2, 0xFF}) {
    const std::string bytes = Bytes().Str("layout").Byte(flag).Byte(0).Str("").str();
    CMemoryInputStream in(bytes);
    CDataReader reader(in);
    CFlowScreenParams params;
    params.Read(reader);
    ASSERT_TRUE(reader.Ok());
    // The second flag is 0 in each pass, so a reader that mixed up the two bytes would fail here
    // or below. The cast to int makes a failure print a number instead of a character.
    EXPECT_EQ(params.closeCurrent, flag != 0) << int(flag);
    EXPECT_FALSE(params.overlay);
  }
}

TEST_F(DataFiles, MaskWithoutBytesStillReadsItsFourNumbers) {
  // The first 0 is the byte count; no mask bytes follow it, and the four numbers come directly
  // after. The -3 must come back unchanged, so reading does not refuse a negative number here.
  const std::string bytes = Bytes().Int(0).Int(2).Int(-3).Int(4).Int(5).str();
  CMemoryInputStream in(bytes);
  CDataReader reader(in);
  CClickMask mask;
  mask.Read(reader);
  ASSERT_TRUE(reader.Ok());
  EXPECT_EQ(mask, (CClickMask{{}, 2, -3, 4, 5}));
}

// --- round trips through the writers ---

TEST_F(DataFiles, EveryFieldSurvivesTheWritersAndReaders) {
  CGameData gameData;
  ASSERT_TRUE(LoadBytes(gameData, tools::GameDataBytes(testsupport::FullGameData())));
  EXPECT_EQ(gameData, StoreOf(testsupport::FullGameData()));

  CLevelData levels;
  ASSERT_TRUE(LoadBytes(levels, tools::LevelDataBytes(testsupport::FullLevelData())));
  EXPECT_EQ(levels, StoreOf(testsupport::FullLevelData()));
  EXPECT_EQ(levels.GetTestLevel(), "Stage1_1");

  CObjectLibrary library;
  ASSERT_TRUE(LoadBytes(library, tools::ObjectLibraryBytes(testsupport::FullLibrary())));
  EXPECT_EQ(library, StoreOf(testsupport::FullLibrary()));
  // Checked once after all three loads: an undamaged file must not add a single log line.
  EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(DataFiles, StoreWrittenByTheGameReadsBackTheSame) {
  const CProfileStore store = StoreOf(testsupport::FullProfiles());
  // This is the game's own writer, compared below with the data tool's. In the tool's file the
  // profile store comes last, after four empty lists. Each of those takes just its 4-byte count,
  // so cutting 4 * 4 = 16 bytes leaves the store alone.
  tools::CByteOutputStream out;
  store.Write(out);
  CMemoryInputStream in(out.Bytes());
  CDataReader reader(in);
  CProfileStore read;
  ASSERT_TRUE(read.Read(reader)) << reader.GetFault();
  EXPECT_EQ(in.GetRemaining(), 0u);
  EXPECT_EQ(read, store);
  // The same bytes as the data tool writes.
  EXPECT_EQ(out.Bytes(),
            tools::GameDataBytes(tools::GameDataFile{{}, {}, {}, {}, testsupport::FullProfiles()})
                .substr(4 * 4));
}

TEST_F(DataFiles, LaterRecordOfAKeyReplacesTheEarlierInPlace) {
  tools::LevelDataFile levelFile;
  // Records 0 and 2 share the key "Stage1_1" and differ in valueA, 1 against 2. After loading, two
  // levels remain: the value is that of the last record, but the position is that of the first,
  // ahead of "Stage1_2".
  levelFile.levels.resize(3);
  levelFile.levels[0].stageKey = "Stage1_1";
  levelFile.levels[0].valueA = 1;
  levelFile.levels[1].stageKey = "Stage1_2";
  levelFile.levels[2].stageKey = "Stage1_1";
  levelFile.levels[2].valueA = 2;
  levelFile.groups = {CLevelGroupEntry{1, 0, "g"}, CLevelGroupEntry{2, 0, "g"}};
  CLevelData levels;
  ASSERT_TRUE(LoadBytes(levels, tools::LevelDataBytes(levelFile)));
  ASSERT_EQ(levels.GetLevels().Size(), 2u);
  EXPECT_EQ(levels.GetLevels().begin()->first, "Stage1_1") << "keeps its first place";
  EXPECT_EQ(levels.GetLevel("Stage1_1").valueA, 2);
  EXPECT_EQ(levels.GetGroup("g").first, 2);

  tools::ObjectLibraryFile libraryFile;
  libraryFile.records.resize(2);
  libraryFile.records[0].name = libraryFile.records[1].name = "cup";
  libraryFile.records[1].price = 9;
  CObjectLibrary library;
  ASSERT_TRUE(LoadBytes(library, tools::ObjectLibraryBytes(libraryFile)));
  ASSERT_EQ(library.GetRecords().Size(), 1u);
  EXPECT_EQ(library.Find("cup")->price, 9);

  tools::GameDataFile gameFile;
  gameFile.expressions = {CNamedExpression{CExprNode{{}, "old"}, "e"},
                          CNamedExpression{CExprNode{{}, "new"}, "e"}};
  // The first list "p" is empty and the second has one point, so a size of 1 below shows which of
  // them was kept.
  gameFile.pointLists = {CPointList{{}, "p"}, CPointList{{CTaggedPoint{}}, "p"}};
  gameFile.profiles.players = {testsupport::FullPlayer(u"Ann"), CPlayerRecord()};
  // The second Ann is a blank record apart from her name. Her empty shownComics below shows that
  // the later record replaces the whole player instead of being merged into the earlier one.
  gameFile.profiles.players[1].name = u"Ann";
  CGameData gameData;
  ASSERT_TRUE(LoadBytes(gameData, tools::GameDataBytes(gameFile)));
  EXPECT_EQ(gameData.GetExpressions().Find("e")->expression.text, "new");
  EXPECT_EQ(gameData.GetPointLists().Find("p")->points.size(), 1u);
  ASSERT_EQ(gameData.GetProfileStore().players.Size(), 1u);
  EXPECT_TRUE(gameData.GetProfileStore().players.Find(u"Ann")->shownComics.empty());
}

TEST_F(DataFiles, PlayerIsKeyedByTheNameInsideItsRecord) {
  tools::GameDataFile file;
  // The record's name is left empty, so the player has to be found under the empty key. This is a
  // valid key and not a sign of a missing player.
  file.profiles.players = {CPlayerRecord()};
  file.profiles.players[0].GetNumVar(PNV_HINTS) = 3;
  CGameData data;
  ASSERT_TRUE(LoadBytes(data, tools::GameDataBytes(file)));
  const CPlayerRecord* defaults = data.GetProfileStore().players.Find(u"");
  ASSERT_NE(defaults, nullptr);
  const float* hints = defaults->numericVariables.Find(PNV_HINTS);
  ASSERT_NE(hints, nullptr);
  EXPECT_EQ(*hints, 3);
}

TEST_F(DataFiles, ReloadKeepsOnlyTheNewFilesSteps) {
  tools::GameDataFile file = testsupport::FullGameData();
  // Copies the fixture's first step until there are three, so the fixture must have at least one.
  // Three against one in the second file makes steps left over from the first load visible in the
  // size.
  file.steps.resize(3, file.steps[0]);
  CGameData data;
  ASSERT_TRUE(LoadBytes(data, tools::GameDataBytes(file)));
  ASSERT_EQ(data.GetSteps().size(), 3u);

  tools::GameDataFile smaller;
  smaller.steps.resize(1);
  smaller.steps[0].targetScreen = "Other";
  ASSERT_TRUE(LoadBytes(data, tools::GameDataBytes(smaller)));
  ASSERT_EQ(data.GetSteps().size(), 1u);
  EXPECT_EQ(data.GetSteps()[0], smaller.steps[0]) << "no field of an old step is kept";
  // The second file has no expressions or players, so the ones from the first load must be gone
  // too. A successful load replaces the whole content and not just the sections that have entries.
  EXPECT_TRUE(data.GetExpressions().Empty());
  EXPECT_TRUE(data.GetProfileStore().players.Empty());
}

// --- refusals ---

// A damaged file, and what its log line must name.
struct Damage {
  std::string name;
  std::string bytes;
  // Part of the log line is enough, as it is searched for with find. The cases can so name the
  // count or limit at fault without repeating the whole message.
  std::string fault;
};

// A level file whose one record's first text is `lengthAndText`.
std::string LevelWithText(const std::string& lengthAndText) {
  // Raw adds no length of its own, unlike Str, so the caller decides both the length bytes and
  // what follows them. This is how a text can claim a length that its data does not have.
  return Bytes().Int(1).Raw(lengthAndText).str();
}

// A level file whose one record has an object count of `count`.
std::string LevelWithObjectCount(int32_t count) {
  // The 100 zero bytes give the reader something to go on with after the count. The load must then
  // fail because of the count itself and not because the data stops right behind it.
  return Bytes().Int(1).Str("").Int(0).Int(0).Int(0).Str("").Str("").Int(0).Int(count).str() +
         std::string(100, '\0');
}

// A library of one empty record up to its mask, a mask byte count and `after`.
std::string LibraryWithMaskCount(int32_t count, const std::string& after) {
  // The empty record's fields up to its mask.
  // clang-format off
  return Bytes()
             .Int(1)
             .WStr(u"").WStr(u"").Int(0).Int(0).Int(0).Int(0).Byte(0).Byte(0).Str("")
             .Byte(0).Byte(0).Float(0).Str("")
             .Int(count)
             .str() +
         after;
  // clang-format on
}

// A game data file whose one expression is `depth` levels deep.
std::string DeepExpression(int depth) {
  Bytes bytes;
  bytes.Int(1);
  // Builds the tree without recursion, so the helper itself can make 100,000 levels. As a node's
  // count precedes its children and its other fields follow them, all counts go before the leaf
  // and all remaining fields after it. For a depth of 3 that is two counts of 1, the leaf, then
  // two sets of fields.
  for (int i = 1; i < depth; ++i) bytes.Int(1);
  bytes.Leaf("leaf");
  for (int i = 1; i < depth; ++i) bytes.Str("").Int(EO_ADD).Float(0).Int(1).Int(0);
  // An expression's name is stored after its tree. The test of 256 levels looks the tree up by
  // this name.
  bytes.Str("deep");
  // No point-list sets, lists or steps; an empty profile store.
  return bytes.Int(0).Int(0).Int(0).Int(0).Int(0).Str("").Int(0).str();
}

class DataRefusals : public DataFiles {
 protected:
  // Each damaged file is refused with one log line naming the file and the
  // fault, and leaves the store as `good` had it; so is the whole file cut
  // at every byte.
  template <class Store>
  void ExpectRefused(const Store& good, const std::string& whole,
                     const std::vector<Damage>& damages, const std::string& file) {
    // Takes the lines logged so far out of the way, so that the counts below cover just the loads
    // made here.
    NewLogLines();
    for (const Damage& damage : damages) {
      // Each damage gets its own copy of the good store. A load that changed its store would
      // otherwise spoil the comparisons of the cases after it.
      Store store = good;
      EXPECT_FALSE(LoadBytes(store, damage.bytes)) << damage.name;
      EXPECT_EQ(store, good) << damage.name << ": the content read before stays";
      const std::vector<std::string> lines = NewLogLines();
      // Has to be an ASSERT, since the next checks read lines[0]. It leaves this helper at the
      // first wrong count, so later damages and the cuts are then not tried.
      ASSERT_EQ(lines.size(), 1u) << damage.name;
      EXPECT_NE(lines[0].find("Can't load " + file + ": "), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find(damage.fault), std::string::npos) << damage.name << ": " << lines[0];
    }
    // Runs from the empty file to one byte short of the whole, so the complete file is not among
    // the cuts. Each shorter piece must fail, which means that no field at the end of a format may
    // be optional.
    for (std::size_t size = 0; size < whole.size(); ++size) {
      Store store = good;
      EXPECT_FALSE(LoadBytes(store, whole.substr(0, size))) << "cut at " << size;
      EXPECT_EQ(store, good) << "cut at " << size;
    }
    const std::vector<std::string> lines = NewLogLines();
    // The sizes 0 to whole.size() - 1 make exactly whole.size() loads. The fault text is not
    // compared here because it depends on the field that the cut falls into.
    EXPECT_EQ(lines.size(), whole.size()) << "one line per cut";
    for (const std::string& line : lines) {
      EXPECT_NE(line.find("Can't load " + file + ": "), std::string::npos) << line;
    }
  }
};

TEST_F(DataRefusals, LevelData) {
  const std::string whole = tools::LevelDataBytes(testsupport::FullLevelData());
  // A negative group count needs a level count of 0 before it, so that the reader gets as far as
  // the groups. The long texts are followed by 80 zero bytes, which keeps the length itself as the
  // fault to be named.
  const std::vector<Damage> damages = {
      {"huge level count", Bytes().Int(0x7FFFFFFF).str(), "level count 2147483647 is more than"},
      {"negative level count", Bytes().Int(-1).str(), "level count -1 is negative"},
      {"negative group count", Bytes().Int(0).Int(-1).str(), "level group count -1 is negative"},
      {"huge object count", LevelWithObjectCount(0x7FFFFFFF), "object count 2147483647"},
      {"negative object count", LevelWithObjectCount(-1), "object count -1"},
      {"text past the end", LevelWithText("\xE8\x07" + std::string(80, '\0')), "text length"},
      {"six-byte length",
       LevelWithText(std::string("\x80\x80\x80\x80\x80\x01", 6) + std::string(80, '\0')),
       "text length"},
  };
  ExpectRefused(StoreOf(testsupport::FullLevelData()), whole, damages, kLevelDataFile);
}

TEST_F(DataRefusals, ObjectLibrary) {
  const std::string whole = tools::ObjectLibraryBytes(testsupport::FullLibrary());
  // The mask count of 1000 is an ordinary number and is refused because just 40 bytes are left.
  // Counts are thus measured against the remaining data, not merely against a fixed limit.
  const std::vector<Damage> damages = {
      {"huge record count", Bytes().Int(0x7FFFFFFF).str(), "record count 2147483647"},
      {"negative record count", Bytes().Int(-1).str(), "record count -1 is negative"},
      {"mask bytes past the data", LibraryWithMaskCount(1000, std::string(40, '\0')),
       "mask byte count 1000 is more than the 40 bytes"},
      {"negative mask count", LibraryWithMaskCount(-1, std::string(40, '\0')),
       "mask byte count -1"},
      {"huge mask count", LibraryWithMaskCount(0x7FFFFFFF, std::string(40, '\0')),
       "mask byte count 2147483647"},
      {"six-byte length",
       Bytes()
           .Int(1)
           .Raw(std::string("\x80\x80\x80\x80\x80\x01", 6))
           .Raw(std::string(80, '\0'))
           .str(),
       "text length"},
  };
  ExpectRefused(StoreOf(testsupport::FullLibrary()), whole, damages, kObjectLibraryFile);
}

TEST_F(DataRefusals, GameData) {
  const std::string whole = tools::GameDataBytes(testsupport::FullGameData());
  // The depth of 257 is the first one refused, and the test below reads 256. In "name past the
  // end" the literal is split after \x7F because a and b are hex digits and would otherwise become
  // part of the escape. The player count comes after four empty lists and one more number, hence
  // the five zeros before the -1.
  const std::vector<Damage> damages = {
      {"huge expression count", Bytes().Int(0x7FFFFFFF).str(), "expression count 2147483647"},
      {"negative step count", Bytes().Int(0).Int(0).Int(0).Int(-1).str(),
       "step count -1 is negative"},
      {"huge child count", Bytes().Int(1).Int(0x7FFFFFFF).str() + std::string(40, '\0'),
       "child count 2147483647"},
      {"tree 100,000 levels deep", DeepExpression(100000), "deeper than 256 levels"},
      {"tree 257 levels deep", DeepExpression(257), "deeper than 256 levels"},
      {"name past the end",
       Bytes()
           .Int(1)
           .Leaf("x")
           .Raw("\x7F"
                "ab")
           .str(),
       "text length"},
      {"six-byte length",
       Bytes()
           .Int(1)
           .Int(0)
           .Raw(std::string("\x80\x80\x80\x80\x80\x01", 6))
           .Raw(std::string(80, '\0'))
           .str(),
       "text length"},
      {"negative player count", Bytes().Int(0).Int(0).Int(0).Int(0).Int(0).Int(-1).str(),
       "player count -1 is negative"},
  };
  ExpectRefused(StoreOf(testsupport::FullGameData()), whole, damages, kGameDataFile);
}

TEST_F(DataRefusals, TreesOf256LevelsAreRead) {
  CGameData data;
  ASSERT_TRUE(LoadBytes(data, DeepExpression(256)));
  const CExprNode* node = &data.GetExpressions().Find("deep")->expression;
  // Starts at 1 because the root counts as a level. Following the first child is enough, as each
  // node of this tree has at most one, and 255 steps down lead to the leaf.
  int depth = 1;
  while (!node->children.empty()) {
    node = &node->children[0];
    ++depth;
  }
  EXPECT_EQ(depth, 256);
  EXPECT_EQ(node->text, "leaf");
}

// --- masks and lookups ---

TEST_F(DataFiles, MaskPixelsAreOnlyZeroBytesInsideTheStoredBytes) {
  // Two rows of three, but only five bytes stored.
  const CClickMask mask{{0, 1, 255, 0, 0}, 2, 0, 0, 3};
  const struct {
    int x, y;
    bool hit;
  } cases[] = {
      {0, 0, true},
      {1, 0, false},
      {2, 0, false},  // bytes 0, 1, 255
      {0, 1, true},
      {1, 1, true},   // the second row's stored bytes
      {2, 1, false},  // past the stored bytes
      {-1, 0, false},
      {0, -1, false},
      {3, 0, false},
      {0, 2, false},
      {INT_MIN, INT_MIN, false},
      {INT_MAX, INT_MAX, false},
  };
  // The point (2, 1) is inside the 2 x 3 area but gives index 5, one past the five stored bytes.
  // The point (3, 0) gives index 3, a stored zero, so the column has to be checked against the
  // width before the index is used.
  for (const auto& c : cases) EXPECT_EQ(mask.IsObjectPixel(c.x, c.y), c.hit) << c.x << "," << c.y;

  const CClickMask huge{{0}, INT_MAX, 0, 0, INT_MAX};
  // Row and column are both below INT_MAX, so the size checks let this point through. Its index is
  // near 2 to the power of 62 and must be worked out in 64 bits before it is compared with the
  // single stored byte.
  EXPECT_FALSE(huge.IsObjectPixel(1, INT_MAX - 1)) << "an index past 32 bits misses";
  EXPECT_FALSE(CClickMask().IsObjectPixel(0, 0));
  // The product of the two negative sizes is 2, the same as the number of stored bytes. A check of
  // the product alone would accept this mask, so each size has to be compared with the point by
  // itself.
  const CClickMask negative{{0, 0}, -1, 0, 0, -2};
  EXPECT_FALSE(negative.IsObjectPixel(0, 0));
}

TEST_F(DataFiles, MissingLevelKeyGivesOneEmptyRecordAndMovesNoOther) {
  CLevelData levels;
  ASSERT_TRUE(LoadBytes(levels, tools::LevelDataBytes(testsupport::FullLevelData())));
  // These addresses are kept to see whether later lookups move the loaded level or its objects.
  // Code that holds such a pointer relies on them staying put.
  const CLevelRecord* known = &levels.GetLevel("Stage1_1");
  const CLevelObjectRecord* object = &known->objects[0];

  CLevelRecord& missing = levels.GetLevel("Stage9_9");
  // The key is held by the collection and not copied into the record, so stageKey of a record made
  // this way is empty.
  EXPECT_EQ(missing, CLevelRecord()) << "all empty, its own key too";
  EXPECT_EQ(&levels.GetLevel("Stage9_9"), &missing) << "the same record the second time";
  // GetLevel adds the record it cannot find. The two calls for "Stage9_9" added one between them,
  // next to the loaded level.
  EXPECT_EQ(levels.GetLevels().Size(), 2u);
  // Adds a hundred more records, "Stage0" to "Stage99", so that the storage has to grow. The
  // pointers taken before must still be right afterwards.
  for (int i = 0; i < 100; ++i) levels.GetLevel("Stage" + std::to_string(i));
  EXPECT_EQ(&levels.GetLevel("Stage1_1"), known);
  EXPECT_EQ(&levels.GetLevel("Stage1_1").objects[0], object);
  // Unlike GetLevel, FindLevel reports a missing key with null. It suits a caller that must not
  // add a level by asking for one.
  EXPECT_EQ(levels.FindLevel("StageX"), nullptr);
  EXPECT_EQ(levels.GetGroup("nothing").first, 0);
  EXPECT_TRUE(NewLogLines().empty()) << "missing keys are not logged";
}

TEST_F(DataFiles, LibraryFindCreatesNothing) {
  CObjectLibrary library;
  ASSERT_TRUE(LoadBytes(library, tools::ObjectLibraryBytes(testsupport::FullLibrary())));
  const CLibRecord* cup = library.Find("cup");
  ASSERT_NE(cup, nullptr);
  EXPECT_EQ(library.Find("plate"), nullptr);
  EXPECT_EQ(library.Find("plate"), nullptr);
  // Still the one loaded record after two failed lookups, so Find leaves no empty "plate" behind.
  EXPECT_EQ(library.GetRecords().Size(), 1u);

  CLibRecord& plate = library.FindOrCreate("plate");
  // The new record is blank, its name included; a caller that needs the name in the record has to
  // set it.
  EXPECT_EQ(plate, CLibRecord());
  EXPECT_EQ(library.Find("plate"), &plate);
  // Adding "plate" must not move "cup", so a record pointer got earlier from Find remains usable.
  EXPECT_EQ(library.Find("cup"), cup);
}

}  // namespace
