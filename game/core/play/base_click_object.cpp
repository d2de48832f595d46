/*
 * Ties an animation in a scene to a cached rectangle and a library record, and turns mouse clicks
 * into OnClick. PollClick runs the virtual HitTest, which goes from the cheap rectangle to the
 * pixel mask, and only a hit reads the pending click. The constructors and CreateAnimation refill
 * the rectangle when they set an animation; SelectLibraryRecord supplies the mask separately. A
 * change of appearance may therefore need both calls.
 */
#include "game/core/play/base_click_object.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/core/accessors.h"
#include "framework/services/accessors.h"
#include "framework/core/mouse.h"
#include "framework/services/keyset.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/utilities.h"

namespace {

// -2^31 and 2^31, exactly representable as floats.
constexpr float kIntMin = static_cast<float>(std::numeric_limits<int>::min());
// The upper bound is exclusive because the largest int, 2^31 - 1, has no exact float and would
// round up to 2^31.
constexpr float kIntEnd = -kIntMin;

// A local coordinate as a whole number, cut toward zero; false for one that
// is not finite or lies outside the int range (NaN fails every comparison).
bool ToWhole(float value, int64_t& out) {
  // Cutting toward zero sends both 0.7 and -0.7 to 0.
  const float cut = std::trunc(value);
  if (!(cut >= kIntMin && cut < kIntEnd)) return false;
  out = static_cast<int64_t>(cut);
  return true;
}

}  // namespace

CBaseClickObject::CBaseClickObject(const CLevelObjectRecord& description,
                                   const ZQ::THolder<ZQ::IScene>& scene)
    : m_scene(scene), m_description(&description), m_name(description.name),
      m_kind(description.kind) {
  if (m_scene) m_animation = m_scene->CreateAnimation(m_name);
  if (m_animation) {
    m_animation->SetPositionXY(description.x, description.y);
    m_animation->SetScale(description.scaleX, description.scaleY);
    m_animation->SetAngle(description.angle);
    m_animation->SetOpacity(description.opacity);
    m_animation->SetLayer(description.layer);
    // Comes after the placement, since the bounds depend on it.
    RefreshHitRect();
  }
  SelectLibraryRecord("");
}

CBaseClickObject::CBaseClickObject(const std::string& name, int kind,
                                   const ZQ::THolder<ZQ::IScene>& scene)
    : m_scene(scene), m_name(name), m_kind(kind) {
  if (ResourceExists(m_name.c_str())) CreateAnimation(m_name.c_str());
  SelectLibraryRecord("");
}

CBaseClickObject::CBaseClickObject(const std::string& name, const ZQ::IAnimationPtr& animation,
                                   int kind, const ZQ::THolder<ZQ::IScene>& scene)
    : m_scene(scene), m_animation(animation), m_name(name), m_kind(kind) {
  if (m_animation) m_hitRect = m_animation->GetBoundingRect();
  SelectLibraryRecord("");
}

CBaseClickObject::~CBaseClickObject() {
  // Destroys the animation even when it was handed in ready-made, so the object takes it over from
  // its creator.
  ClearAnimation();
  m_name.clear();
  m_animation.Reset();
  m_scene.Reset();
}

void CBaseClickObject::RefreshHitRect() {
  // The callers make sure that an animation exists; there is no null check here.
  m_animation->Refresh();
  m_hitRect = m_animation->GetBoundingRect();
}

bool CBaseClickObject::HitTest(const ZQ::TPoint<int>& point, bool refreshRect) {
  if (!HitRect(point, refreshRect)) return false;
  // HitMask alone would accept any point for a record without pixel precision, so this check is
  // what makes such objects a miss here.
  if (!m_libRecord || !m_libRecord->pixelPrecise) return false;
  return HitMask(point);
}

void CBaseClickObject::SetPlaying(bool playing) {
  if (m_animation) m_animation->SetEnabled(playing);
}

