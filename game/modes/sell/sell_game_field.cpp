// The sell field's construction, reset and level set-up.
#include "game/modes/sell/sell_game_field.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string_view>
#include <utility>

#include "framework/core/game_properties.h"
#include "framework/core/log.h"
#include "framework/core/truncate.h"
#include "framework/services/audio/game_sound.h"
#include "game/core/actions/generic_actions.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/data/profile_store.h"
#include "game/core/flow/hints.h"
#include "game/core/game_random.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/sell/pers_states.h"
#include "game/modes/sell/put_sell_item_action.h"
#include "game/modes/sell/sell_mouse_states.h"

namespace {

constexpr char kCardPath[] = "interface.card_1";
constexpr char kPlainTable[] = "yard_sale.table_1";
constexpr char kRepairParticle[] = "Particle\\obj_repair.vzp";
constexpr char kSaleStartSound[] = "27 sale start";
constexpr char kAmbientSound[] = "01 AMBIENT";
constexpr char16_t kAmbientSoundWide[] = u"01 AMBIENT";
constexpr char kIdleRecordSuffix[] = "_idle_1a";
constexpr char kSoldObject[] = "_item_sold";
constexpr char kSoldText[] = "_text_2";
constexpr char kSoldShadowText[] = "_text_2_s";
// The first sell level keeps its first order back for the lesson.
constexpr char kLessonStage[] = "Stage1_2";
// Cards beyond this many let the first order be dealt later.
constexpr int kLessonDealtBefore = 4;

// Cell codes of the grid: Place writes 1 for a table and kCodeGood for a good, while SendToYard
// and SendToRoad look for room on the others.
constexpr int32_t kCodeTable = 1;
constexpr int32_t kCodeGood = CPers::kCodePlace;
constexpr int32_t kCodeEntry = 5;
constexpr int32_t kCodeFree = 0;
// A level object whose layer lies further than this from its y gets its y.
constexpr float kLayerTolerance = 100.0f;
constexpr float kBrokenWait = 2000.0f;  // ms
constexpr float kBrokenFadeIn = 1500.0f;
constexpr float kRepairSeconds = 1.5f;
constexpr int kAmbientRepeats = 999;

// The passer-by a stage pairs with one of its customers.
struct CCompanionRule {
  const char* companion;
  const char* owner;
  bool dog;
};

// The rule of a stage; null when the stage has none.
const CCompanionRule* CompanionRuleOf(const std::string& stageKey) {
  // The rules are static so that the returned pointer stays valid. The last one uses the same name
  // for both sides; that works because the companion is sought among the passers-by and the owner
  // among the customers.
  static const CCompanionRule kWoman{"Characters_14.62_w", "Characters_14.60_m", false};
  static const CCompanionRule kDog{"Characters_4.9_dog", "Characters_4.9", true};
  static const CCompanionRule kFriend{"Characters_5.21_m", "Characters_5.21_m", false};
  if (stageKey == "Stage1_2") return &kWoman;
  if (stageKey == "Stage2_2" || stageKey == "Stage5_3") return &kDog;
  if (stageKey == "Stage7_3") return &kFriend;
  return nullptr;
}

// A stage link's name and an object's name are compared from the second
// character after the first '.'; a name without one from its second
// character. Past the end the rest is empty.
std::string_view CompareTail(std::string_view name) {
  const size_t dot = name.find('.');
  // "a.xlamp" and "b.ylamp" both give "lamp", and "lamp" without a dot gives "amp". The size test
  // keeps substr from throwing on a name that is too short; two such names compare as equal.
  const size_t start = dot == std::string_view::npos ? 1 : dot + 2;
  return start < name.size() ? name.substr(start) : std::string_view();
}

// `first` with `next` as its follow-up.
CActionHolder Then(const CActionHolder& first, const CActionHolder& next) {
  first->AddFollowUp(next);
  return first;
}

// Whether a character is sent on: one without a state is first put on a
// cell of the first of the codes that has room for it; an idle one, or one
// in the other walk, goes as it stands; any other is left alone.
bool TakeOver(CPers& pers, std::initializer_list<int32_t> codes, int otherWalk) {
  const int state = pers.GetStateId();
  if (state == PersStateNone) {
    // The codes are tried in the caller's order of preference, and the first with room ends the
    // search. Finding room on none of them still returns true.
    for (const int32_t code : codes) {
      if (pers.PlaceAtRandomCell(code)) break;
    }
    return true;
  }
  return state == PersStateIdle || state == otherWalk;
}

template <class List>
typename List::value_type FirstNamed(const List& list, const std::string& name) {
  for (const auto& object : list) {
    if (object && object->GetName() == name) return object;
  }
  return {};
}

}  // namespace

