/*
 * Puts the sort mode's pop-up texts on the screen, each on a layout animation that CToolTipBase
 * creates in the scene. For the tooltip, PlaceAt comes before SetObject, since it replaces the
 * layout and with it any texts already set; SetObject then fills in the texts and stretches the
 * frame to them. For the message, SetPosition picks the variant whose parts Show and Update play.
 */
#include "game/modes/sort/tooltip.h"

#include <cstdint>

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "game/core/data/object_library.h"

namespace {

constexpr float kNoTime = 0.0f;
constexpr int kOwnLoops = 0;  // the part's own count
constexpr int kOnce = 1;
constexpr bool kDontFinish = false;
constexpr char16_t kHiddenName[] = u"none";
constexpr char16_t kBlank[] = u" ";
constexpr char kDownVariant[] = "_d";

ZQ::THolder<ZQ::CGameProperties> Properties() { return ZQ::HGENS::GetGameProperties(); }

}  // namespace

// --- CToolTipBase ---

CToolTipBase::CToolTipBase(const std::string& layoutPath, const ZQ::THolder<ZQ::IScene>& scene)
    : m_scene(scene) {
  CreateLayout(layoutPath);
}

CToolTipBase::~CToolTipBase() {
  m_layout.Reset();
  m_scene.Reset();
}

void CToolTipBase::CreateLayout(const std::string& path) {
  // Dropped alone, the old layout would stay in the scene, and on the
  // screen when it was shown.
  if (m_layout) m_layout->Destroy();
  m_layout.Reset();
  if (m_scene) m_layout = m_scene->CreateAnimation(path);
  if (!m_layout) return;
  m_layout->SetVisible(m_visible);
  m_layout->Play("_show", kOwnLoops, kDontFinish);
}

// --- CSortToolTip ---

ZQ::THolder<CSortToolTip> CSortToolTip::Create(const std::string& layoutPath,
                                               const ZQ::THolder<ZQ::IScene>& scene) {
  return ZQ::THolder<CSortToolTip>(new CSortToolTip(layoutPath, scene));
}

// On a screen of 800 by 600, the point (100, 500) is left but not upper, so it gets
// tooltip_right_top and the text lies away from the near edges.
const char* CSortToolTip::CornerLayout(float x, float y) {
  const ZQ::THolder<ZQ::CGameProperties> properties = Properties();
  // A point on a middle line counts as right of or below it.
  const bool left = x < static_cast<float>(properties->ScreenWidth) * 0.5f;
  const bool upper = y < static_cast<float>(properties->ScreenHeight) * 0.5f;
  // The name says where the tooltip lies from the point.
  if (left) return upper ? "interface.tooltip_right_bottom" : "interface.tooltip_right_top";
  return upper ? "interface.tooltip_left_bottom" : "interface.tooltip_left_top";
}

void CSortToolTip::PlaceAt(float x, float y) {
  CreateLayout(CornerLayout(x, y));
  if (m_layout) {
    m_layout->SetPositionXY(x, y);
    m_layout->SetVisible(true);
  }
  // Set directly, not through Show: CreateLayout has already started "_show", and the Show(true)
  // in SetObject then returns early instead of starting it again.
  m_shown = true;
}

void CSortToolTip::SetObject(CSortObjectHolder object) {
  const CLibRecord* record = object ? object->GetLibRecord() : nullptr;
  if (!record || record->displayName == kHiddenName) {
    m_shown = false;
    if (m_layout) m_layout->SetVisible(false);
    return;
  }
  if (m_layout) {
    m_layout->SetObjectText("_text_name", record->displayName);
    m_layout->SetObjectText("_text_price", object->GetPriceText());
    m_layout->SetObjectText("_text_message",
                            object->IsRepaired() ? kBlank : record->description + kBlank);
    m_layout->Update(kNoTime);
    // Measured only after the new texts are in: a block from 100 to 270 asks for a frame of 170 +
    // 30 = 200 pixels. The 64-bit subtraction cannot overflow.
    const ZQ::CRect rect = m_layout->GetBoundingRect();
    FitFrame(static_cast<float>(int64_t{rect.right} - rect.left + kFrameMargin));
  }
  Show(true);
}

