// Pop-up texts of the sort mode, each on one layout animation created by
// path in the screen's scene. CSortToolTip is the hover tooltip: the name,
// price and description of the object under a resting mouse in a frame
// stretched to the text, in one of four corner variants so that it stays on
// the screen. CAnimMessage pops up over an object the player has just
// found: it shows the name, plays its show part and then hides itself.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/scene.h"
#include "framework/core/object_model.h"
#include "game/modes/sort/sort_click_object.h"

class CToolTipBase : public ZQ::CRefCount {
 public:
  ~CToolTipBase() override;
  CToolTipBase(const CToolTipBase&) = delete;
  CToolTipBase& operator=(const CToolTipBase&) = delete;

  // The layout it replaces leaves the scene; the new one gets the visible
  // flag and plays "_show".
  void CreateLayout(const std::string& path);
  // Empty when there is none.
  const ZQ::IAnimationPtr& GetAnimation() const { return m_layout; }

 protected:
  CToolTipBase(const std::string& layoutPath, const ZQ::THolder<ZQ::IScene>& scene);

  ZQ::THolder<ZQ::IScene> m_scene;
  bool m_visible = false;  // what a new layout gets
  ZQ::IAnimationPtr m_layout;
};

class CSortToolTip : public CToolTipBase {
 public:
  // The room the frame leaves around the text block, in pixels.
  static constexpr int kFrameMargin = 30;

  static ZQ::THolder<CSortToolTip> Create(const std::string& layoutPath,
                                          const ZQ::THolder<ZQ::IScene>& scene);

  // A new layout in the corner variant that keeps the tooltip on the
  // screen from (x, y), shown there.
  void PlaceAt(float x, float y);
  // The object's texts, the frame fitted to them, shown; an object whose
  // display name is "none" (or which has no record) hides the tooltip.
  void SetObject(CSortObjectHolder object);
  // Stretches the frame (the first animation hosted by "_ramka") to the
  // width; a missing frame, or one of width 0, keeps its scale.
  void FitFrame(float width);
  // Nothing when already so; showing plays "_show" once.
  void Show(bool show);
  bool IsShown() const { return m_shown; }

  // The layout path of the corner variant for a point on the screen.
  static const char* CornerLayout(float x, float y);

 private:
  using CToolTipBase::CToolTipBase;

  bool m_shown = false;
};

class CAnimMessage : public CToolTipBase {
 public:
  static ZQ::THolder<CAnimMessage> Create(const std::string& layoutPath,
                                          const ZQ::THolder<ZQ::IScene>& scene);

  // "_text" and "_text2" of the layout.
  void SetText(const std::u16string& text);
  // Above the middle of the screen (or on it) the "_d" parts show the
  // message below the point; a message that would pass the right edge is
  // moved left to end there.
  void SetPosition(float x, float y);
  // Visible, playing "_show" of its variant.
  void Show();
  // Advances the layout; once its show part has ended it plays the hide
  // part, once. The position rule is applied again.
  void Update(const float& dt);

  bool IsShowing() const { return m_state == kShowing; }
  const std::string& GetVariant() const { return m_variant; }

 private:
  static constexpr int kShowing = 0;
  static constexpr int kIdle = 1;

  using CToolTipBase::CToolTipBase;

  int m_state = kIdle;
  std::string m_variant;  // "" or "_d"
};
