/*
 * Runs the kitchen table, where each object glitters until clicked and the way out changes once
 * all of them were pressed. OnInitialized builds the object buttons and scatters their sparkles; a
 * click removes the sparkles and opens an overlay in the same scene. When the overlay closes,
 * OnActivated checks the viewed flags that the presses have set and may swap "skip" for
 * "continue". Sparkles are placed by splitting the object's rectangle into pieces and trying
 * random points against its shape.
 */
#include "game/screens/table_screen.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

#include "framework/core/animation/object_animation.h"
#include "framework/core/render/particle_object.h"
#include "framework/services/game_manager.h"
#include "game/core/game_random.h"
#include "game/modes/tutorial/tutorial_queue.h"
#include "game/screens/tutorial_screen.h"

const char* const g_TableObjectNames[5] = {"ring", "box", "envelope", "tax", "photo"};

namespace {

// Both "skip" and "continue" leave with this command, so the flow sees no difference between them.
constexpr const char* kNext = "next";

// The object's shape: its rectangle, and its library record's mask where
// the record asks for pixel precision. Without a record nothing is on it.
class CTableShape final : public CBaseClickObject {
 public:
  CTableShape(const std::string& name, const ZQ::IAnimationPtr& animation,
              const ZQ::THolder<ZQ::IScene>& scene)
      : CBaseClickObject(name, animation, 0, scene) {}
  bool HitTest(const ZQ::TPoint<int>& point, bool refreshRect) override {
    return HitRect(point, refreshRect) && HitMask(point);
  }
  // Must be set before any HitTest with refreshRect false, as FitsSparkle does, since those tests
  // rely on the stored rectangle.
  void SetHitRect(const ZQ::CRect& rect) { m_hitRect = rect; }
};

// Halves, in 64 bits: a rectangle's sum of edges may pass the int range.
int Middle(int a, int b) { return static_cast<int>((int64_t{a} + b) / 2); }

}  // namespace

CTableButton::~CTableButton() {
  // The sparkles are endless, so they are told to stop while the button still holds them.
  SetSparkles(false, {});
  m_shape.Reset();
  m_sparkles.clear();
  m_lookPart.clear();
}

void CTableButton::Reset(ZQ::CControlHolder control, ZQ::CScreenHolder screen) {
  SetState(ZQ::HGENS::CControlStateHolder(new ZQ::HGENS::CBaseControlInitState()));
  ZQ::InvokeDelegates2(m_resetEvent, control, screen);
  UpdateLook();
}

void CTableButton::OnLeave(ZQ::CControlHolder control) {
  UpdateLook();
  CBaseControl::OnLeave(control);
}

void CTableButton::OnDown(ZQ::CControlHolder control, const ZQ::TPoint<int>& point, int buttons) {
  // Look and flag change before the base handles the press, so whatever it sets off already finds
  // the object viewed. The new part is played at the next UpdateLook, such as the one in OnLeave.
  m_lookPart = "_next";
  m_viewed = true;
  CButtonControl::OnDown(control, point, buttons);
}

// The disabled look leaves m_lookPart alone, so an object enabled again returns to "_first" or
// "_next" as before.
void CTableButton::UpdateLook() { PlayPart(m_enabled ? m_lookPart.c_str() : "_disabled"); }

void CTableButton::SetSparkles(bool on, const ZQ::THolder<ZQ::IScene>& scene) {
  if (on) {
    // Switching on twice adds nothing; sparkles are scattered again only after they were switched
    // off.
    if (m_sparkles.empty()) ScatterSparkles(scene);
    return;
  }
  for (const ZQ::THolder<ZQ::HGENS::CVZParticle>& sparkle : m_sparkles) sparkle->Detach();
  m_sparkles.clear();
}

