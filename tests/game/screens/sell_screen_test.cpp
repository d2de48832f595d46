// The sell screen on small yards of the real sell field: the sale's ends as
// the flow's commands and "ReplaySellEnabled", the field paused under the
// in-game menu and the pause, leaving the sale through the menu, the
// left button kept across the controls, the first show and the hint
// button's reminder.
#include "game/screens/sell_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/render/particle_object.h"
#include "framework/services/controls/button_control.h"
#include "game/core/flow/hints.h"
#include "game/core/play/grid.h"
#include "game/modes/sell/sell_panel.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace screenstest;
using ::testing::Contains;
using ::testing::IsEmpty;

constexpr char kLayout[] = "yard_sale.sell_screen";
constexpr char kStage[] = "Stage1_3";
// The yard's grid: its top corner and a cell's size.
constexpr float kGridX = 300.0f, kGridY = 100.0f, kCellW = 20.0f, kCellH = 10.0f;

class SellScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    UseSounds({"01 AMBIENT", "18 Hint", "22 Money (new)", "27 sale start"}, 2.0);
    Register(CSellScreen::kScreenName, &CSellScreen::Create);
    for (const char* stub : {"TutorialScreen", "InGameMenuScreen", "PauseScreen"}) UseStub(stub);
    CPlayerRecord& player = GetCurrentPlayer();
    player.GetNumVar(PNV_CHAPTER) = 1.0f;
    player.GetNumVar(PNV_LEVEL) = 3.0f;
    player.GetNumVar(PNV_CHAPTER_PROGRESS) = 1.0f;
    player.GetNumVar(PNV_HINTS) = 3.0f;
    Layout& card = DefineLayout("interface.card_1", false);
    card.Part("fly", 0.0f, 100.0f).Part("rotate", 0.0f, 100.0f).Part("complete", 0.0f, 100.0f);
    card.Part("not_complete", 0.0f, 100.0f);
    for (int phase = 0; phase <= 7; ++phase) card.Part(std::to_string(phase), 0.0f, 100.0f);
    level_.stageKey = kStage;
    DrawYard();
  }

  // The layout: the panel right of x = 600 with the card column's place and
  // the buttons, unless left out.
  Layout& DefineScreen(bool hint = true) {
    Layout& layout = DefineLayout(kLayout);
    layout.Part("_show1", 0.0f, kShowEnd);
    AddSprite(*layout.objects, "panel", 600.0f - CentreX(), -CentreY(), 200, 600);
    DefineAt("yard_sale.card_place");
    AddHost(*layout.objects, CSellPanel::kItemPlace, 300.0f, -40.0f, "yard_sale.card_place");
    AddButton(layout, "yard_sale", "menu", 650.0f, 450.0f);
    AddButton(layout, "yard_sale", "pause", 650.0f, 550.0f);
    if (hint) AddButton(layout, "yard_sale", "hint", 650.0f, 500.0f);
    return layout;
  }
  // Free cells x 1..10, y 1..8; the entry row 9, the road rows 10..12.
  void DrawYard() {
    level_.gridCorners.assign(2, CTaggedPoint{});
    level_.gridCorners[0].point = {kGridX, kGridY};
    level_.gridCorners[1].point = {kGridX + kCellW * CGrid::kSize, kGridY + kCellH * CGrid::kSize};
    level_.gridCodes.assign(CGrid::kSize * CGrid::kSize, CGrid::kBlocked);
    for (int y = 1; y <= 12; ++y) {
      for (int x = y <= 9 ? 1 : 0; x <= (y <= 9 ? 10 : 11); ++x) {
        level_.gridCodes[static_cast<size_t>(y * CGrid::kSize + x)] = y <= 8 ? 0 : y == 9 ? 5 : 4;
      }
    }
  }
  TPoint<float> FeetAt(int x, int y) const {
    return {static_cast<float>(x - y) * kCellW + kGridX,
            static_cast<float>(x + y) * kCellH + kGridY + kCellH};
  }
  static CLibRecord Masked(const std::string& name, int left, int top, int width, int height) {
    CLibRecord record;
    record.name = name;
    record.pixelPrecise = true;
    record.mask.originX = left;
    record.mask.originY = top;
    record.mask.rowLength = width;
    record.mask.rows = height + 1;
    record.mask.bytes.assign(static_cast<size_t>(width * (height + 1)), 0);
    record.footprintExtent1 = record.footprintExtent2 = 1;
    return record;
  }
  // A customer wanting its own good of price 10 at a cell of the yard; the
  // good was found in the chapter's first sort stage.
  void AddCustomerWithGood(const std::string& customer, int cellX, float orderSeconds) {
    const std::string who = "yard_sale." + customer;
    for (const char* pose : {"", "_idle_1a", "_idle_1b", "_walking_a", "_walking_b", "_pat_1a",
                             "_pat_1b", "_negation_1a", "_negation_1b"}) {
      DefineSpriteAt(who + pose, 20, 40);
    }
    CLibRecord person = Masked(who, 0, 0, 20, 40);
    person.walkingSpeed = 2.0f;
    library_.push_back(person);
    const std::string good = "yard_sale.good_" + customer;
    DefineSpriteAt(good, 30, 30);
    CLibRecord goodRecord = Masked(good, 0, 0, 30, 30);
    goodRecord.price = 10.0f;
    library_.push_back(goodRecord);
    CLevelObjectRecord object = LevelObject(good, 2, 0.0f, 0.0f, 10);
    const TPoint<float> at = FeetAt(cellX, 3);
    object.x = at.x;
    object.y = at.y;
    level_.objects.push_back(object);
    GetCurrentPlayer().GetStageRecord("Stage1_1").links.push_back(CStageLinkEntry{false, 1, good});
    CLevelTextGroup order;
    order.name = who;
    order.time = orderSeconds;
    order.entries.push_back(CLevelTextEntry{good, 2, u"a good"});
    level_.textGroups.push_back(order);
  }
  void OpenSell() {
    LoadLibrary(library_);
    LoadLevels({level_});
    Open(CSellScreen::kScreenName, kLayout);
  }
  CSellScreen* Sell() { return ScreenAs<CSellScreen>(CSellScreen::kScreenName); }
  Lines SellCommands() const {
    Lines out;
    for (const std::string& line : Commands()) {
      if (line.find(" SellScreen ") != std::string::npos) out.push_back(line);
    }
    return out;
  }
  // Frames until the sale has ended and the screen has left (at most 200),
  // the cheat delivering what the first active card wants until `sales`
  // goods are sold.
  void PlayToTheEnd(int sales) {
    const CSellGameFieldHolder field = Sell()->GetField();
    for (int i = 0; i < 200 && !field->IsWon() && !field->IsLost(); ++i) {
      if (field->GetSales() < sales) PendCheat(1);
      Frames(1);
    }
    GetCheat()->TakePendingNumber();
    Frames(5);
  }

  CLevelRecord level_;
  std::vector<CLibRecord> library_;
};

