// The decoration goal and completion cards over an opener: the texts handed
// over in game properties, the completion label, the goal card's one-time
// show part, "continue" and a card without its card object or layout.
#include "game/screens/decor_cards.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/animation/object_animation.h"
#include "game/core/utilities.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace screenstest;
using ::testing::IsEmpty;

// Both card screens are opened over this one layout, so differences between them come from the
// screens and not from their data.
constexpr char kCardLayout[] = "game_menu.windows_decor_goal_card";
// The pointer rests at (400, 470), inside the "continue" button whose corner is at (350, 450). It
// moves there in frame 1, and the press waits until frame 7 so that a show part is over by then.
constexpr char kContinueClick[] = "1 mouse 400 470\n7 button down 1\n8 button up 1\n";

class DecorCardsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UseStub("Opener");
    UseStub("WarningScreen");
    Register("DecorGoalScreen", &CDecorGoalScreen::Create);
    Register("DecorCompleteScreen", &CDecorCompleteScreen::Create);
    // The card's layout: object 0 hosts the card with its four texts.
    Layout& layout = DefineLayout(kCardLayout);
    THolder<HGENS::CAnimationData> card = DefineAt("game_menu.card");
    for (const char* text : {"_text_goal", "_text_room", "_text_room2", "_text_complete"}) {
      AddText(*card, text);
    }
    // Added before the button so that it becomes object 0, the index CardText reads.
    AddHost(*layout.objects, "_card", 0.0f, 0.0f, "game_menu.card");
    AddButton(layout, "game_menu", "continue", 350.0f, 450.0f);
    // The opener lies below each card, so a closed card is recognised by "Opener" being on top
    // again.
    Open("Opener", "");
  }
  // A text of the card of the open screen.
  std::string CardText(const std::string& screen, const std::string& object) {
    // Gives "(no card)" when the screen, its animation or a host at object 0 is missing. A host
    // whose visual lacks the text gives "(none)" instead, through TextOf.
    const THolder<IScreen> s = Screen(screen);
    if (!s || !s->GetAnimation()) return "(no card)";
    const TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> host(
        s->GetAnimation()->GetObject(0));
    return host ? TextOf(host->GetSubstAnimation(0), object) : "(no card)";
  }
  // To be called before the card is opened, as the card takes its texts while opening.
  void SetTexts(const std::u16string& goal, const std::u16string& room) {
    properties->Value(CDecorGoalScreen::kGoalTextProperty) = goal;
    properties->Value(CDecorGoalScreen::kRoomNameProperty) = room;
  }
};

TEST_F(DecorCardsTest, BothCardsShowTheHandedTextsAndOnlyTheGoalCardBlanksItsLabel) {
  const struct {
    const char* screen;
    const char* complete;  // "IsGoalComplete"; null: never set
    bool blanked;
  } cases[] = {
      {"DecorGoalScreen", "1", false},     {"DecorGoalScreen", "0", true},
      {"DecorGoalScreen", nullptr, true},  {"DecorGoalScreen", "2", false},
      {"DecorCompleteScreen", "0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + (c.complete ? c.complete : "unset"));
    // Properties outlive a screen. Without this the null row would run with the "0" left by the
    // row before it and pass without testing an empty value.
    properties->Value(CDecorGoalScreen::kCompleteProperty).clear();
    if (c.complete)
      properties->Value(CDecorGoalScreen::kCompleteProperty) = NarrowToWide(c.complete);
    SetTexts(u"Sofa and table", u"The attic");
    OpenOver(c.screen, kCardLayout);
    EXPECT_EQ(CardText(c.screen, "_text_goal"), "Sofa and table");
    EXPECT_EQ(CardText(c.screen, "_text_room"), "The attic");
    EXPECT_EQ(CardText(c.screen, "_text_room2"), "The attic");
    // Blanked means exactly one space, not an empty text. The rows with false only require that
    // the label is something else, so "2" counts as complete just as "1" does.
    EXPECT_EQ(CardText(c.screen, "_text_complete") == " ", c.blanked);
    // The goal text is consumed, the room's name stays for the next card.
    EXPECT_EQ(properties->GetString(CDecorGoalScreen::kGoalTextProperty), u"");
    EXPECT_EQ(properties->GetString(CDecorGoalScreen::kRoomNameProperty), u"The attic");
    Manager().DestroyScreen(c.screen);
    // Opened a second time without SetTexts, so the texts seen now are what the first opening left
    // in the properties.
    OpenOver(c.screen, kCardLayout);
    EXPECT_EQ(CardText(c.screen, "_text_goal"), "");
    EXPECT_EQ(CardText(c.screen, "_text_room"), "The attic");
    Manager().DestroyScreen(c.screen);
  }
}

TEST_F(DecorCardsTest, UncoveredAgainTheGoalCardSkipsItsShowPartTheCompletionCardReplaysIt) {
  // The number is the count of "_show" parts over both appearances: the opening gives one, and
  // only the completion card adds another when uncovered.
  for (const auto& [screen, shows] :
       {std::pair{"DecorGoalScreen", 1u}, std::pair{"DecorCompleteScreen", 2u}}) {
    SCOPED_TRACE(screen);
    // Cleared before the opening, so that the first show part is counted too.
    ClearLogs();
    OpenOver(screen, kCardLayout);
    // Five frames take the card past its show part into idle before it is covered.
    Frames(5);
    OpenOver("WarningScreen", "");
    Frames(1);
    CloseStub("WarningScreen");
    Frames(2);
    ASSERT_EQ(TopName(), screen);
    Frames(1);
    size_t showParts = 0;
    for (const std::string& line : PartsOf("windows_decor_goal_card")) {
      if (line.ends_with(" _show")) ++showParts;
    }
    EXPECT_EQ(showParts, shows);
    // "continue" still ends it with "back" through its hide part.
    ClearLogs();
    // The log was just cleared, so the "_hide" found below belongs to this click.
    Run(kContinueClick, 14);
    EXPECT_THAT(CommandsOnly(), ElementsAre(std::string(screen) + " back"));
    EXPECT_THAT(PartsOf("windows_decor_goal_card"),
                ::testing::Contains(::testing::EndsWith(" _hide")));
    EXPECT_EQ(TopName(), "Opener");
  }
}

TEST_F(DecorCardsTest, ACardWithoutItsCardObjectStillClosesOneWithoutALayoutAtOnce) {
  Layout& bare = DefineLayout("game_menu.bare_card");
  AddButton(bare, "game_menu", "continue", 350.0f, 450.0f);
  SetTexts(u"Goal", u"Room");
  OpenOver("DecorGoalScreen", "game_menu.bare_card");
  // Its first object hosts the button's visual, which has no such text.
  EXPECT_EQ(CardText("DecorGoalScreen", "_text_goal"), "(none)");
  // The goal text is consumed even though no object could display it.
  EXPECT_EQ(properties->GetString(CDecorGoalScreen::kGoalTextProperty), u"");
  Run(kContinueClick, 14);
  EXPECT_THAT(CommandsOnly(), ElementsAre("DecorGoalScreen back"));
  EXPECT_EQ(TopName(), "Opener");

  for (const char* screen : {"DecorGoalScreen", "DecorCompleteScreen"}) {
    SCOPED_TRACE(screen);
    ClearLogs();
    OpenOver(screen, "game_menu.no_such_card");
    // Two frames are enough without a click: the card closes by itself.
    Frames(2);
    EXPECT_EQ(TopName(), "Opener");
    EXPECT_THAT(Commands(), IsEmpty()) << "answered without asking the flow";
  }
}

}  // namespace
