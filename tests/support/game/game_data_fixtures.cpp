/*
 * Builds game data, level, library and profile descriptions in memory with fixed values, and turns
 * such descriptions into the stores a loader should produce. The builders nest: FullGameData takes
 * its profiles from FullProfiles, which takes its player from FullPlayer, which takes its stage
 * record from FullStage. The StoreOf overloads file records under a key taken from the record
 * itself, and assign plain lists such as the steps whole. A test can thus write a description as
 * bytes, load them, and compare the result with StoreOf of the same description.
 */
#include "tests/support/game/game_data_fixtures.h"

namespace testsupport {

namespace {

// The tag goes last, although CTaggedPoint takes it first, so that an untagged point needs only
// its two coordinates.
CTaggedPoint Point(float x, float y, uint8_t tag = 0) {
  return CTaggedPoint{tag, ZQ::CPointF(x, y)};
}

// Number, text and variable id are set whatever the opcode, so a literal carries variable id 7 as
// well, and a field lost for one kind of node shows in a comparison.
CExprNode Leaf(int32_t opcode, float number, const std::string& text) {
  CExprNode node;
  node.opcode = opcode;
  node.number = number;
  node.text = text;
  node.valueType = VT_NUMBER;
  node.variableId = 7;
  return node;
}

// Both the string and the number are filled, though a plain item compares or changes one variable,
// so neither value can be dropped unnoticed.
CGameFlowItem Item(int32_t op, int32_t variableId) {
  CGameFlowItem item;
  item.op = op;
  item.stringValue = "value";
  item.variableKind = 1;
  item.variableId = variableId;
  item.numberValue = 2.5f;
  return item;
}

// The whole part of each value repeats its field's number (value6 is 6.75), so two swapped fields
// show. The fractions are sums of powers of two, which a float holds exactly, so they compare
// equal without a tolerance.
CPlayerStageRecord FullStage() {
  CPlayerStageRecord stage;
  stage.firstText = "floor_2";
  stage.objects = {CStageObjectEntry{"sofa", true, 120, 340, true, 3}};
  stage.textListA = {"a1", "a2"};
  stage.secondText = "wall_3";
  stage.links = {CStageLinkEntry{true, 17, "cup"}};
  stage.textListB = {"cup", "vase"};
  stage.value1 = 1;
  stage.value2 = 2.25f;
  stage.value3 = 3;
  stage.value4 = 4.5f;
  stage.value5 = 5;
  stage.value6 = 6.75f;
  stage.value7 = 7;
  stage.value8 = 8.125f;
  return stage;
}

}  // namespace

// The name is a parameter because StoreOf files players under it: two players of one store need
// different names, or the later replaces the earlier.
CPlayerRecord FullPlayer(const std::u16string& name) {
  CPlayerRecord player;
  player.shownComics = {"comic_1"};
  player.chapterFiveStarFlags = {1, 0};
  player.stageRecords.Set("Stage1_1", FullStage());
  player.unlocksShown = {"Stage2_1"};
  player.chapterStarCounts = {4, 5};
  player.stringVariables.Set(PSV_LAST_STAGE, "Stage1_1");
  player.stringVariables.Set(PSV_CARRIED_TEXT, "carried");
  player.shownTutorials = {"sort_hint"};
  player.numericVariables.Set(PNV_HINTS, 5.0f);
  player.numericVariables.Set(PNV_AMBIENT_VOLUME, 100.0f);
  player.name = name;
  player.decoratedRooms = {"Stage10_6"};
  return player;
}

tools::ProfileStoreFile FullProfiles() {
  tools::ProfileStoreFile store;
  store.namedValues = {CProfileValue{"bonus", 1.5f}};
  // The name has a letter outside ASCII, so its conversion to and from UTF-16 is exercised. The
  // current player below must repeat it to name a player the store holds.
  store.players = {FullPlayer(u"Zo\u00eb")};
  store.currentPlayer = u"Zo\u00eb";
  // Four different bytes, so a wrong byte order cannot go unseen: reversed, they would read as
  // 0x04030201.
  store.dataVersion = 0x01020304;
  return store;
}

tools::GameDataFile FullGameData() {
  tools::GameDataFile file;
  CNamedExpression expression;
  expression.name = "sum";
  // The root is an operator, yet it also gets a text, a number and a variable id, which must
  // survive beside its children.
  expression.expression.opcode = EO_ADD;
  expression.expression.text = "root";
  expression.expression.number = 1.5f;
  expression.expression.valueType = VT_STRING;
  expression.expression.variableId = 3;
  // Children are stored with the first operand last: the variable is the left operand of the
  // addition, and the literal "two" the right one.
  expression.expression.children = {Leaf(EO_LITERAL, 2.0f, "two"), Leaf(EO_VARIABLE, 0.0f, "")};
  file.expressions = {expression};

  CPointListSetEntry entry;
  // The second list is empty, so a count of zero inside a set is covered, and of the first list's
  // points one is tagged and one is not.
  entry.pointLists = {{Point(1, 2, 9), Point(3, 4)}, {}};
  entry.firstValue = 11;
  entry.secondValue = 12.5f;
  entry.thirdValue = 13;
  file.pointListSets = {CPointListSet{{entry}, "set"}};
  file.pointLists = {CPointList{{Point(5, 6), Point(7, 8, 1)}, "list"}};

  CGameFlowStep step;
  step.eventFilter = "starting";
  step.screenFilter = "PublisherScreen";
  step.enabled = true;
  step.previousScreenFilter = "None";
  CGameFlowItem condition = Item(FO_GREATER_EQUAL, PNV_CHAPTER);
  // Only this condition gets a tree; the FO_OR item and the action keep the default expression, so
  // items with and without one both occur.
  condition.expression = expression.expression;
  step.conditions = {condition, Item(FO_OR, 0)};
  step.actions = {Item(FO_ADD, PNV_LEVEL)};
  step.screenParams = CFlowScreenParams{"main_menu.layout", true, true, "argument"};
  step.targetScreen = "MainMenuScreen";
  step.fade = true;
  file.steps = {step};
  file.profiles = FullProfiles();
  return file;
}

// Most numbers differ from one another, so a value read into the wrong field shows. The negative
// ones (-1, -17 and the scale of -1) do the same for a lost sign.
tools::LevelDataFile FullLevelData() {
  CLevelObjectRecord object;
  object.valueA = 1;
  object.valueB = 2.5f;
  object.valueC = 3;
  object.surfaceHeight = 4;
  object.objectId = 5;
  object.broken = true;
  object.flagB = true;
  object.layer = 8;
  object.name = "cup";
  object.placementTag = 2;
  object.x = 10.5f;
  object.y = 11.5f;
  object.placementExtra = {12, 13};
  object.opacity = 0.75f;
  object.angle = 1.25f;
  object.scaleTag = 3;
  object.scaleX = -1.0f;
  object.scaleY = 2.0f;
  object.scaleExtra = {14, 15};
  object.text = "text";
  object.valueF = 16;
  object.purchaseOffset = -17;
  // The two lists have different lengths, three and two, so exchanging them or their counts
  // changes the result.
  object.vectors = CLevelObjectVectors{4, {18, 19, 20}, 5, {21, 22}};
  object.kind = 2;
  object.flagC = true;

  CLevelRecord level;
  level.levelAnimation = "levels.stage1_1";
  level.names = {"floor1", "wall1"};
  level.numbers = {-1, 2};
  level.stringGroups = {CLevelStringGroup{{CNamedStringList{"goal", {"sofa", "lamp"}}}, "group"}};
  level.textA = "a";
  level.groupName = "sort";
  level.valueA = 23;
  level.objects = {object};
  level.textGroups = {CLevelTextGroup{"granny", {CLevelTextEntry{"cup", 2, u"A cup"}}, 30.5f}};
  level.gridCorners = {Point(100, 200, 6), Point(700, 500)};
  level.valueB = 24;
  level.helperCount = 2;
  level.gridCodes = {0, 1, 2, 4};
  level.flagA = true;
  level.requiredCount = 6;
  level.valueC = 25;
  level.valueD = 26;
  level.valueTarget = 99.5f;
  level.priceFloor = 50.25f;
  // StoreOf files the level under this key, and testLevel below repeats it; change both together.
  // In the same way the group entry's name repeats groupName.
  level.stageKey = "Stage1_1";
  level.textB = "b";
  // The dash takes three bytes in UTF-8 but one UTF-16 unit, so a length counted in the wrong unit
  // shows.
  level.title = u"Kitchen \u2013 one";
  level.timeBudget = 300.0f;

  tools::LevelDataFile file;
  file.levels = {level};
  file.groups = {CLevelGroupEntry{65, 66, "sort"}};
  file.testLevel = "Stage1_1";
  return file;
}

tools::ObjectLibraryFile FullLibrary() {
  CLibRecord record;
  record.displayName = u"Cup";
  record.description = u"A chipped cup";
  record.numbers = {1, 2, 3};
  record.footprintExtent1 = 2;
  record.footprintExtent2 = 3;
  record.valueA = 4;
  record.replaces = true;
  record.surface = true;
  record.repairingHelper = "glue";
  record.flagC = true;
  record.pixelPrecise = true;
  record.walkingSpeed = 1.5f;
  record.name = "cup";
  // The bytes include 0 and 255, the ends of the byte range, and two of the numbers after them are
  // negative, so a lost sign shows.
  record.mask = CClickMask{{0, 1, 255, 0, 0, 7}, 2, -3, -4, 3};
  record.price = 10.5f;
  record.repairedPrice = 20.25f;
  record.textD = "d";
  record.placementType = 4;
  tools::ObjectLibraryFile file;
  file.records = {record};
  return file;
}

CGameData StoreOf(const tools::GameDataFile& file) {
  CGameData data;
  for (const auto& record : file.expressions) data.GetExpressions().Set(record.name, record);
  for (const auto& record : file.pointListSets) data.GetPointListSets().Set(record.name, record);
  for (const auto& record : file.pointLists) data.GetPointLists().Set(record.name, record);
  // Steps have no key: they stay a list, which keeps their order and any duplicates, unlike the
  // three keyed kinds above.
  data.GetSteps() = file.steps;
  data.GetProfileStore() = StoreOf(file.profiles);
  return data;
}

CLevelData StoreOf(const tools::LevelDataFile& file) {
  CLevelData data;
  // Levels are keyed by stageKey, not by title or group, so levels built without a stage key would
  // all share the empty one and only the last would remain.
  for (const auto& record : file.levels) data.GetLevels().Set(record.stageKey, record);
  for (const auto& entry : file.groups) data.GetGroups().Set(entry.name, entry);
  data.SetTestLevel(file.testLevel);
  return data;
}

CObjectLibrary StoreOf(const tools::ObjectLibraryFile& file) {
  CObjectLibrary library;
  for (const auto& record : file.records) library.GetRecords().Set(record.name, record);
  return library;
}

CProfileStore StoreOf(const tools::ProfileStoreFile& file) {
  CProfileStore store;
  store.namedValues = file.namedValues;
  // Only the players are keyed; the named values stay a list in file order.
  for (const auto& player : file.players) store.players.Set(player.name, player);
  store.currentPlayer = file.currentPlayer;
  store.dataVersion = file.dataVersion;
  return store;
}

}  // namespace testsupport