TEST_F(SellScreenTest, TheSalesEndIsOneCommandAndTellsTheStatisticsWhetherToOfferAReplay) {
  UseStub("SellStatisticScreen");
  ShowOnFinish("score", "SellStatisticScreen");
  ShowOnFinish("fail_score", "SellStatisticScreen");
  const struct {
    const char* name;
    int customers;       // each with a good and a card of 2 s
    int sales;           // delivered by the cheat
    float sortEarnings;  // the chapter's sort money
    const char* command;
    int replay;
  } cases[] = {
      {"won and poor", 4, 1, 100.0f, "score", 1},
      {"won", 1, 1, 0.0f, "score", 0},
      {"lost", 0, 0, 100.0f, "fail_score", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    level_.objects.clear();
    level_.textGroups.clear();
    library_.clear();
    GetCurrentPlayer().stageRecords = {};
    GetCurrentPlayer().GetStageRecord("Stage1_1").value2 = c.sortEarnings;
    properties->SetInt(CSellScreen::kReplayProperty, 7);
    for (int i = 0; i < c.customers; ++i)
      AddCustomerWithGood("c" + std::to_string(i), 2 + 2 * i, 2.0f);
    DefineScreen();
    ClearLogs();
    OpenSell();
    const CSellGameFieldHolder field = Sell()->GetField();
    PlayToTheEnd(c.sales);
    EXPECT_EQ(field->GetSales(), c.sales);
    EXPECT_EQ(field->IsWon(), std::string(c.command) == "score");
    EXPECT_THAT(SellCommands(),
                ElementsAre(::testing::EndsWith(std::string("SellScreen ") + c.command)));
    EXPECT_EQ(properties->GetInt(CSellScreen::kReplayProperty), c.replay);
    EXPECT_EQ(TopName(), "SellStatisticScreen");
    Manager().DestroyAllScreens();
  }
}

TEST_F(SellScreenTest, TheMenuButtonStopsTheShoppersAtOnceAndTheSaleGoesOnAfterIt) {
  OpenOnFinish("menu", "InGameMenuScreen");
  AddCustomerWithGood("anna", 3, 60.0f);
  DefineScreen();
  OpenSell();
  const CSellGameFieldHolder field = Sell()->GetField();
  Frames(40);  // past the start delay
  ASSERT_TRUE(field->IsActive());
  float time = 0.0f;
  Run("1 mouse 700 470\n2 button down 1\n3 button up 1\n", 4, [&](long n) {
    if (n == 3) {
      EXPECT_FALSE(field->IsActive()) << "stopped by the click";
      time = field->GetLevelTime();
    }
    if (n == 4) {
      EXPECT_EQ(field->GetLevelTime(), time) << "left alone as the menu opens";
      EXPECT_EQ(TopName(), "InGameMenuScreen");
    }
  });
  Frames(10);
  EXPECT_EQ(field->GetLevelTime(), time) << "not updated under the menu";
  CloseStub("InGameMenuScreen");
  // In place: no show again; the stub ends in its second frame and the sale
  // runs in that same frame.
  Run("", 2, [&](long n) {
    if (n == 2) {
      EXPECT_EQ(TopName(), CSellScreen::kScreenName);
      EXPECT_TRUE(field->IsActive());
      EXPECT_GT(field->GetLevelTime(), time);
    }
  });
}

TEST_F(SellScreenTest, AfterThePauseByEscapeTheFieldWaitsOneIdleUpdate) {
  OpenOnFinish("pause", "PauseScreen");
  AddCustomerWithGood("anna", 3, 60.0f);
  DefineScreen();
  OpenSell();
  const CSellGameFieldHolder field = Sell()->GetField();
  Frames(40);
  Run("1 keydown 0x1B\n2 keyup 0x1B\n", 6);
  ASSERT_EQ(TopName(), "PauseScreen");
  EXPECT_FALSE(field->IsActive());
  const float time = field->GetLevelTime();
  CloseStub("PauseScreen");
  // Shown again ("_show"), idle; the first idle update leaves the field
  // alone, the second runs it.
  std::vector<float> times;
  std::vector<bool> active;
  Run("", 10, [&](long) {
    times.push_back(field->GetLevelTime());
    active.push_back(field->IsActive());
  });
  const auto moved = std::find_if(times.begin(), times.end(), [&](float t) { return t != time; });
  ASSERT_NE(moved, times.end());
  const size_t first = static_cast<size_t>(moved - times.begin());
  EXPECT_TRUE(active[first]);
  EXPECT_FALSE(active[first - 1]);
  const Lines parts = PartsOf("sell_screen");
  EXPECT_THAT(parts, Contains(::testing::EndsWith(" _show")));
  EXPECT_EQ(std::count_if(parts.begin(), parts.end(),
                          [](const std::string& p) { return p.ends_with("_show1"); }),
            1)
      << "the first show only";
}

TEST_F(SellScreenTest, LeavingThroughTheMenuLosesTheSaleGivesTheHintsBackAndExits) {
  OpenOnFinish("menu", "InGameMenuScreen");
  AddCustomerWithGood("anna", 3, 60.0f);
  DefineScreen();
  OpenSell();
  const CSellGameFieldHolder field = Sell()->GetField();
  Frames(40);
  Run("1 mouse 700 470\n2 button down 1\n3 button up 1\n", 4);
  ASSERT_EQ(TopName(), "InGameMenuScreen");
  // The sale took its hints on its start; the menu's "yes" to leaving.
  GetCurrentPlayer().GetNumVar(PNV_HINTS) = 0.0f;
  properties->SetInt(CSellScreen::kLeaveProperty, 1);
  CloseStub("InGameMenuScreen");
  ClearLogs();
  Frames(2);
  EXPECT_TRUE(field->IsLost());
  EXPECT_EQ(GetCurrentPlayer().GetNumVar(PNV_HINTS), 3.0f);
  EXPECT_EQ(properties->GetInt(CSellScreen::kLeaveProperty), 0);
  Frames(4);
  EXPECT_THAT(SellCommands(), ElementsAre(At(LastFrame() - 6, 2) + " SellScreen exit"));
}

TEST_F(SellScreenTest, TheLeftButtonsFlagOutlastsTheFrameworksIdleUpdate) {
  AddCustomerWithGood("anna", 3, 60.0f);
  DefineScreen();
  OpenSell();
  Frames(5);
  // A key command of the left button reads and clears its flag; the field's
  // drag finds it as it was in its next update.
  Sell()->AddKeyCommand(GK_LBUTTON, "probe", 0, HGENS::KC_IDLE | HGENS::KC_PLAY_HIDE);
  Run("1 mouse 400 300\n2 button down 1\n", 2);
  EXPECT_THAT(SellCommands(), ElementsAre(::testing::EndsWith("SellScreen probe")));
  EXPECT_TRUE(keyset->IsPressed(GK_LBUTTON));
}

TEST_F(SellScreenTest, TheReminderPutsTheParticleOnTheHintButtonOnlyWithAHint) {
  AddCustomerWithGood("anna", 3, 600.0f);
  for (const bool withHint : {true, false}) {
    GetCurrentPlayer().GetNumVar(PNV_HINTS) = withHint ? 3.0f : 0.0f;
    GetCurrentPlayer().GetNumVar(PNV_BONUS_HINTS) = 0.0f;
    DefineScreen();
    OpenSell();
    // The first reminder comes with the field's first update after the
    // start delay, the next 20 s later.
    auto* hint = dynamic_cast<HGENS::CButtonControl*>(Sell()->GetControl("hint").Get());
    ASSERT_NE(hint, nullptr);
    const int layer = hint->GetVisual()->GetLayer() + kHintParticleLayerOffset;
    size_t effects = 0;
    Run("", 40 + 160 + 5, [&](long) {
      const HGENS::CScene* sceneOf = dynamic_cast<const HGENS::CScene*>(Sell()->GetScene().Get());
      size_t now = 0;
      for (const auto& drawable : sceneOf->GetDrawables()) {
        const TSmartIPtr<HGENS::IParticle, IID_IParticle> particle(drawable);
        now += particle && drawable->GetLayer() == layer ? 1 : 0;
      }
      effects = std::max(effects, now);
    });
    EXPECT_EQ(effects > 0, withHint) << withHint;
    Manager().DestroyAllScreens();
  }
}

TEST_F(SellScreenTest, WithoutAHintButtonTheSaleRunsAndItsHintCommandIsIgnored) {
  AddCustomerWithGood("anna", 3, 2.0f);
  DefineScreen(false);
  OpenSell();
  const CSellGameFieldHolder field = Sell()->GetField();
  PlayToTheEnd(0);
  EXPECT_TRUE(field->IsLost());
  EXPECT_THAT(SellCommands(), Contains(::testing::EndsWith("SellScreen fail_score")));
}

}  // namespace