// --- construction and reset ---

CSellGameField::CSellGameField() {
  SetMouseState(CMouseStateHolder(new CSellMouseIdleState()));
  // Adds up value2 over the stages of the chapter reached so far; a progress below 1 leaves the
  // loop without a pass.
  for (int stage = ChapterStages(); stage >= 1; --stage) {
    m_chapterSortEarnings += GetCurrentPlayer().GetStageRecord(ChapterStageKey(stage)).value2;
  }
}

CSellGameField::~CSellGameField() = default;

int CSellGameField::ChapterStages() {
  const int stages = ZQ::TruncateToInt(GetCurrentPlayer().GetNumVar(PNV_CHAPTER_PROGRESS));
  return std::min(stages, kMostChapterStages);
}

std::string CSellGameField::ChapterStageKey(int stage) {
  // The chapter as a text stream writes a float: 3.0 gives "3".
  std::ostringstream key;
  key << "Stage" << GetCurrentPlayer().GetNumVar(PNV_CHAPTER) << "_" << stage;
  return key.str();
}

void CSellGameField::CreatePanel(const ZQ::IAnimationPtr& layout) {
  m_panel = CSellPanelHolder(new CSellPanel(m_scene, layout));
}

// The level set-up only appends to these lists, so objects of the former level would stay among
// the new ones if they were not cleared.
void CSellGameField::OnReset() {
  m_items.clear();
  m_tables.clear();
  m_cards.clear();
  m_customers.clear();
  m_passersBy.clear();
}

void CSellGameField::Reset() {
  CBaseGameField::Reset();
  m_earnings = 0.0f;
  m_sales = 0;
  m_shoppersLost = 0;
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::CGameProperties::GetInstance();
  properties->SetInt(kShoppersLostProperty, 0);
  SetMouseState(CMouseStateHolder(new CSellMouseIdleState()));
  m_startDelay = kStartDelay;
  m_tutorialGap = 0.0f;
  m_noSaleTimer = kReminderInterval;
  m_timeSinceHandOver = 0.0f;

  const ZQ::THolder<ZQ::HGENS::CGameSound> sound = ZQ::HGENS::CGameSound::GetInstance();
  // Stopped first, so that a restart does not lay a second ambient loop over a running one.
  sound->Stop(kAmbientSound);
  sound->Play(kAmbientSound, kAmbientRepeats, 0.0f, 0.0f, 0.0f,
              ZQ::TruncateToInt(GetCurrentPlayer().GetNumVar(PNV_AMBIENT_VOLUME)));
  properties->Value(kAmbientSoundProperty) = kAmbientSoundWide;
}

// --- the level ---

bool CSellGameField::InitLevel(const std::string& stageKey) {
  // This has to come before the assignments below, while m_stageKey and m_level still belong to
  // the former level.
  SaveHintCounters();
  Reset();
  // The steps from here on depend on their order. The key comes first because the log lines,
  // ShuffleCards and CompanionRuleOf use it; the grid must exist before Place fills cells; goods
  // and passers-by must be there before CreateOrders checks which orders can be met; and the
  // customers it makes are needed by the last two steps.
  m_stageKey = stageKey;
  // Kept as a pointer, and the cards keep pointers to its orders, so the record must stay in place
  // while the level runs.
  m_level = &GetLevelData().GetLevel(stageKey);
  CreateLevelAnimation(*m_level);
  m_grid = CGridHolder(new CGrid(*m_level));
  CreateTables();
  CreateShoppers();
  CreateOrders();
  UpdateSoldText();
  m_levelTime = 0.0f;
  CreateScriptedCharacters();
  CreateTutorials();
  return true;
}

void CSellGameField::CreateLevelAnimation(const CLevelRecord& level) {
  if (m_levelAnimation) m_levelAnimation->Destroy();
  m_levelAnimation = m_scene ? m_scene->CreateAnimation(level.levelAnimation) : ZQ::IAnimationPtr();
  if (!m_levelAnimation) return;
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::CGameProperties::GetInstance();
  m_levelAnimation->SetPositionXY(static_cast<float>(properties->ScreenWidth) * 0.5f,
                                  static_cast<float>(properties->ScreenHeight) * 0.5f);
}

void CSellGameField::LogMissingRecord(const std::string& name) const {
  ZQ::HGENS::Log("Sell level \"%s\": no library record for \"%s\"", m_stageKey.c_str(),
                 name.c_str());
}

