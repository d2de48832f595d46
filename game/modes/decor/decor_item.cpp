/*
 * Runs one decoration item: its position, its look and the animation that shows it. Update acts on
 * the mode: a held item follows the stored pointer, a dropped one becomes placed, and a placed one
 * is put back at its position. Movement goes through SetPosition, which picks the snapped or the
 * plain point and takes the red sign along. Views and replacements swap the animation and the
 * library record together, and only once both are found. Many methods also work without an
 * animation and then just record their state.
 */
#include "game/modes/decor/decor_item.h"

#include <cmath>

#include "framework/core/accessors.h"
#include "framework/core/animation/sprite.h"
#include "framework/core/log.h"
#include "framework/core/mouse.h"
#include "framework/services/resources/resource_cache.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"

namespace {

// The looks of states 0 to 2: the colour is added to the picture.
constexpr int kLookBlend = BLEND_COLORADD | BLEND_ALPHABLEND;
// The colour is added to the picture, so black leaves it unchanged, while the red look adds 0x55
// to the red channel alone.
constexpr DWORD kNormalColor = 0xFF000000;
constexpr DWORD kHighlightColor = 0xFF444444;
constexpr DWORD kRedColor = 0xFF550000;
constexpr float kDimmedOpacity = 0.2f;
constexpr char kRedSignPath[] = "decorate.red_sign";

// Half the side of the placeholder drawn without an animation.
constexpr float kPlaceholderHalf = 15.0f;
constexpr DWORD kWhite = 0xFFFFFFFF;
// The depth of the zero-length line that makes the engine draw the quad.
constexpr float kFlushLineDepth = 0.5f;

constexpr int kViewCount = 4;
// Indexed by the orientation, so the order here is the order in which Rotate steps through the
// views.
constexpr const char* kViewSuffixes[kViewCount] = {"", "_back", "_back_F", "_F"};
constexpr char kFlippedSuffix[] = "_F";

// What an item without a library record reads: no footprint, price 0 and
// placement type 0, which no test accepts.
const CLibRecord& EmptyLibRecord() {
  // One shared object, because HasLibRecord recognises a missing record by this address.
  static const CLibRecord empty;
  return empty;
}

}  // namespace

std::string AnimationNameOfPath(const std::string& path) {
  const std::size_t dot = path.find('.');
  return dot == std::string::npos ? path : path.substr(dot + 1);
}

CDecorItemHolder CDecorItem::Create(const CLevelObjectRecord& record,
                                    const ZQ::THolder<ZQ::IScene>& scene) {
  return CDecorItemHolder(new CDecorItem(record, scene));
}

CDecorItem::CDecorItem(const CLevelObjectRecord& record, const ZQ::THolder<ZQ::IScene>& scene)
    : CBaseClickObject(record, scene),
      m_surfaceHeight(record.surfaceHeight),
      m_lift(record.purchaseOffset) {
  // GetLibrary dereferences the pointer without a test, so the fallback must be in place before
  // the footprint is read.
  if (!m_libRecord) {
    ZQ::HGENS::Log("Decoration item \"%s\": no library record", m_name.c_str());
    m_libRecord = &EmptyLibRecord();
  }
  RefreshFootprint();
  if (m_kind == KindWallCovering || m_kind == KindFloorCovering) {
    m_textureName =
        (m_kind == KindWallCovering ? "wall_" : "floor_") + std::to_string(record.objectId);
    m_texture = ZQ::HGENS::CResourceCache::GetInstance()->GetTextureByName(m_textureName);
  }
}

CDecorItem::~CDecorItem() {
  DestroyRedSign();
  m_carriedItem.Reset();
}

bool CDecorItem::QueryInterface(const int& id, void** result) {
  // Each interface is handed out at its own address.
  void* found = nullptr;
  if (id == ZQ::IID_IBase) found = static_cast<ZQ::IBase*>(this);
  if (id == ZQ::IID_IDrawable) found = static_cast<ZQ::IDrawable*>(this);
  // A failed query also clears the caller's pointer. Only a successful one adds a reference, which
  // the caller then has to release.
  if (result) *result = found;
  if (!found || !result) return false;
  AddRef();
  return true;
}