// Works in a fixed order: the shape and its rectangle first, as every placement test needs them,
// then the pieces, the extra passes and the centre as a last resort. Scene, layer and delay come
// at the end, so that one loop covers the sparkles from all three.
void CTableButton::ScatterSparkles(const ZQ::THolder<ZQ::IScene>& scene) {
  // Without its visual the object has no area to glitter over.
  if (!m_visual) return;
  if (!m_shape) {
    const char* visualName = m_visual->GetName();
    m_shape = ZQ::THolder<CBaseClickObject>(new CTableShape(
        std::string(kLibraryPrefix) + (visualName ? visualName : ""), m_visual, scene));
  }
  const ZQ::CRect area = m_shape->GetAnimation()->GetBoundingRect();
  // The cast holds because m_shape is only ever created above, as a CTableShape. The rectangle is
  // set on every scatter, since the shape is kept while its visual may have moved.
  static_cast<CTableShape*>(m_shape.Get())->SetHitRect(area);

  FillSparkleArea(area.left, area.top, area.right, area.bottom, kSparkleDensity);
  const int64_t width = int64_t{area.right} - area.left;
  const int64_t height = int64_t{area.bottom} - area.top;
  // The extra passes ask one sparkle each anywhere in the area; an area
  // without width or height has no density to ask with.
  if (width > 0 && height > 0) {
    // The integer division gives 0 for any area above 4 square pixels, such as 300 by 100.
    // FillSparkleArea raises the wanted number to 1, so the whole area is then a single piece.
    const float anywhere = static_cast<float>((kMinSparkles / width) / height);
    // The number of passes is fixed at the start: with one sparkle placed, three passes follow. A
    // pass may find no fitting point, so fewer than kMinSparkles can result.
    for (int missing = kMinSparkles - static_cast<int>(m_sparkles.size()); missing > 0;
         --missing) {
      FillSparkleArea(area.left, area.top, area.right, area.bottom, anywhere);
    }
  }
  if (m_sparkles.empty()) {
    // The centre is taken without a shape test, so an object too thin for the margin still gets
    // one sparkle.
    AddSparkle(Middle(area.left, area.right), Middle(area.top, area.bottom));
  }
  const int layer = m_visual->GetLayer() + kLayerAbove;
  for (const ZQ::THolder<ZQ::HGENS::CVZParticle>& sparkle : m_sparkles) {
    sparkle->SetScene(scene);
    sparkle->layer = layer;
    sparkle->startDelay = static_cast<float>(RandomBelow(kMaxStartDelayMs + 1));
  }
}

void CTableButton::FillSparkleArea(int left, int top, int right, int bottom, float density) {
  // The first half is filled by recursion and the second by going round the loop. At density
  // 0.0002 an area from (0, 0) to (300, 100) wants 6 and is cut at x = 150; each half wants about
  // 3 and is cut again, which leaves four pieces wanting about 1.5 each.
  for (;;) {
    const int64_t width = int64_t{right} - left;
    const int64_t height = int64_t{bottom} - top;
    if (width < 0 || height < 0) return;
    const float wanted =
        std::max(1.0f, static_cast<float>(width) * density * static_cast<float>(height));
    if (wanted < 2.0f) break;
    // The longer side is halved; a square across its height.
    if (width > height) {
      const int middle = Middle(left, right);
      FillSparkleArea(left, top, middle, bottom, density);
      // Starting one pixel past the middle keeps the halves from sharing a column.
      left = middle + 1;
    } else {
      const int middle = Middle(top, bottom);
      FillSparkleArea(left, top, right, middle, density);
      top = middle + 1;
    }
  }
  // A leaf: at most one sparkle, y drawn before x.
  const int64_t width = int64_t{right} - left;
  const int64_t height = int64_t{bottom} - top;
  for (int attempt = 0; attempt < kAttemptsPerPiece; ++attempt) {
    // The added 1 lets the bottom edge be drawn too, as the right edge is for x. The sum is made
    // in 64 bits and capped because it may pass the int range.
    const int y = top + RandomBelow(static_cast<int>(std::min<int64_t>(height + 1, INT32_MAX)));
    const int x = left + RandomBelow(static_cast<int>(std::min<int64_t>(width + 1, INT32_MAX)));
    if (FitsSparkle(x, y)) {
      AddSparkle(x, y);
      return;
    }
  }
}

bool CTableButton::FitsSparkle(int x, int y) const {
  if (!m_shape) return false;
  // A sparkle at (20, 30) needs (15, 30), (25, 30), (20, 25) and (20, 35) on the shape as well.
  const ZQ::TPoint<int> points[] = {{x, y},
                                    {x - kMargin, y},
                                    {x + kMargin, y},
                                    {x, y - kMargin},
                                    {x, y + kMargin}};
  return std::all_of(std::begin(points), std::end(points),
                     [&](const ZQ::TPoint<int>& p) { return m_shape->HitTest(p, false); });
}

// Only creates and positions the sparkle; ScatterSparkles gives it its scene, layer and delay
// afterwards.
void CTableButton::AddSparkle(int x, int y) {
  const ZQ::THolder<ZQ::HGENS::CVZParticle> sparkle =
      ZQ::HGENS::CVZParticle::Create(kSparkleFile, ZQ::HGENS::CVZParticle::kEndless, false);
  if (!sparkle) return;
  sparkle->MoveTo(static_cast<float>(x), static_cast<float>(y));
  m_sparkles.push_back(sparkle);
}