bool CSellGameField::HasCharacterRecord(const std::string& name) const {
  const CObjectLibrary& library = GetObjectLibrary();
  // Either record will do: "Characters_4.9" also passes if only "Characters_4.9_idle_1a" is in the
  // library.
  if (library.Find(name) || library.Find(name + kIdleRecordSuffix)) return true;
  LogMissingRecord(name);
  return false;
}

void CSellGameField::CreateTables() {
  StartAction(Then(CWaitAction::Create(0.0f), CPlaySoundAction::Create(kSaleStartSound)));
  for (const CLevelObjectRecord& object : m_level->objects) {
    // Without a record an object has no footprint and is never hit.
    const CLibRecord* record = GetObjectLibrary().Find(object.name);
    if (!record) {
      LogMissingRecord(object.name);
      continue;
    }
    // Tables are placed as the level lists them; other kinds go through CreateItem, which drops
    // what the player's stage records do not link.
    if (object.kind != MatchTable) {
      CreateItem(object);
      continue;
    }
    const CSellStuffHolder table(new CSellStuff(object, m_scene));
    m_tables.push_back(table);
    const ZQ::TPoint<int> footprint = table->GetFootprint();
    PlaceTable(table, ZQ::TPoint<float>(object.x, object.y), footprint.x, footprint.y);
  }
}

const CStageLinkEntry* CSellGameField::GetStageLink(const CPlayerStageRecord& record,
                                                    const std::string& objectName) {
  const std::string_view wanted = CompareTail(objectName);
  // The first matching link wins. The pointer leads into the record's own list, so it holds only
  // as long as that list is unchanged.
  for (const CStageLinkEntry& link : record.links) {
    if (CompareTail(link.name) == wanted) return &link;
  }
  return nullptr;
}

void CSellGameField::CreateItem(const CLevelObjectRecord& object) {
  const CStageLinkEntry* link = nullptr;
  // Searches from the latest stage down and stops at the first hit, so the latest stage decides
  // whether the good counts as repaired. An object linked by no stage stays off the field.
  for (int stage = ChapterStages(); stage >= 1 && !link; --stage) {
    link = GetStageLink(GetCurrentPlayer().GetStageRecord(ChapterStageKey(stage)), object.name);
  }
  if (!link) return;
  // Copies: the price lookup may add a record to the library.
  const bool repaired = link->flag;
  const std::string linkName = link->name;
  const CSellItemHolder item(new CSellItem(object, m_scene, repaired));
  m_items.push_back(item);
  const ZQ::TPoint<int> footprint = item->GetFootprint();
  PlaceItem(item, ZQ::TPoint<float>(object.x, object.y), footprint.x, footprint.y);
  // The price is the found thing's, by the link's name.
  const CLibRecord& priced = GetObjectLibrary().FindOrCreate(linkName);
  item->SetPrice(repaired ? priced.repairedPrice : priced.price);
}

void CSellGameField::PlaceTable(const CSellStuffHolder& table, const ZQ::TPoint<float>& point,
                                int xExtent, int yExtent) {
  Place(table, point, xExtent, yExtent, kCodeTable);
}

void CSellGameField::PlaceItem(const CSellStuffHolder& item, const ZQ::TPoint<float>& point,
                               int xExtent, int yExtent) {
  Place(item, point, xExtent, yExtent, kCodeGood);
}

void CSellGameField::Place(const CSellStuffHolder& object, const ZQ::TPoint<float>& point,
                           int xExtent, int yExtent, int32_t code) {
  object->SetPositionField(point);
  object->SetPosition(point);
  CGrid::CCell cell;
  m_grid->ScreenToCell(point, cell);
  // Moves from the centre cell to the corner of the footprint by integer halves: at cell 10 an
  // extent of 3 starts at 9, one of 4 at 8. The object keeps this corner, not the cell under its
  // point.
  cell.x -= xExtent / 2;
  cell.y -= yExtent / 2;
  object->SetCell(cell);
  // The cells are filled before the animation test, so an object without an animation still takes
  // up its place.
  m_grid->FillRect(cell, xExtent, yExtent, code);

  const ZQ::IAnimationPtr& animation = object->GetAnimation();
  if (!animation) return;
  // With y 620 a layer of 500 is 120 away and becomes 620, while one of 550 is kept.
  if (std::fabs(static_cast<float>(animation->GetLayer()) - point.y) > kLayerTolerance) {
    animation->SetLayer(ZQ::TruncateToInt(point.y));
  }
  const CLevelObjectRecord* description = object->GetDescription();
  if (description && description->broken) {
    // It fades in while the repair sparkles play.
    animation->SetOpacity(0.0f);
    // Both chains wait the same 2000 ms, so the fade and the sparkles start together, and each is
    // given 1.5 seconds. The sparkles lie one layer above the object so that they show over it.
    StartAction(Then(CWaitAction::Create(kBrokenWait),
                     CFadeAnimationAction::Create(animation, kBrokenFadeIn, false, false)));
    StartAction(
        Then(CWaitAction::Create(kBrokenWait),
             CTempParticleAction::Create(kRepairParticle, animation->GetPosition(),
                                         animation->GetLayer() + 1, m_scene, kRepairSeconds)));
  } else if (object->GetName() != kPlainTable) {
    // Other objects are hidden here and handed to the put action; a plain table that is not broken
    // matches neither branch and is left as created.
    animation->SetVisible(false);
    StartAction(Then(CWaitAction::Create(0.0f), CPutSellItemAction::Create(object, m_scene)));
  }
}

