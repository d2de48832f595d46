// The kitchen table: five objects ("ring", "box", "envelope", "tax",
// "photo") that glitter until the player presses them. Pressing the box
// shows the "kitchen" tutorial, any other object its own warning layout
// ("Kitchen_screen._" + name). "skip" leaves with "next" until every object
// was pressed; then "continue" takes its place, with an arrow at it until
// the pointer goes over it.
#pragma once

#include <string>
#include <vector>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/scene.h"
#include "framework/core/point.h"
#include "framework/services/controls/button_control.h"
#include "game/core/play/base_click_object.h"
#include "game/screens/play_screen.h"

namespace ZQ::HGENS {
class CVZParticle;
}

// The objects of the table, in the order every loop over them runs.
extern const char* const g_TableObjectNames[5];

// A table object: a push button whose look is "_first" until it is pressed
// and "_next" after, glittering with sparkles scattered over its shape.
class CTableButton : public ZQ::HGENS::CButtonControl {
 public:
  // Sparkles per square pixel, and the least an object gets when its shape
  // takes them.
  static constexpr float kSparkleDensity = 0.0002f;
  static constexpr int kMinSparkles = 4;
  static constexpr int kAttemptsPerPiece = 10;
  // A sparkle stands at least this far inside the shape each way.
  static constexpr int kMargin = 5;
  static constexpr int kLayerAbove = 10;
  // Sparkles start one after another within this time.
  static constexpr int kMaxStartDelayMs = 1000;
  static constexpr const char* kSparkleFile = "Particle\\sparkles.vzp";
  // The shape's library record is this prefix + the visual's name.
  static constexpr const char* kLibraryPrefix = "Kitchen_screen.";

  CTableButton() = default;
  ~CTableButton() override;

  void Reset(ZQ::CControlHolder control, ZQ::CScreenHolder screen) override;
  // The look, then the leave event; no "_leave" part.
  void OnLeave(ZQ::CControlHolder control) override;
  // The press alone makes the object viewed, whether a click follows or not.
  void OnDown(ZQ::CControlHolder control, const ZQ::TPoint<int>& point, int buttons) override;
  void UpdateLook() override;

  // On: scattered when there are none. Off: every sparkle stops (its last
  // particles fade out) and the list is emptied.
  void SetSparkles(bool on, const ZQ::THolder<ZQ::IScene>& scene);
  void ScatterSparkles(const ZQ::THolder<ZQ::IScene>& scene);
  // Halves the area until each piece would hold fewer than two sparkles,
  // then tries to place one in each piece. An inverted area places nothing.
  void FillSparkleArea(int left, int top, int right, int bottom, float density);
  void AddSparkle(int x, int y);

  bool IsViewed() const { return m_viewed; }
  const std::string& GetLookPart() const { return m_lookPart; }
  const std::vector<ZQ::THolder<ZQ::HGENS::CVZParticle>>& GetSparkles() const {
    return m_sparkles;
  }
  const ZQ::THolder<CBaseClickObject>& GetShape() const { return m_shape; }

 private:
  // The point and its four neighbours kMargin away are on the shape.
  bool FitsSparkle(int x, int y) const;

  std::string m_lookPart = "_first";
  bool m_viewed = false;
  std::vector<ZQ::THolder<ZQ::HGENS::CVZParticle>> m_sparkles;
  ZQ::THolder<CBaseClickObject> m_shape;
};

class CTableScreen : public CScreenWithPause {
 public:
  static constexpr const char* kArrow = "Tutorial.arrow";
  static constexpr const char* kTutorialKey = "kitchen";
  static constexpr const char* kWarningPrefix = "Kitchen_screen._";

  static ZQ::THolder<ZQ::IScreen> Create();

  CTableScreen() = default;
  ~CTableScreen() override;

  // The base's pause picture and controls, the five objects with their
  // sparkles, then "skip" (shown) and "continue" (hidden).
  void OnInitialized() override;
  // Each return from an overlay: with every object viewed, "continue" and
  // its arrow replace "skip".
  void OnActivated() override;

  ZQ::THolder<CTableButton> CreateTableButton(const std::string& name);
  void OnTableButtonClick(ZQ::CControlHolder control, const ZQ::TPoint<int>& point, int buttons);
  void OpenObjectWarning(const std::string& name);
  void OnContinueOver(ZQ::CControlHolder control);

  const ZQ::IAnimationPtr& GetArrow() const { return m_arrow; }

 private:
  ZQ::CControlHolder m_continueButton;
  ZQ::CControlHolder m_skipButton;
  ZQ::IAnimationPtr m_arrow;
};