bool CBaseClickObject::HitRect(const ZQ::TPoint<int>& point, bool refreshRect) {
  // Without an animation the last rectangle stays in use, even when a refresh is asked for.
  if (refreshRect && m_animation) m_hitRect = m_animation->GetBoundingRect();
  return m_hitRect.left <= point.x && point.x <= m_hitRect.right && m_hitRect.top <= point.y &&
         point.y <= m_hitRect.bottom;
}

bool CBaseClickObject::HitMask(const ZQ::TPoint<int>& point) const {
  if (!m_libRecord) return false;
  if (!m_libRecord->pixelPrecise) return true;
  if (!m_animation) return false;
  // The mask is stored in the animation's own pixels, so the screen point has to be carried back
  // through its position, scale and rotation first.
  const ZQ::TPoint<float> local = ZQ::CTransform::InverseTransformPoint(
      ZQ::TPoint<float>(static_cast<float>(point.x), static_cast<float>(point.y)),
      m_animation->GetAbsoluteTransform());
  int64_t localX = 0;
  int64_t localY = 0;
  if (!ToWhole(local.x, localX) || !ToWhole(local.y, localY)) return false;
  const CClickMask& mask = m_libRecord->mask;
  // The origin is the local coordinate of the mask's first column: with origin -20, a local x of
  // -5.7 is cut to -5 and gives column 15. The 64-bit type keeps the subtraction from overflowing
  // near the int limits.
  const int64_t x = localX - mask.originX;
  const int64_t y = localY - mask.originY;
  // Rows run to rows - 2 only: the stored masks were tested that way.
  if (x < 0 || y < 0 || x >= mask.rowLength || y >= int64_t{mask.rows} - 1) return false;
  return mask.IsObjectPixel(static_cast<int>(x), static_cast<int>(y));
}

bool CBaseClickObject::PollClick() {
  if (!m_enabled) return false;
  const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
  // The hit test precedes the read, so a miss leaves the click for others. Where objects overlap,
  // the one polled first gets it.
  if (!HitTest(ZQ::TPoint<int>(mouse->x, mouse->y), true)) return false;
  // Consumed even when none was pending, so objects polled later see none.
  if (!ZQ::HGENS::GetKeyset()->ReadAndClear(GK_LBUTTON)) return false;
  OnClick();
  return true;
}

void CBaseClickObject::SelectLibraryRecord(const char* suffix) {
  const std::string key = m_name + (suffix ? suffix : "");
  // The name comparison spares a lookup when the record is already the right one.
  if (m_libRecord && m_libRecord->name == key) return;
  if (const CLibRecord* found = GetObjectLibrary().Find(key)) m_libRecord = found;
}

void CBaseClickObject::CreateAnimationVariant(const char* suffix) {
  // The suffix is added to the unchanged m_name, so variants replace each other and suffixes do
  // not pile up. The library record is not switched along with the animation.
  CreateAnimation((m_name + (suffix ? suffix : "")).c_str());
}

void CBaseClickObject::CreateAnimation(const char* path) {
  if (!m_scene || !path) return;
  const ZQ::IAnimationPtr created = m_scene->CreateAnimation(path);
  if (!m_animation) {
    // The first animation has no predecessor to copy from, so it keeps the placement the scene
    // gave it.
    m_animation = created;
  } else if (created) {
    created->SetPosition(m_animation->GetPosition());
    const ZQ::TPoint<float> scale = m_animation->GetScale();
    // Only x loses its sign: a scale of (-0.5, 0.8) becomes (0.5, 0.8).
    created->SetScale(std::fabs(scale.x), scale.y);
    created->SetAngle(m_animation->GetAngle());
    created->SetOpacity(m_animation->GetOpacity());
    created->SetLayer(m_animation->GetLayer());
    // The old animation goes only after its placement has been copied.
    m_animation->Destroy();
    m_animation = created;
  }
  if (m_animation) RefreshHitRect();
}

void CBaseClickObject::ClearAnimation() {
  if (m_animation) {
    m_animation->Destroy();
    m_animation.Reset();
  }
  // With no record, HitTest and HitMask fail until SelectLibraryRecord finds one again. The hit
  // rectangle is not reset, so HitRect alone can still succeed.
  m_libRecord = nullptr;
}