void CSellGameField::CreateShoppers() {
  for (const std::string& name : m_level->names) {
    if (!HasCharacterRecord(name)) continue;
    m_passersBy.push_back(CPersHolder(new CPers(name, CPers::kKindPasserBy, m_scene, m_grid)));
  }
}

CSellStuffHolder CSellGameField::FindOrderTarget(const CLevelTextEntry& entry) const {
  // An unknown match kind gives an empty holder, which makes IsOrderAvailable turn the order down.
  switch (entry.matchKind) {
    case MatchTable: return FirstNamed(m_tables, entry.key);
    case MatchGood: return FirstNamed(m_items, entry.key);
    case MatchPasserBy: return FirstNamed(m_passersBy, entry.key);
    case MatchCustomer: return FirstNamed(m_customers, entry.key);
    default: return {};
  }
}

bool CSellGameField::IsOrderAvailable(const std::vector<CLevelTextEntry>& entries) const {
  for (const CLevelTextEntry& entry : entries) {
    if (!FindOrderTarget(entry)) return false;
  }
  return true;
}

CPersHolder CSellGameField::FindCustomer(const std::string& name) const {
  return FirstNamed(m_customers, name);
}

CPersHolder CSellGameField::FindPasserBy(const std::string& name) const {
  return FirstNamed(m_passersBy, name);
}

void CSellGameField::CreateOrders() {
  // The loop has to bind by reference: the card stores the address of the order, and a copy would
  // be gone after the pass.
  for (const CLevelTextGroup& order : m_level->textGroups) {
    // An order wanting what is not on the field is left out silently; one
    // whose customer could never be hit, or whose card would never run,
    // is a fault of the data.
    if (!IsOrderAvailable(order.entries)) continue;
    if (!HasCharacterRecord(order.name)) continue;
    if (!std::isfinite(order.time) || order.time <= 0.0f) {
      ZQ::HGENS::Log("Sell level \"%s\": order \"%s\" has no time", m_stageKey.c_str(),
                     order.name.c_str());
      continue;
    }
    m_cards.push_back(CSellCard::Create(kCardPath, m_scene, order));
  }
  // Shuffled before the customers are made, so that m_customers[i] belongs to m_cards[i].
  // CreateScriptedCharacters builds on this: the customers it sends to the yard are those of the
  // first cards.
  ShuffleCards();
  for (const CSellCardHolder& card : m_cards) {
    m_customers.push_back(
        CPersHolder(new CPers(card->GetOrder().name, CPers::kKindCustomer, m_scene, m_grid)));
  }
  for (const CSellCardHolder& card : m_cards) {
    for (const CLevelTextEntry& entry : card->GetOrder().entries) {
      if (entry.matchKind != MatchTable && entry.matchKind != MatchGood) continue;
      const CSellStuffHolder target = FindOrderTarget(entry);
      // Several orders can want the same object; the test keeps its sparkles from being started
      // twice.
      if (target && target->GetSparkles().empty()) target->StartSparkles();
    }
  }
}

void CSellGameField::ShuffleCards() {
  if (m_stageKey != kLessonStage) {
    RandomShuffle(m_cards.begin(), m_cards.end());
    return;
  }
  if (m_cards.empty()) return;
  // The first order stays out of this shuffle and is then swapped by itself: with 7 cards
  // RandomBelow(3) gives 0 to 2, so it lands at index 4 to 6, behind the first four. With four
  // cards or fewer it stays at the front.
  RandomShuffle(m_cards.begin() + 1, m_cards.end());
  const int count = static_cast<int>(m_cards.size());
  if (count > kLessonDealtBefore) {
    const int later = kLessonDealtBefore + RandomBelow(count - kLessonDealtBefore);
    std::swap(m_cards[0], m_cards[static_cast<size_t>(later)]);
  }
}