bool CDecorItem::HasLibRecord() const { return m_libRecord != &EmptyLibRecord(); }

// --- Drawing ---

void CDecorItem::Render() {
  if (!m_drawVisible || !m_hasPlaceholder || !m_hge) return;
  m_hge->Gfx_RenderQuad(&m_placeholder);
  m_hge->Gfx_RenderLine(0.0f, 0.0f, 0.0f, 0.0f, kWhite, kFlushLineDepth);
}

ZQ::CRect CDecorItem::GetBoundingRect() {
  m_hitRect = m_animation ? m_animation->GetBoundingRect() : ZQ::CRect{};
  return m_hitRect;
}

void CDecorItem::SetVisible(bool visible) {
  m_drawVisible = visible;
  if (m_animation) m_animation->SetVisible(visible);
}

void CDecorItem::BuildPlaceholder() {
  const float x = static_cast<float>(m_position.x);
  const float y = static_cast<float>(m_position.y);
  // Each row is x, y and the two texture coordinates, going round from the bottom left corner. An
  // item at (100, 50) gets a square from (85, 35) to (115, 65).
  const float corners[4][4] = {{x - kPlaceholderHalf, y + kPlaceholderHalf, 0.0f, 0.0f},
                               {x - kPlaceholderHalf, y - kPlaceholderHalf, 0.0f, 1.0f},
                               {x + kPlaceholderHalf, y - kPlaceholderHalf, 1.0f, 1.0f},
                               {x + kPlaceholderHalf, y + kPlaceholderHalf, 1.0f, 0.0f}};
  for (int i = 0; i < 4; ++i) {
    m_placeholder.v[i] =
        hgeVertex{corners[i][0], corners[i][1], 0.0f, kWhite, corners[i][2], corners[i][3]};
  }
  m_placeholder.tex = 0;
  m_placeholder.blend = BLEND_DEFAULT;
  m_hasPlaceholder = true;
}

// --- Position and modes ---

void CDecorItem::SetPosition(int x, int y) {
  m_position = ZQ::TPoint<int>(x, y);
  if (!m_animation) {
    BuildPlaceholder();
    return;
  }
  // Only the animation goes to the snapped point. m_position keeps the plain one, which the grid
  // manager reads to find the item's cell.
  const bool snappedView = (m_mode == ModePlaced || m_mode == ModeHeld) && IsSnapped();
  const ZQ::TPoint<int>& at = snappedView ? m_snappedPosition : m_position;
  m_animation->SetPositionXY(static_cast<float>(at.x), static_cast<float>(at.y));
  if (m_redSign) CentreRedSign();
}

void CDecorItem::Update(const float& dt) {
  switch (m_mode) {
    case ModePlaced:
      // Setting the same position again has an effect: a snap stored since the last update moves
      // the animation now.
      if (!GetLibrary().replaces) SetPosition(m_position.x, m_position.y);
      break;
    case ModeHeld: FollowMouse(dt); break;
    case ModeDropped: SetPlaced(); break;
    default: break;
  }
  if (m_animation) m_animation->Update(dt);
}

void CDecorItem::FollowMouse(const float& dt) {
  // The offset saved by BeginDrag keeps the grabbed spot under the pointer. Grabbed at (210, 160)
  // while standing at (200, 150), the offset is (10, 10), and a pointer at (250, 170) puts the
  // item at (240, 160).
  SetPosition(m_pointer.x - m_dragOffset.x, m_pointer.y - m_dragOffset.y);
  if (m_redSign) m_redSign->Update(dt);
}

void CDecorItem::BeginDrag() {
  const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
  m_dragStart = m_position;
  m_dragOffset = ZQ::TPoint<int>(mouse->x - m_position.x, mouse->y - m_position.y);
  RefreshFootprint();
}