void CSortToolTip::FitFrame(float width) {
  if (!m_layout) return;
  const ZQ::TSmartIPtr<ZQ::ISubstitutedContainer, ZQ::IID_ISubstitutedContainer> host(
      m_layout->FindObject("_ramka"));
  const ZQ::IAnimationPtr frame = host ? host->GetSubstAnimation(0) : ZQ::IAnimationPtr();
  if (!frame) return;
  const ZQ::CRect rect = frame->GetBoundingRect();
  frame->Update(kNoTime);
  const int64_t frameWidth = int64_t{rect.right} - rect.left;
  if (frameWidth <= 0) return;
  const ZQ::TPoint<float> scale = frame->GetScale();
  // The measured width is taken as that of the current scale, so the factor multiplies it: a frame
  // 100 pixels wide at scale 0.5, asked for 200, goes to 1.0.
  frame->SetScale(scale.x * width / static_cast<float>(frameWidth), scale.y);
}

void CSortToolTip::Show(bool show) {
  if (show == m_shown) return;
  m_shown = show;
  if (!m_layout) return;
  m_layout->SetVisible(show);
  if (show) m_layout->Play("_show", kOnce, kDontFinish);
}

// --- CAnimMessage ---

ZQ::THolder<CAnimMessage> CAnimMessage::Create(const std::string& layoutPath,
                                               const ZQ::THolder<ZQ::IScene>& scene) {
  const ZQ::THolder<CAnimMessage> message(new CAnimMessage(layoutPath, scene));
  if (message->m_layout) message->m_layout->SetVisible(false);
  return message;
}

void CAnimMessage::SetText(const std::u16string& text) {
  if (!m_layout) return;
  m_layout->SetObjectText("_text", text);
  m_layout->SetObjectText("_text2", text);
}

void CAnimMessage::SetPosition(float x, float y) {
  const ZQ::THolder<ZQ::CGameProperties> properties = Properties();
  const int half = properties->ScreenHeight / 2;
  m_variant = y > static_cast<float>(half) ? "" : kDownVariant;
  if (!m_layout) return;
  const ZQ::CRect rect = m_layout->GetBoundingRect();
  const int64_t halfExtent = (int64_t{rect.right} - rect.left) / 2;
  // Treats x as the middle of the message: on a screen 800 wide, a message 200 wide at x = 750 has
  // an excess of 50 and moves to 700.
  const float excess =
      x + static_cast<float>(halfExtent) - static_cast<float>(properties->ScreenWidth);
  if (excess > 0.0f) x -= excess;
  m_layout->SetPositionXY(x, y);
}

// Uses the variant left by the last SetPosition, so the message has to be placed first.
void CAnimMessage::Show() {
  m_state = kShowing;
  if (!m_layout) return;
  m_layout->SetVisible(true);
  m_layout->Play(("_show" + m_variant).c_str(), kOwnLoops, kDontFinish);
}

void CAnimMessage::Update(const float& dt) {
  if (m_layout) m_layout->Update(dt);
  const bool stopped = !m_layout || m_layout->IsStopped();
  // Leaving kShowing here makes the hide part start once; otherwise each later stop would start it
  // again. Without a layout the state just falls back to idle.
  if (stopped && m_state == kShowing) {
    if (m_layout) m_layout->Play(("_hide" + m_variant).c_str(), kOwnLoops, kDontFinish);
    m_state = kIdle;
  }
  const ZQ::TPoint<float> at = m_layout ? m_layout->GetPosition() : ZQ::TPoint<float>();
  // Feeding the layout's own position back does not make it drift: once moved to the edge it has
  // no excess left.
  SetPosition(at.x, at.y);
}