void CSellGameField::SendToYard(const CPersHolder& character) {
  // Entry cells are preferred for a character that has no state yet. One in the road walk is
  // turned to the yard, while one already in the yard walk keeps its state.
  if (TakeOver(*character, {kCodeEntry, CPers::kCodeRoad, kCodeFree}, PersStateRoad)) {
    character->SetState(CPers::CStateHolder(new CPersYardState()));
  }
}

void CSellGameField::SendToRoad(const CPersHolder& character) {
  // The mirror of SendToYard: road cells come first, and here the yard walk is the one that may be
  // broken off.
  if (TakeOver(*character, {CPers::kCodeRoad, kCodeEntry, kCodeFree}, PersStateYard)) {
    character->SetState(CPers::CStateHolder(new CPersRoadState()));
  }
}

void CSellGameField::CreateScriptedCharacters() {
  for (size_t i = 0; i < m_customers.size(); ++i) {
    if (i < static_cast<size_t>(kYardCustomers)) {
      SendToYard(m_customers[i]);
    } else {
      SendToRoad(m_customers[i]);
    }
  }
  const CCompanionRule* rule = CompanionRuleOf(m_stageKey);
  for (const CPersHolder& passerBy : m_passersBy) {
    if (rule && AttachCompanion(passerBy, rule->owner, rule->companion, rule->dog)) continue;
    SendToRoad(passerBy);
  }
}

bool CSellGameField::AttachCompanion(const CPersHolder& passerBy, const std::string& ownerName,
                                     const std::string& companionName, bool dog) {
  if (passerBy->GetName() != companionName) return false;
  if (const CPersHolder owner = FindCustomer(ownerName)) {
    // SendToYard runs first even for a dog, because it looks for a cell for a character without a
    // state; the dog state then replaces the yard walk.
    SendToYard(passerBy);
    if (dog) passerBy->SetState(CPers::CStateHolder(new CPersDogState(owner)));
  } else {
    // Without its owner it walks off at once.
    SendToRoad(passerBy);
    passerBy->SetState(CPers::CStateHolder(new CPersExitState()));
  }
  return true;
}

void CSellGameField::CreateTutorials() {
  using namespace selltutorial;
  if (IsNewTutorial(kWelcome)) {
    m_tutorialHelpers.push_back(CTutorialHelperHolder(new CSellWelcomeTutorialHelper(this)));
  }
  if (IsNewTutorial(kCards)) {
    m_tutorialHelpers.push_back(CTutorialHelperHolder(new CSellCardsTutorialHelper(this)));
  }
  if (IsNewTutorial(kTime)) {
    m_tutorialHelpers.push_back(CTutorialHelperHolder(new CSellTimeTutorialHelper(this)));
  }
  if (IsNewTutorial(kHint)) {
    m_tutorialHelpers.push_back(CTutorialHelperHolder(new CSellHintTutorialHelper(this)));
  }
  if (IsNewTutorial(kTwoStep)) {
    // The first card with at least two items gets the helper and the search ends, so at most one
    // is made. Without such a card there is none.
    for (const CSellCardHolder& card : m_cards) {
      if (card->GetOrder().entries.size() <= 1) continue;
      m_tutorialHelpers.push_back(
          CTutorialHelperHolder(new CSellTwoStepTutorialHelper(this, card)));
      break;
    }
  }
  // The tests run left to right, so front() is reached only for lists that are not empty.
  if (IsNewTutorial(kDragAndDrop) && m_stageKey == kLessonStage && !m_cards.empty() &&
      !m_cards.front()->GetOrder().entries.empty()) {
    const CSellCardHolder& first = m_cards.front();
    const CLevelTextGroup& order = first->GetOrder();
    // The good is looked up among m_items only, so the lesson gets an empty holder when the first
    // entry names something else.
    m_dndTutorial = CDndTutorialHolder(new CDndTutorial(
        this, first, FindCustomer(order.name), FirstNamed(m_items, order.entries.front().key)));
  }
}

void CSellGameField::UpdateSoldText() {
  const ZQ::IAnimationPtr panel = m_panel ? m_panel->GetAnimation() : ZQ::IAnimationPtr();
  // Counts the goods now in m_items. The text and its shadow are separate objects and need the
  // same value, or the shadow would show another number.
  const std::u16string count = FloatToText(static_cast<float>(m_items.size()));
  SetChildText(kSoldObject, panel, count, 0, kSoldText);
  SetChildText(kSoldObject, panel, count, 0, kSoldShadowText);
}
