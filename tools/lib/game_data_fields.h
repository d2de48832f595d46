// The one list of every field of the game's data records, in file order,
// with the name it has in the data tool's JSON. The JSON reader, the JSON
// writer and the binary writer all walk these lists, so a field is named,
// read and written in one place.
//
//   Fields(record, visitor) calls visitor(name, field) for each field.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/lib/game_data_files.h"

namespace tools {

// A number field that the JSON may also give by one of its names.
struct NamedValue {
  struct Name {
    int32_t value;
    const char* name;
  };
  // Refers into the visited record, so a visitor that assigns here changes the record itself.
  // BinaryWriter writes this number alone and ignores the names.
  int32_t& value;
  // Held by reference, so the table has to outlive the visit; a temporary list would leave this
  // dangling.
  const std::vector<Name>& names;
};

// An expression node's children: the JSON lists them in operand order, the
// file in stored order, which is the reverse.
struct Operands {
  // For operands a, b the JSON gives a, b and this vector holds b, a. BinaryWriter writes it as it
  // stands, so any reversal belongs to the JSON side.
  std::vector<CExprNode>& children;
};

// The tables behind the NamedValue fields of expression nodes and flow items. They come back by
// reference because NamedValue keeps a reference, not a copy.
const std::vector<NamedValue::Name>& ExpressionOpNames();
const std::vector<NamedValue::Name>& ValueTypeNames();
const std::vector<NamedValue::Name>& FlowOperatorNames();
const std::vector<NamedValue::Name>& VariableKindNames();

// --- gamedata.bin ---

template <class V>
void Fields(CExprNode& r, V& v) {
  // Children come before the node's own fields, so a tree is stored depth first with each node's
  // values after its operands. A leaf writes a count of 0 here, which ends the recursion.
  v("operands", Operands{r.children});
  v("text", r.text);
  // The wrapper is a temporary that lives for this one call, so a visitor must not keep it. The
  // record's opcode remains the only storage.
  v("op", NamedValue{r.opcode, ExpressionOpNames()});
  v("number", r.number);
  v("valueType", NamedValue{r.valueType, ValueTypeNames()});
  v("variableId", r.variableId);
}

template <class V>
void Fields(CNamedExpression& r, V& v) {
  // The order of the calls is the byte order of the file. Where a record has its own Read,
  // FileReader uses that instead of this list, so both have to agree or written data will not read
  // back.
  v("expression", r.expression);
  v("name", r.name);
}

template <class V>
void Fields(CPointListSetEntry& r, V& v) {
  v("pointLists", r.pointLists);
  v("firstValue", r.firstValue);
  v("secondValue", r.secondValue);
  v("thirdValue", r.thirdValue);
}

template <class V>
void Fields(CPointListSet& r, V& v) {
  v("entries", r.entries);
  v("name", r.name);
}

template <class V>
void Fields(CPointList& r, V& v) {
  v("points", r.points);
  v("name", r.name);
}

template <class V>
void Fields(CGameFlowItem& r, V& v) {
  v("expression", r.expression);
  v("op", NamedValue{r.op, FlowOperatorNames()});
  v("stringValue", r.stringValue);
  v("variableKind", NamedValue{r.variableKind, VariableKindNames()});
  v("variableId", r.variableId);
  v("numberValue", r.numberValue);
}

template <class V>
void Fields(CFlowScreenParams& r, V& v) {
  v("layoutName", r.layoutName);
  v("closeCurrent", r.closeCurrent);
  v("overlay", r.overlay);
  v("overlayArgument", r.overlayArgument);
}

template <class V>
void Fields(CGameFlowStep& r, V& v) {
  v("eventFilter", r.eventFilter);
  v("screenFilter", r.screenFilter);
  v("enabled", r.enabled);
  v("previousScreenFilter", r.previousScreenFilter);
  v("conditions", r.conditions);
  v("actions", r.actions);
  v("screenParams", r.screenParams);
  v("targetScreen", r.targetScreen);
  v("fade", r.fade);
}

// --- the profile store ---

template <class V>
void Fields(CProfileValue& r, V& v) {
  // BinaryWriter prefers a record's own Write over its list. For such a record the list sets the
  // names for JSON, and a change of order here does not move any bytes.
  v("name", r.name);
  v("value", r.value);
}

template <class V>
void Fields(CStageObjectEntry& r, V& v) {
  v("name", r.name);
  v("flagA", r.flagA);
  v("valueA", r.valueA);
  v("valueB", r.valueB);
  v("flagB", r.flagB);
  v("valueC", r.valueC);
}

template <class V>
void Fields(CStageLinkEntry& r, V& v) {
  v("flag", r.flag);
  v("value", r.value);
  v("name", r.name);
}

template <class V>
void Fields(CPlayerStageRecord& r, V& v) {
  v("firstText", r.firstText);
  v("objects", r.objects);
  v("textListA", r.textListA);
  v("secondText", r.secondText);
  v("links", r.links);
  v("textListB", r.textListB);
  v("value1", r.value1);
  v("value2", r.value2);
  v("value3", r.value3);
  v("value4", r.value4);
  v("value5", r.value5);
  v("value6", r.value6);
  v("value7", r.value7);
  v("value8", r.value8);
}

template <class V>
void Fields(CPlayerRecord& r, V& v) {
  v("shownComics", r.shownComics);
  v("chapterFiveStarFlags", r.chapterFiveStarFlags);
  v("stageRecords", r.stageRecords);
  v("unlocksShown", r.unlocksShown);
  v("chapterStarCounts", r.chapterStarCounts);
  v("stringVariables", r.stringVariables);
  v("shownTutorials", r.shownTutorials);
  v("numericVariables", r.numericVariables);
  v("name", r.name);
  v("decoratedRooms", r.decoratedRooms);
}

template <class V>
void Fields(ProfileStoreFile& r, V& v) {
  v("namedValues", r.namedValues);
  v("players", r.players);
  v("currentPlayer", r.currentPlayer);
  // Last in the store, while the settings file also puts a version in front of the store. ReadFile
  // compares the two and keeps the front one in partVersion if they differ.
  v("dataVersion", r.dataVersion);
}

template <class V>
void Fields(GameDataFile& r, V& v) {
  // The first three lists come from maps whose keys are dropped by ToFile, so each item has to
  // carry whatever identifies it.
  v("expressions", r.expressions);
  v("pointListSets", r.pointListSets);
  v("pointLists", r.pointLists);
  v("steps", r.steps);
  v("profiles", r.profiles);
}

// --- levelsdata.bin ---

template <class V>
void Fields(CLevelObjectVectors& r, V& v) {
  v("firstTag", r.firstTag);
  v("first", r.first);
  v("secondTag", r.secondTag);
  v("second", r.second);
}

template <class V>
void Fields(CLevelObjectRecord& r, V& v) {
  // Each entry's C++ type sets its encoding: an int32_t or uint32_t goes through WriteInt32BE, a
  // uint8_t is a single raw byte, and floats and bools have writers of their own. Changing a
  // member's type therefore changes the file as surely as moving its line.
  v("valueA", r.valueA);
  v("valueB", r.valueB);
  v("valueC", r.valueC);
  v("surfaceHeight", r.surfaceHeight);
  v("objectId", r.objectId);
  v("broken", r.broken);
  v("flagB", r.flagB);
  v("layer", r.layer);
  v("name", r.name);
  // The tag, the coordinates and the extra value are separate entries, so the JSON names them one
  // by one and the file holds them in just this sequence.
  v("placementTag", r.placementTag);
  v("x", r.x);
  v("y", r.y);
  v("placementExtra", r.placementExtra);
  v("opacity", r.opacity);
  v("angle", r.angle);
  v("scaleTag", r.scaleTag);
  v("scaleX", r.scaleX);
  v("scaleY", r.scaleY);
  v("scaleExtra", r.scaleExtra);
  v("text", r.text);
  v("valueF", r.valueF);
  v("purchaseOffset", r.purchaseOffset);
  v("vectors", r.vectors);
  v("kind", r.kind);
  v("flagC", r.flagC);
}

template <class V>
void Fields(CNamedStringList& r, V& v) {
  v("name", r.name);
  v("strings", r.strings);
}

template <class V>
void Fields(CLevelStringGroup& r, V& v) {
  v("lists", r.lists);
  v("text", r.text);
}

template <class V>
void Fields(CLevelTextEntry& r, V& v) {
  v("key", r.key);
  v("matchKind", r.matchKind);
  v("text", r.text);
}

template <class V>
void Fields(CLevelTextGroup& r, V& v) {
  v("name", r.name);
  v("entries", r.entries);
  v("time", r.time);
}

template <class V>
void Fields(CLevelRecord& r, V& v) {
  v("levelAnimation", r.levelAnimation);
  v("names", r.names);
  v("numbers", r.numbers);
  v("stringGroups", r.stringGroups);
  v("textA", r.textA);
  v("groupName", r.groupName);
  v("valueA", r.valueA);
  v("objects", r.objects);
  v("textGroups", r.textGroups);
  v("gridCorners", r.gridCorners);
  v("valueB", r.valueB);
  v("helperCount", r.helperCount);
  v("gridCodes", r.gridCodes);
  v("flagA", r.flagA);
  v("requiredCount", r.requiredCount);
  v("valueC", r.valueC);
  v("valueD", r.valueD);
  v("valueTarget", r.valueTarget);
  v("priceFloor", r.priceFloor);
  v("stageKey", r.stageKey);
  v("textB", r.textB);
  v("title", r.title);
  v("timeBudget", r.timeBudget);
}

template <class V>
void Fields(CLevelGroupEntry& r, V& v) {
  v("first", r.first);
  v("second", r.second);
  v("name", r.name);
}

template <class V>
void Fields(LevelDataFile& r, V& v) {
  // FileReader walks this outer list itself and builds fault paths from these names, so a fault in
  // the third level is reported under "levels[2]".
  v("levels", r.levels);
  v("groups", r.groups);
  v("testLevel", r.testLevel);
}

// --- libdata.bin ---

template <class V>
void Fields(CClickMask& r, V& v) {
  v("bytes", r.bytes);
  v("rows", r.rows);
  v("originX", r.originX);
  v("originY", r.originY);
  v("rowLength", r.rowLength);
}

template <class V>
void Fields(CLibRecord& r, V& v) {
  v("displayName", r.displayName);
  v("description", r.description);
  v("numbers", r.numbers);
  v("footprintExtent1", r.footprintExtent1);
  v("footprintExtent2", r.footprintExtent2);
  v("valueA", r.valueA);
  v("replaces", r.replaces);
  v("surface", r.surface);
  v("repairingHelper", r.repairingHelper);
  v("flagC", r.flagC);
  v("pixelPrecise", r.pixelPrecise);
  v("walkingSpeed", r.walkingSpeed);
  v("name", r.name);
  v("mask", r.mask);
  v("price", r.price);
  v("repairedPrice", r.repairedPrice);
  v("textD", r.textD);
  v("placementType", r.placementType);
}

template <class V>
void Fields(ObjectLibraryFile& r, V& v) {
  v("records", r.records);
}

// --- Setting ---

template <class V>
void Fields(SettingsFile& r, V& v) {
  // The binary side does not walk this list: SettingBytes and the settings ReadFile spell out the
  // fields, because the last two are optional. A field added here has to be added in both of them
  // as well.
  v("soundVolume", r.soundVolume);
  v("musicVolume", r.musicVolume);
  v("customCursor", r.customCursor);
  v("fullScreen", r.fullScreen);
  // Optional: when it is empty, SettingBytes writes the store's own dataVersion in its place.
  v("partVersion", r.partVersion);
  // Optional too; without it the binary file ends after the first four values, and partVersion is
  // not written even if set.
  v("profiles", r.profiles);
}

// A type with a field list.
template <class R>
concept FieldRecord = requires(R& record, void (*visit)(const char*, int32_t&)) {
  // Only the call's signature is checked; the body is not instantiated, so a visitor that takes
  // int32_t& also passes for records with strings. New lists belong above this point: ordinary
  // lookup sees the overloads declared before it, and argument-dependent lookup adds just those in
  // the record's own namespace.
  Fields(record, visit);
};

}  // namespace tools