ZQ::THolder<ZQ::IScreen> CTableScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CTableScreen());
}

CTableScreen::~CTableScreen() {
  // Covers the case that the screen goes before the pointer was ever over "continue".
  if (m_arrow) m_arrow->Destroy();
  m_arrow.Reset();
  m_skipButton.Reset();
  m_continueButton.Reset();
}

void CTableScreen::OnInitialized() {
  CScreenWithPause::OnInitialized();
  for (const char* name : g_TableObjectNames) {
    const ZQ::THolder<CTableButton> button = CreateTableButton(name);
    button->SetSparkles(true, m_scene);
    ZQ::AddDelegate(button->GetClickEvent(),
                    ZQ::CreateDelegate(this, &CTableScreen::OnTableButtonClick));
  }
  AddMenuItem("skip", kNext, false, ZQ::HGENS::KC_FLOW_EXIT);
  m_skipButton = GetControl("skip");
  if (m_skipButton) m_skipButton->SetVisible(true);
  AddMenuItem("continue", kNext, false, ZQ::HGENS::KC_FLOW_EXIT);
  m_continueButton = GetControl("continue");
  if (m_continueButton) m_continueButton->SetVisible(false);
}

ZQ::THolder<CTableButton> CTableScreen::CreateTableButton(const std::string& name) {
  const ZQ::THolder<CTableButton> button(new CTableButton());
  const ZQ::CScreenHolder self(this);
  button->Init(name, self);
  button->Reset(ZQ::CControlHolder(button.Get()), self);
  AddControl(ZQ::CControlHolder(button.Get()));
  return button;
}

// The choice goes by the name of the button's visual, not by the control's name. A button without
// a visual gives an empty name and takes the warning path.
void CTableScreen::OnTableButtonClick(ZQ::CControlHolder control, const ZQ::TPoint<int>& /*point*/,
                                      int /*buttons*/) {
  CTableButton* button = dynamic_cast<CTableButton*>(control.Get());
  if (!button) return;
  const ZQ::IAnimationPtr visual = button->GetVisual();
  const char* visualName = visual ? visual->GetName() : nullptr;
  const std::string name = visualName ? visualName : "";
  button->SetSparkles(false, m_scene);
  if (name == "box") {
    // Every click of the box shows it again, shown before or not.
    QueueTextTutorialMessage(kTutorialKey, {0, 0});
    ZQ::HGENS::GetGameManager()->CreateScreenInScene(
        CTutorialScreen::kScreenName, CTutorialScreen::kPlainLayout, m_scene, nullptr);
  } else {
    OpenObjectWarning(name);
  }
}

void CTableScreen::OpenObjectWarning(const std::string& name) {
  // The object's layout carries what it shows; no "WarningText" is set.
  ZQ::HGENS::GetGameManager()->CreateScreenInScene("WarningScreen", kWarningPrefix + name, m_scene,
                                                   nullptr);
}

void CTableScreen::OnActivated() {
  CMenuScreenAbstract::OnActivated();
  // A visible "continue" means the swap is done. Without this test each later return would create
  // another arrow and bind the over handler again.
  if (!m_continueButton || m_continueButton->IsVisible()) return;
  for (const char* name : g_TableObjectNames) {
    // A missing object counts as viewed.
    const CTableButton* button = dynamic_cast<const CTableButton*>(GetControl(name).Get());
    // One unviewed object is enough to keep "skip"; the next return from an overlay checks afresh.
    if (button && !button->IsViewed()) return;
  }
  if (m_skipButton) m_skipButton->SetVisible(false);
  m_continueButton->SetVisible(true);
  if (m_scene) m_arrow = m_scene->CreateAnimation(kArrow);
  auto* continueButton = dynamic_cast<ZQ::HGENS::CButtonControl*>(m_continueButton.Get());
  const ZQ::IAnimationPtr visual = continueButton ? continueButton->GetVisual() : ZQ::IAnimationPtr();
  if (m_arrow) {
    if (visual) m_arrow->SetPosition(visual->GetPosition());
    // A quarter turn, in radians.
    m_arrow->SetAngle(std::numbers::pi_v<float> / 2.0f);
    m_arrow->Play("all", 0, false);
    m_arrow->SetVisible(true);
  }
  ZQ::AddDelegate(m_continueButton->GetOverEvent(),
                  ZQ::CreateDelegate(this, &CTableScreen::OnContinueOver));
}

void CTableScreen::OnContinueOver(ZQ::CControlHolder /*control*/) {
  // It leaves the scene; the holder stays until the screen goes.
  if (m_arrow) m_arrow->Destroy();
}
