/*
 * Keeps one sort object's price text, size and click behaviour in step with its state. The
 * constructor makes the description hidden and writes the price into it, and PlaceInSlot and a
 * successful repair match write it again. PlaceInSlot also sets m_inSlot, and from then on HitTest
 * takes the plain rectangle. Scaling rests on GetFitFactor, while m_fitted keeps a second
 * FitToSlot from multiplying the reduced scale again.
 */
#include "game/modes/sort/sort_click_object.h"

#include <algorithm>
#include <cstdint>

#include "framework/core/format.h"
#include "game/core/data/object_library.h"

namespace {

constexpr float kNoTime = 0.0f;

// GetLibValues returns a reference, so the fallback must outlive the call; a local empty record
// would dangle.
const CLibRecord kNoRecord;

// As a default wide stream writes a float: six significant digits.
std::u16string Number(float value) {
  return ZQ::HGENS::FormatString(u"%g", static_cast<double>(value));
}

}  // namespace

CSortObjectHolder CSortClickObject::Create(const CLevelObjectRecord& record,
                                           const ZQ::THolder<ZQ::IScene>& scene) {
  return CSortObjectHolder(new CSortClickObject(record, scene));
}

CSortClickObject::CSortClickObject(const CLevelObjectRecord& record,
                                   const ZQ::THolder<ZQ::IScene>& scene)
    : CBaseClickObject(record, scene) {
  if (m_scene) m_description = m_scene->CreateAnimation(kDescriptionPath);
  if (m_description) m_description->SetVisible(false);
  UpdateDescription();
}

CSortClickObject::~CSortClickObject() { ReleaseDescription(); }

const CLibRecord& CSortClickObject::GetLibValues() const {
  return m_libRecord ? *m_libRecord : kNoRecord;
}

bool CSortClickObject::HitTest(const ZQ::TPoint<int>& point, bool refreshRect) {
  // Without an animation the rectangle is zeros, which would take (0, 0).
  if (!m_animation) return false;
  if (m_inSlot) return HitRect(point, refreshRect);
  return CBaseClickObject::HitTest(point, refreshRect);
}

std::u16string CSortClickObject::GetPriceText() const {
  const CLibRecord& record = GetLibValues();
  // A repaired price of 0 means repair adds no value: the repaired flag is then ignored and the
  // plain price decides alone, with one space standing for an item worth nothing.
  if (record.repairedPrice == 0.0f) {
    if (record.price == 0.0f) return u" ";
    return u"$" + Number(record.price);
  }
  if (m_repaired) return u"$" + Number(record.repairedPrice);
  return u"$" + Number(record.price) + u"-" + Number(record.repairedPrice);
}

void CSortClickObject::UpdateDescription() {
  if (!m_description) return;
  m_description->SetObjectText("_text_name", GetPriceText());
  m_description->SetObjectText("_text_price", u" ");
  m_description->SetObjectText("_text_message", u" ");
}

bool CSortClickObject::IsRepairedBy(CSortObjectHolder helper) {
  if (!helper || m_repaired) return false;
  const std::string& wanted = GetLibValues().repairingHelper;
  // The empty check comes first because a helper without a record has an empty name too, and two
  // empty names would count as a match.
  if (wanted.empty() || wanted != helper->GetLibValues().name) return false;
  UpdateDescription();
  return true;
}

void CSortClickObject::ReleaseDescription() {
  ClearAnimation();
  if (m_description) {
    m_description->Destroy();
    m_description.Reset();
  }
}

void CSortClickObject::SaveScale() {
  if (m_animation) m_savedScale = m_animation->GetScale();
}

void CSortClickObject::SetPosition(float x, float y) {
  if (m_animation) m_animation->SetPositionXY(x, y);
}

void CSortClickObject::SetLayer(int layer) {
  if (m_animation) m_animation->SetLayer(layer);
  if (m_description) m_description->SetLayer(layer);
}

bool CSortClickObject::GetFitFactor(float size, float& factor) const {
  if (!m_animation) return false;
  const ZQ::CRect rect = m_animation->GetBoundingRect();
  // In 64 bits: the edges of a far-off object may span more than an int.
  const int64_t width = int64_t{rect.right} - rect.left;
  const int64_t height = int64_t{rect.bottom} - rect.top;
  const float larger = static_cast<float>(std::max(width, height));
  // An object exactly as large as the slot counts as fitting. A 60 by 45 rectangle in a slot of 30
  // gives 30 / 60 = 0.5, so a scale of 0.8 becomes 0.4 on both axes and the proportions stay.
  if (!(larger > size)) return false;
  factor = size / larger;
  return true;
}

void CSortClickObject::FitToSlot(float size) {
  float factor = 1.0f;
  if (m_fitted || !GetFitFactor(size, factor)) return;
  m_slotSize = size;
  // The rectangle measured before the refresh decides.
  m_animation->Update(kNoTime);
  const ZQ::TPoint<float> scale = m_animation->GetScale();
  m_animation->SetScale(scale.x * factor, scale.y * factor);
  m_fitted = true;
}

ZQ::TPoint<float> CSortClickObject::GetScaleToFit(float size) const {
  if (!m_animation) return {};
  float factor = 1.0f;
  if (!GetFitFactor(size, factor)) return m_animation->GetScale();
  m_animation->Update(kNoTime);
  return m_animation->GetScale() * factor;
}

void CSortClickObject::PlaceInSlot(float x, float y, float size) {
  m_inSlot = true;
  // Clearing the flag makes FitToSlot measure again. When the object already fits, FitToSlot
  // returns early: the flag stays false and m_slotSize keeps its former value.
  m_fitted = false;
  FitToSlot(size);
  SetPosition(x, y);
  UpdateDescription();
  m_enabled = true;
  if (m_animation) {
    m_animation->SetVisible(true);
    m_animation->SetEnabled(true);
  }
}
