/*
 * Turns evaluated animation tracks into the state of one HGE sprite and draws it. Each Update
 * first lets CDrawableAbstract do its work, then pushes only what changed: a new resource id
 * rebuilds the sprite with its colour and hotspot, otherwise colour and hotspot are refreshed
 * separately. The draw position is copied at the end of Update, and both Render and
 * GetBoundingRect use that copy with the transform's current angle and scale. Without a picture
 * nothing is drawn.
 */
#include "framework/core/render/sprite_object.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/engine_ref.h"
#include "framework/core/render/color.h"
#include "framework/core/render/drawable_resources.h"
#include "framework/core/truncate.h"

namespace ZQ::HGENS {

namespace {

// Positions and scales come from data: NaN or a value outside int must
// not reach an undefined conversion.
int TruncateEdge(float value) { return TruncateToInt(value); }

}  // namespace

CSpriteObject::CSpriteObject() = default;

CSpriteObject::~CSpriteObject() {
  m_modifier.Reset();
  m_sprite.Reset();
}

THolder<IObjectAnimation> CSpriteObject::Create(const THolder<IObjectData>& data) {
  const THolder<CSpriteObject> object(new CSpriteObject());
  object->Init(data);
  return THolder<IObjectAnimation>(object.Get());
}

bool CSpriteObject::QueryInterface(const int& id, void** result) {
  if (id == IID_IObjectAnimation) return Answer<IObjectAnimation>(result);
  if (id == IID_IDrawable) return Answer<IDrawable>(result);
  if (id == IID_ISubstitutedContainer) return Answer<ISubstitutedContainer>(result);
  if (id == IID_ISprite) return Answer<ISprite>(result);
  return CBaseObject::QueryInterface(id, result);
}

void CSpriteObject::Init(const THolder<IObjectData>& data) {
  CDrawableAbstract::Init(data);
  m_modifier = MakeParamModifier(m_objectData ? m_objectData->GetParamModifiers()
                                              : THolder<CParamModifierList>());
}

bool CSpriteObject::Update(const float& dt) {
  CDrawableAbstract::Update(dt);
  // Without an animation nothing was evaluated, so nothing changed.
  if (!m_animation) return true;
  // ApplyImage already applies colour and hotspot to the new sprite, so the other change flags
  // matter only when the picture stays.
  if (m_idResource.changed) {
    ApplyImage();
  } else if (m_sprite) {
    if ((m_transform.dirty & CTransform::DirtyOpacity) || m_color.changed || m_blend.changed) {
      ApplyColor();
    }
    if (m_hotspot.changed) ApplyHotspot();
  }
  m_drawPosition = m_transform.position;
  return true;
}

void CSpriteObject::ApplyImage() {
  const THolder<IImage> image = CreateDrawableImage(m_idResource.Value());
  if (!image) {
    m_sprite.Reset();
    return;
  }
  m_sprite = image->GetSprite();
  if (!m_sprite) return;
  ApplyColor();
  ApplyHotspot();
}

void CSpriteObject::ApplyColor() {
  if (!m_sprite) return;
  // With blend 0 the tint stays white, and neither the Color track nor a code colour shows.
  DWORD source = 0x00FFFFFF;
  const int blend = m_blend.Value();
  if (blend != 0) {
    source = m_codeColor != kNoCodeColor ? m_codeColor : hgeColorRGB::GetHWColor(m_color.Value());
  }
  // Translates the track's blend numbers to the sprite's; an unknown number leaves the sprite's
  // current mode in place.
  switch (blend) {
    case 0:
    case 2: m_sprite->SetBlendMode(2); break;
    case 1: m_sprite->SetBlendMode(3); break;
    case 3: m_sprite->SetBlendMode(1); break;
    case 4: m_sprite->SetBlendMode(0); break;
    default: break;
  }
  // Clamped, so that an opacity outside 0..1 cannot spill into red.
  const DWORD alpha = hgeColorRGB::ChannelByte(m_transform.opacity);
  // Alpha comes from the opacity alone: source 0xFF3366CC with an alpha byte of 0x80 gives
  // 0x803366CC.
  m_sprite->SetColor((source & 0x00FFFFFF) | (alpha << 24));
}

void CSpriteObject::ApplyHotspot() {
  if (!m_sprite) return;
  // The track holds hundredths of a percent of the picture's size.
  const TPoint<float>& hotspot = m_hotspot.Value();
  // A track value of 5000 on a picture 200 wide puts the hotspot at 100, its middle.
  const double x = hotspot.x * (m_sprite->width / 10000.0);
  const double y = hotspot.y * (m_sprite->height / 10000.0);
  m_sprite->SetHotSpot(static_cast<float>(x), static_cast<float>(y));
}

void CSpriteObject::ApplyModifiers() {
  if (!m_modifier) return;
  ApplyModifierOffset(*m_modifier, FrameSeconds(), m_transform);
  // Adds to the angle already in the transform, so a second call on the same transform would turn
  // it twice.
  m_transform.SetAngle(m_transform.angle + m_modifier->GetValue(1));
}

void CSpriteObject::Render() {
  if (!m_sprite) return;
  m_sprite->RenderEx(m_drawPosition.x, m_drawPosition.y, m_transform.angle, m_transform.scale.x,
                     m_transform.scale.y);
}

CRect CSpriteObject::GetBoundingRect() {
  if (!m_sprite) {
    m_boundingRect = CRect{};
    return m_boundingRect;
  }
  hgeRect box;
  m_sprite->GetBoundingBoxEx(m_drawPosition.x, m_drawPosition.y, m_transform.angle,
                             m_transform.scale.x, m_transform.scale.y, &box);
  CRect rect{TruncateEdge(box.x1), TruncateEdge(box.y1), TruncateEdge(box.x2),
             TruncateEdge(box.y2)};
  // Keeps left <= right and top <= bottom for callers, whatever order the corners come in.
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  m_boundingRect = rect;
  return m_boundingRect;
}

DWORD CSpriteObject::GetColor() { return m_sprite ? m_sprite->GetColor(0) : 0xFFFFFFFF; }

void CSpriteObject::SetColor(DWORD color, int blend) {
  // Stored even without a picture, so a later ApplyImage can use it. Passing 0xFFFFFFFF equals
  // kNoCodeColor and hands the tint back to the Color track. The blend is not stored, so the next
  // ApplyColor takes it from the Blend track again.
  m_codeColor = color;
  if (!m_sprite) return;
  m_sprite->SetColor(color);
  m_sprite->SetBlendMode(blend);
}

}  // namespace ZQ::HGENS