void CDecorItem::SetPlaced() {
  if (m_animation) m_animation->SetOpacity(1.0f);
  // This reads the old mode, so it has to come before the mode is changed.
  if (m_mode == ModeHeld) RefreshFootprint();
  m_mode = ModePlaced;
}

void CDecorItem::SetPointerPosition(const ZQ::TPoint<int>& pointer) {
  m_pointer = pointer;
  m_hasPointer = true;
}

void CDecorItem::RefreshFootprint() {
  const CLibRecord& library = GetLibrary();
  m_footprintWidth = m_footprintSwapped ? library.footprintExtent2 : library.footprintExtent1;
  m_footprintDepth = m_footprintSwapped ? library.footprintExtent1 : library.footprintExtent2;
}

void CDecorItem::SetFootprintSwapped(bool swapped) {
  m_footprintSwapped = swapped;
  RefreshFootprint();
}

// --- Display states ---

void CDecorItem::SetSpriteColor(DWORD color) {
  // The first drawable may not be a sprite; the query then yields nothing and the colour is
  // skipped. Callers make sure there is an animation.
  const ZQ::TSmartIPtr<ZQ::ISprite, ZQ::IID_ISprite> sprite(m_animation->GetObject(0));
  if (sprite) sprite->SetColor(color, kLookBlend);
}

// The way back from the other looks: it undoes the opacity, the colour and the sign together,
// whichever of them was changed. The other setters touch only their own part.
void CDecorItem::SetNormal() {
  if (m_displayState == DisplayNormal) return;
  if (m_animation) {
    m_animation->SetOpacity(1.0f);
    SetSpriteColor(kNormalColor);
    DestroyRedSign();
  }
  m_displayState = DisplayNormal;
}

void CDecorItem::SetDimmed() {
  if (m_displayState == DisplayDimmed) return;
  if (m_animation) m_animation->SetOpacity(kDimmedOpacity);
  m_displayState = DisplayDimmed;
}

void CDecorItem::SetHighlighted() {
  if (m_displayState == DisplayHighlighted) return;
  if (m_animation) SetSpriteColor(kHighlightColor);
  m_displayState = DisplayHighlighted;
}

void CDecorItem::ShowRedSign() {
  if (m_displayState == DisplayInvalid) return;
  if (m_animation) {
    SetSpriteColor(kRedColor);
    if (m_scene && !m_redSign) {
      m_redSign = m_scene->CreateAnimation(kRedSignPath);
      if (m_redSign) {
        m_redSign->Play("all", -1, false);
        m_redSign->SetLayer(m_animation->GetLayer() + 1);
        // A new sign needs placing at once, since otherwise it is centred only when the item
        // moves.
        CentreRedSign();
      }
    }
  }
  m_displayState = DisplayInvalid;
}

void CDecorItem::CentreRedSign() {
  // The bounds follow a move only once the animation has applied it.
  m_animation->Refresh();
  // The centre is taken in whole pixels, so bounds from 10 to 25 give 17. Both the animation and
  // the sign must exist here.
  const ZQ::CRect bounds = m_animation->GetBoundingRect();
  m_redSign->SetPositionXY(static_cast<float>((bounds.left + bounds.right) / 2),
                           static_cast<float>((bounds.top + bounds.bottom) / 2));
}

void CDecorItem::DestroyRedSign() {
  if (!m_redSign) return;
  m_redSign->Destroy();
  m_redSign.Reset();
}

// --- Views ---

std::string CDecorItem::ViewName(int orientation) const {
  // Built from the base name each time, so suffixes do not pile up. The orientation must be 0 to
  // 3, which Rotate ensures by wrapping.
  return m_name + kViewSuffixes[orientation];
}

void CDecorItem::Rotate() {
  m_orientation = (m_orientation + 1) % kViewCount;
  SwitchVariant(ViewName(m_orientation));
}

