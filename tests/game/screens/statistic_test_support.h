// The result screens' test set-up over the screens' fixture: 20 ms frames, a
// layout whose first object hosts the statistics panel (a logged layout, so
// the row parts it plays are in the part log) with a text object for each
// name given, the "continue" button, the counting animation, the arrival
// sound through the spy, and readers for what the rows and their bursts did.
//
//   class MyTest : public statstest::StatisticTest {};
//   TEST_F(MyTest, Something) {
//     DefineScreen("game_menu.result", {"_text_price"});
//     Register("MyScreen", &CMyScreen::Create);
//     Open("MyScreen", "game_menu.result");
//     RunToIdle();
//     Run("", 10, [&](long) { log.push_back(RowValues()); });
//   }
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/core/animation/particle.h"
#include "framework/core/render/particle_object.h"
#include "game/screens/statistic_screen.h"
#include "tests/game/screens/screens_fixture.h"

namespace statstest {

using namespace screenstest;

constexpr float kFrameMs = 20.0f;
constexpr char kPanel[] = "game_menu.stat_panel";
// Where the panel's host and the button stand; the layout is at the screen
// centre (400, 300), the panel's texts 60 x 20 at (-300, -200 + 30 i).
constexpr float kTextX = -300.0f;
constexpr float kTextTop = -200.0f;
constexpr float kTextStep = 30.0f;
constexpr int kTextWidth = 60;
constexpr int kTextHeight = 20;
constexpr int kTextLayer = 10;
constexpr float kButtonX = 350.0f;
constexpr float kButtonY = 500.0f;

// A burst that a row's arrival started.
struct SBurst {
  long frame;
  float x, y;
  int layer;
};

class StatisticTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    dt = kFrameMs;
    DefineLayout(CBaseStatistic::kCountingAnimation);
  }

  // The screen's layout `path`: short parts (the show ends in the third
  // frame, the hide in the seventh), the panel with a text object for each
  // of `texts` and a part for each of `parts` (default: the texts), and the
  // "continue" button. Without `panel` the layout's first object is a
  // text, which hosts no panel.
  Layout& DefineScreen(const std::string& path, const std::vector<std::string>& texts,
                       bool panel = true, std::vector<std::string> parts = {}) {
    Layout& layout = DefineLayout(path, false);
    layout.Part("_show", 0.0f, 40.0f)
        .Part("_idle", 40.0f, 80.0f, -1)
        .Part("_hide", 80.0f, 120.0f)
        .Part("all", 0.0f, 120.0f);
    if (panel) {
      Layout& board = DefineLayout(kPanel, false);
      board.Part("_show", 0.0f, 40.0f).Part("all", 0.0f, 120.0f);
      if (parts.empty()) parts = texts;
      for (const std::string& part : parts) board.Part(part, 40.0f, 60.0f);
      for (size_t i = 0; i < texts.size(); ++i) {
        THolder<controltest::BoxData> text(
            new controltest::BoxData(texts[i], kTextWidth, kTextHeight));
        text->text = true;
        animtest::AddKey(text->offset,
                         TPoint<float>(kTextX, kTextTop + kTextStep * static_cast<float>(i)), 0.0f);
        animtest::AddKey(text->layer, kTextLayer, 0.0f);
        board.objects->AddObjectData(THolder<IObjectData>(text.Get()));
      }
      AddHost(*layout.objects, "panel", 0.0f, 0.0f, kPanel);
    } else {
      // A first object that hosts nothing.
      AddText(*layout.objects, "_title");
    }
    AddButton(layout, "game_menu", "continue", kButtonX, kButtonY);
    return layout;
  }

  CBaseStatistic* Statistic() {
    return dynamic_cast<CBaseStatistic*>(Manager().GetTopScreen().Get());
  }
  IAnimationPtr Panel() {
    CBaseStatistic* screen = Statistic();
    return screen ? screen->GetStatisticPanel() : IAnimationPtr();
  }
  // The frames until the screen's idle phase: its first idle update runs
  // in the next frame.
  void RunToIdle() {
    for (int i = 0; i < 20 && !IdleStarted(); ++i) Frames(1);
    ASSERT_TRUE(IdleStarted());
  }
  bool IdleStarted() const {
    for (const std::string& line : Parts()) {
      if (line.find(" _idle") != std::string::npos) return true;
    }
    return false;
  }

  // Every row of the top screen (or of `screen`) as "name=value", or
  // "name -" while it waits.
  Lines RowValues(CBaseStatistic* screen = nullptr) {
    if (!screen) screen = Statistic();
    Lines out;
    if (!screen) return {"(no statistics screen)"};
    for (const auto& [name, row] : screen->GetRows()) {
      out.push_back(name + (row->m_active ? "=" + std::to_string(row->m_current) : " -"));
    }
    return out;
  }
  std::string RowText(const std::string& name) { return TextOf(Panel(), name); }
  bool TextVisible(const std::string& name) {
    const IAnimationPtr panel = Panel();
    const THolder<IDrawable> text = panel ? panel->FindObject(name) : THolder<IDrawable>();
    return text && text->IsVisible();
  }
  // The row parts the panel played, "<frame> <part>" (without "_show" and
  // the "all" its host starts it with).
  Lines RowParts() const {
    Lines out;
    for (const std::string& line : PartsOf("stat_panel")) {
      const std::string part = line.substr(line.find(' ') + 1);
      if (part != "_show" && part != "all") out.push_back(line);
    }
    return out;
  }

  // The sound service through the spy with these sounds, whose starts
  // Note() writes down; before the first screen.
  void TrackSounds(const std::vector<std::string>& sounds, double seconds = 0.5) {
    UseSounds(sounds, seconds);
    tracked_ = sounds;
  }
  // Runs frames, noting after each what started in it.
  void RunNoting(const std::string& script, long frames,
                 const std::function<void(long)>& each = {}) {
    Run(script, frames, [&](long n) {
      Note();
      if (each) each(n);
    });
  }
  // Every new burst, and every tracked sound the service started (a new
  // channel among its instances), with the frame.
  void Note() {
    for (const auto& item : HGENS::g_ParticleList.items) {
      auto* burst = dynamic_cast<HGENS::CVZParticle*>(item.Get());
      if (!burst || !seenBursts_.insert(burst).second) continue;
      bursts.push_back({LastFrame(), burst->emitterX, burst->emitterY, burst->layer});
    }
    for (const std::string& sound : tracked_) {
      for (const HCHANNEL channel : HGENS::CGameSound::GetInstance()->GetChannels(sound)) {
        if (channel != 0 && seenChannels_[sound].insert(channel).second) {
          soundStarts[sound].push_back(LastFrame());
        }
      }
    }
  }
  size_t Plays(const std::string& sound) { return soundStarts[sound].size(); }

  std::vector<SBurst> bursts;
  std::map<std::string, std::vector<long>> soundStarts;

 private:
  std::vector<std::string> tracked_;
  std::set<const void*> seenBursts_;
  std::map<std::string, std::set<HCHANNEL>> seenChannels_;
};

}  // namespace statstest
