/*
 * Shows how a sale went, throws coins if it earned money, and pays the earnings to the player when
 * they move on. Setup reads the stage record the sale left behind and fills the texts and counters
 * from it. The button leads straight to "next" after a good sale; after a poor one it opens a
 * question first. The question's answer is only stored as two flags, which the next completed idle
 * update turns into a replay or into payment and "next". Coins fly on through show, idle and hide,
 * since all three updates drive them.
 */
#include "game/screens/sell_statistic_screen.h"

#include "framework/core/accessors.h"
#include "framework/core/animation/scene.h"
#include "framework/core/game_properties.h"
#include "framework/core/truncate.h"
#include "framework/services/accessors.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/game_manager.h"
#include "game/core/actions/arrival_delegate.h"
#include "game/core/data/level_data.h"
#include "game/core/game_random.h"
#include "game/core/play/fly_motion.h"
#include "game/core/profiles.h"
#include "game/core/time_value_statistic.h"
#include "game/modes/sort/sort_stage_statistic.h"
#include "game/screens/screen_helpers.h"

namespace {

using ZQ::HGENS::KC_FLOW_EXIT;
using ZQ::HGENS::KC_IDLE;
using ZQ::HGENS::KC_PLAY_HIDE;
using CCounter = ZQ::THolder<ZQ::CValueStatistic>;

constexpr const char* kContinueItem = "continue";
// The button hides the screen but does not bring it back: a question may
// open over it first.
constexpr int kButtonFlags = KC_IDLE | KC_PLAY_HIDE;
constexpr const char* kYes = "yes";
constexpr const char* kThemeTexts[] = {"_text_theme", "_text_themes"};
constexpr const char* kMessageTexts[] = {"_text_message", "_text_messages"};
constexpr const char16_t* kNoMessage = u" ";
constexpr int kFromZero = 0;
constexpr bool kNotFinishing = false;
constexpr int kEndless = -1;

// Each coin's delay, flight time and fall come from (40 + r) / 100 of their
// largest value, r in 0 .. 60; its angle is 0 .. 6 whole radians.
constexpr int kCoinRandomBase = 40;
constexpr int kCoinRandomValues = 61;
constexpr float kCoinPercent = 100.0f;
constexpr float kLongestDelay = 2000.0f;   // ms
constexpr float kLongestFlight = 1500.0f;  // ms
constexpr float kStrongestFall = 0.0013f;  // px per ms squared, downwards
constexpr int kCoinAngles = 7;

// For a largest value of 2000, r = 0 gives 40 * 2000 / 100 = 800 and r = 60 gives the full 2000.
// No share is ever zero, so each flight has a real length.
float CoinShare(float largest) {
  return static_cast<float>(kCoinRandomBase + RandomBelow(kCoinRandomValues)) * largest /
         kCoinPercent;
}

// The sale's results, written by the sell field into the stage record of
// the level last played.
CPlayerStageRecord& SaleRecord() {
  CPlayerRecord& player = GetCurrentPlayer();
  return player.GetStageRecord(player.GetStrVar(PSV_LAST_STAGE));
}

// The money the chapter's sort stages earned, from the last stage played
// down to the first (at most CSortStageStatistic::kMaxStages of them).
float ChapterSortMoney() {
  // A chapter with no stages counted skips the loop and gives 0.
  const ZQ::THolder<CSortStageStatistic> chapter = CSortStageStatistic::CreateForCurrentPlayer();
  float money = 0.0f;
  for (int stage = chapter->GetStageCount(); stage >= 1; --stage) money += chapter->GetMoney(stage);
  return money;
}

}  // namespace

ZQ::THolder<ZQ::IScreen> CSellStatisticScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CSellStatisticScreen());
}

CSellStatisticScreen::~CSellStatisticScreen() = default;

void CSellStatisticScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  PlayScreenSound(kWinSound);
  CreateControls();
  const std::u16string title =
      GetLevelData().GetLevel(GetCurrentPlayer().GetStrVar(PSV_LAST_STAGE)).title;
  for (const char* object : kThemeTexts) SetPanelText(object, title);
  // The sell screen sets this property to 1 for a poor win, so 0 means a good sale. It is only
  // read here; OnCommand needs it later and resets it.
  const bool goodSale = ZQ::HGENS::GetGameProperties()->GetInt(kReplayProperty) == 0;
  const std::u16string message = goodSale ? PickMessage(kMessagePrefix) : kNoMessage;
  for (const char* object : kMessageTexts) SetPanelText(object, message);
  // A sale that earned nothing gets no coins.
  if (SaleRecord().value2 != 0.0f) StartMoneyFly();
  FillStatistics();
}

void CSellStatisticScreen::CreateControls() {
  AddMenuItem(kContinueItem, kButtonCommand, false, kButtonFlags);
}

void CSellStatisticScreen::FillStatistics() {
  const CPlayerStageRecord& sale = SaleRecord();
  const float earnings = sale.value2;
  const int earned = ZQ::TruncateToInt(earnings);
  const float money = GetCurrentPlayer().GetNumVar(PNV_MONEY);
  // Comes from a game property, unlike the other results, which are in the stage record.
  const int lost = ZQ::HGENS::GetGameProperties()->GetInt(kShoppersLostProperty);

  AddStatistic(kFromZero, CCounter(new CTimeValueStatistic()), "1_level_time",
               ZQ::TruncateToInt(sale.value4), u"%02d:%02d");
  AddStatistic(kFromZero, CCounter(new ZQ::CValueStatistic()), "2_items_sold", sale.value3, u"%d");
  AddStatistic(kFromZero, CCounter(new ZQ::CValueStatistic()), "3_items_price", earned, u"$%d");
  // Starts from the earned sum instead of zero, so the counter runs between what the sale brought
  // in and what the sort stages made.
  AddStatistic(earned, CCounter(new ZQ::CValueStatistic()), "4_possible_cash",
               ZQ::TruncateToInt(ChapterSortMoney()), u"$%d");
  // The earnings are not in the player's money until AddEarnings runs, so they are added here for
  // display. The sum is cut once, at the end: 10.6 + 5.6 shows 16, where cutting each part first
  // would show 15.
  AddStatistic(kFromZero, CCounter(new ZQ::CValueStatistic()), "5_total_money",
               ZQ::TruncateToInt(earnings + money), u"$%d");
  AddStatistic(kShoppersStart, CCounter(new ZQ::CValueStatistic()), "6_shoppers_lost", lost, u"%d");
  ShowPanel();
}

void CSellStatisticScreen::StartMoneyFly() {
  if (!m_scene) return;
  const ZQ::TPoint<float> start(kCoinStartX, kCoinStartY);
  // The offsets count from the layout's position; without a layout they serve as the end point
  // themselves.
  ZQ::TPoint<float> end(kCoinEndDx, kCoinEndDy);
  if (m_layout) {
    end.x += m_layout->GetPosition().x;
    end.y += m_layout->GetPosition().y;
  }
  for (int i = 0; i < kCoinCount; ++i) {
    // Missing from the resources: no coins (the registry logs the name).
    const ZQ::IAnimationPtr coin = m_scene->CreateAnimation(kCoinAnimation);
    if (!coin) return;
    coin->SetPosition(start);
    coin->SetLayer(kCoinLayer);
    coin->Play(kCoinPart, kEndless, kNotFinishing);
    coin->SetAngle(static_cast<float>(RandomBelow(kCoinAngles)));
    // Delay and flight are drawn separately for each coin, which spreads the landings from 800 +
    // 600 = 1400 ms to 2000 + 1500 = 3500 ms.
    const float delay = CoinShare(kLongestDelay);
    const float flight = CoinShare(kLongestFlight);

    const CFlyObjectHolder fly = CFlyObject::Create();
    fly->AddAnimation(coin.ToHolder());
    // SetFreeFallMotion is given no flight time as an argument, so the duration is set on the
    // object before that call.
    fly->SetDuration(flight);
    fly->SetStartDelay(delay);
    // Thrown so that it falls onto the end point when the flight ends.
    SetFreeFallMotion(*fly, start, end, ZQ::TPoint<float>(0.0f, CoinShare(kStrongestFall)));
    // Each landing is reported to OnCoinArrived, which removes the picture that would otherwise
    // loop on at the end point.
    ZQ::AddDelegate(fly->GetArrivalEvent(),
                    MakeArrivalDelegate(this, &CSellStatisticScreen::OnCoinArrived));
    m_coins.AddFlyObject(fly);
  }
}