void CDecorItem::SetFlipped(bool flipped) {
  if (flipped == m_flipped) return;
  // The flag is set even when the view is missing, so the repeated calls from SnapToGrid do not
  // look it up again and again.
  SwitchVariant(flipped ? m_name + kFlippedSuffix : m_name);
  m_flipped = flipped;
}

void CDecorItem::SwitchVariant(const std::string& name) {
  if (!m_animation) return;
  // The animation knows its name without the module.
  const char* shown = m_animation->GetName();
  if (shown && AnimationNameOfPath(name) == shown) return;
  const CLibRecord* record = GetObjectLibrary().Find(name);
  if (!record) return;
  // The old pointer is kept to tell whether CreateAnimation brought a new animation. The footprint
  // is not refreshed here; it keeps its size until the next RefreshFootprint.
  const ZQ::IAnimationPtr old = m_animation;
  CreateAnimation(name.c_str());
  // A view without animation data keeps the old view and its record.
  if (m_animation == old) return;
  m_libRecord = record;
  GetBoundingRect();
}

void CDecorItem::ChangeObject(const std::string& name) {
  if (HasLibRecord() && name == GetLibrary().name) return;
  const CLibRecord* record = GetObjectLibrary().Find(name);
  if (!record) return;
  const ZQ::THolder<ZQ::IScene> scene = m_animation ? m_animation->GetScene() : m_scene;
  // The replacement is created before anything is changed, so a failure leaves the item as it was.
  // The old animation is destroyed only after its layer, position, angle and scale are copied.
  const ZQ::IAnimationPtr created = scene ? scene->CreateAnimation(name) : ZQ::IAnimationPtr();
  if (!created) return;
  m_libRecord = record;
  if (m_animation) {
    created->SetLayer(m_animation->GetLayer());
    created->SetPosition(m_animation->GetPosition());
    created->SetAngle(m_animation->GetAngle());
    const ZQ::TPoint<float> scale = m_animation->GetScale();
    created->SetScale(scale.x, scale.y);
    m_animation->Destroy();
  }
  m_animation = created;
}

// --- Hits, fitting and stacking ---

bool CDecorItem::ContainsPoint(const ZQ::TPoint<int>& point) {
  return HitRect(point, true) && HitMask(point);
}

void CDecorItem::FitToSize(float size) {
  if (m_fitted) return;
  // Set before the checks, so an item without an animation also counts as fitted and is not tried
  // again until SetFitted clears the flag.
  m_fitted = true;
  if (!m_animation) return;
  const ZQ::CRect bounds = m_animation->GetBoundingRect();
  const float width = static_cast<float>(bounds.right - bounds.left);
  const float height = static_cast<float>(bounds.bottom - bounds.top);
  if (!(width > size || height > size)) return;
  m_animation->Update(0.0f);
  // The larger side sets the factor for both: 120 x 80 fitted to 60 gives 0.5 and so 60 x 40.
  // Multiplying the current scale keeps what was set before.
  const float factor = size / (width > height ? width : height);
  const ZQ::TPoint<float> scale = m_animation->GetScale();
  m_animation->SetScale(scale.x * factor, scale.y * factor);
}

bool CDecorItem::AttachItem(const CDecorItemHolder& other) {
  if (m_carriedItem || !other || !GetLibrary().surface) return false;
  // The carrier holds a reference to the carried item, which gets only a flag and a lift and no
  // link back, so no ownership cycle arises. SnapToGrid subtracts that lift to draw the item on
  // top.
  m_carriedItem = other;
  other->SetCarried(true, static_cast<float>(m_surfaceHeight));
  return true;
}

void CDecorItem::SetCarried(bool carried, float lift) {
  m_carried = carried;
  m_carriedLift = lift;
}

void CDecorItem::SetLayer(int layer) {
  m_drawLayer = layer;
  if (m_animation) m_animation->SetLayer(layer);
  if (m_redSign) m_redSign->SetLayer(layer + 1);
}
