// The drawable that shows a picture inside an animation object: its IDResource
// track names a sprite info, its Color, Blend and Opaque tracks (or a colour
// set by code) tint it, its Hotspot track places the picture's anchor, and it
// is drawn rotated and scaled at the composed position. Its pictures come
// through the drawable resources (framework/core/render/drawable_resources.h).
#pragma once

#include "engine/hge.h"
#include "framework/core/animation/drawable.h"
#include "framework/core/animation/param_modifier.h"
#include "framework/core/animation/sprite.h"
#include "framework/core/render/hge_sprite.h"
#include "framework/core/render/image.h"

namespace ZQ::HGENS {

class CSpriteObject : public CDrawableAbstract, public ISprite, public CBaseObject {
 public:
  // "No colour set by code": the Color track is used.
  static constexpr DWORD kNoCodeColor = 0xFFFFFFFF;

  CSpriteObject();
  ~CSpriteObject() override;
  CSpriteObject(const CSpriteObject&) = delete;
  CSpriteObject& operator=(const CSpriteObject&) = delete;

  // What sprite object data's CreateObject does: a new object, set up from
  // the data (Init), held by the result.
  static THolder<IObjectAnimation> Create(const THolder<IObjectData>& data);

  bool QueryInterface(const int& id, void** result) override;

  // IObjectAnimation
  void Init(const THolder<IObjectData>& data) override;
  // Always true.
  bool Update(const float& dt) override;

  // Adds the modifier's x, y and angle to the transform being built.
  void ApplyModifiers() override;

  // IDrawable
  void Render() override;
  // The axis-aligned box of the drawn corners, edges truncated toward zero;
  // all 0 without a picture.
  CRect GetBoundingRect() override;

  // ISprite
  DWORD GetColor() override;
  // Onto the corners at once; the next colour application keeps only its
  // red, green and blue.
  void SetColor(DWORD color, int blend) override;

  void ApplyImage();
  void ApplyColor();
  void ApplyHotspot();

  const THolder<CHGESprite>& GetHGESprite() const { return m_sprite; }
  const THolder<IParamModifier>& GetParamModifier() const { return m_modifier; }
  DWORD GetCodeColor() const { return m_codeColor; }
  const TPoint<float>& GetDrawPosition() const { return m_drawPosition; }

 private:
  DWORD m_codeColor = kNoCodeColor;
  THolder<CHGESprite> m_sprite;
  CRect m_boundingRect;
  TPoint<float> m_drawPosition{0.0f, 0.0f};
  THolder<IParamModifier> m_modifier;
};

}  // namespace ZQ::HGENS