void CSellStatisticScreen::OnCoinArrived(CFlyObjectHolder coin) {
  // An empty holder skips the removal, but the sound below is still played.
  if (coin) {
    if (const ZQ::IAnimationPtr animation = coin->GetAnimation()) animation->Destroy();
  }
  ZQ::HGENS::CGameSound::GetInstance()->Play(kCoinSound, 1, 0.0f, kCoinSoundGap, 0.0f, -1);
}

bool CSellStatisticScreen::UpdateShow(const float& dt) {
  m_coins.Update(dt);
  return CBaseStatistic::UpdateShow(dt);
}

bool CSellStatisticScreen::UpdateHide(const float& dt) {
  m_coins.Update(dt);
  return CBaseStatistic::UpdateHide(dt);
}

bool CSellStatisticScreen::UpdateIdle(const float& dt) {
  m_coins.Update(dt);
  // When the base returns false the flags are left alone, so an answer waits for a later update.
  if (!CBaseStatistic::UpdateIdle(dt)) return false;
  if (m_answered) {
    // Both flags are cleared before the exit, so one answer gives one command.
    m_answered = false;
    if (m_replay) {
      m_replay = false;
      // No earnings are added on this path: the sale is to be played again, and paying here would
      // count it as well as the new one.
      ExitWithCommand(kReplayCommand, KC_FLOW_EXIT);
    } else {
      AddEarnings();
      ExitWithCommand(kNextCommand, KC_FLOW_EXIT);
    }
  }
  return true;
}

void CSellStatisticScreen::OnCommand(const std::string& command) {
  if (command != kButtonCommand) return;
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  if (properties->GetInt(kReplayProperty) == 1) {
    // Reset before asking, so the question comes up once for a poor sale.
    properties->SetInt(kReplayProperty, 0);
    // If the question could not be opened, the code goes on as after a good sale, and the player
    // is not stuck on this screen.
    if (AskReplay()) return;
  }
  // The flow hears "next" once, with the screen to show again on return.
  AddEarnings();
  m_pendingCommand = m_exitCommand = kNextCommand;
  m_showAgain = true;
}

bool CSellStatisticScreen::AskReplay() {
  const ZQ::THolder<ZQ::IGameManager> manager = ZQ::HGENS::GetGameManager();
  manager->CreateScreenInScene(kQuestionScreen, kQuestionLayout, m_scene, nullptr);
  const ZQ::THolder<ZQ::IScreen> question = manager->GetTopScreen();
  // If this screen is still on top, no question was opened. Binding to the closed event would then
  // make this screen answer its own closing.
  if (!question || question.Get() == static_cast<ZQ::IScreen*>(this)) return false;
  ZQ::AddDelegate(question->GetClosedEvent(),
                  ZQ::CreateDelegate(this, &CSellStatisticScreen::OnConfirmClosed));
  return true;
}

// Stores the answer and leaves the exit to UpdateIdle. A missing question gives an empty answer,
// which counts as a refusal: the earnings are paid and the flow goes on.
void CSellStatisticScreen::OnConfirmClosed(ZQ::THolder<ZQ::IScreen> question) {
  const std::string answer = question ? question->GetExitCommand() : std::string();
  const ZQ::THolder<ZQ::IGameManager> manager = ZQ::HGENS::GetGameManager();
  // An answer of "back" may have closed it already.
  if (manager->GetScreen(kQuestionScreen)) manager->DestroyScreen(kQuestionScreen);
  m_answered = true;
  m_replay = answer == kYes;
}

// Adds in place, so a second call would pay twice: 100 with earnings of 40 becomes 140, then 180.
// OnCommand returns before its own call when a question opens, which leaves the payment to
// UpdateIdle.
void CSellStatisticScreen::AddEarnings() {
  GetCurrentPlayer().GetNumVar(PNV_MONEY) += SaleRecord().value2;
}
