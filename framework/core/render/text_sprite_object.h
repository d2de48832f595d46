// The drawable that shows a text inside an animation object: its IDResource
// track names a text description (font, tracking, line spacing, alignment,
// default text), code replaces the text through ITextSprite, and the text is
// laid out into a bounding rectangle and drawn as an aligned block.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/animation/drawable.h"
#include "framework/core/animation/param_modifier.h"
#include "framework/core/animation/sprite.h"
#include "framework/core/render/color.h"
#include "framework/core/render/font.h"
#include "framework/core/render/text_description.h"

namespace ZQ {

namespace HGENS {

class CTextSpriteObject : public CDrawableAbstract, public ITextSprite, public CBaseObject {
 public:
  CTextSpriteObject();
  ~CTextSpriteObject() override;
  CTextSpriteObject(const CTextSpriteObject&) = delete;
  CTextSpriteObject& operator=(const CTextSpriteObject&) = delete;

  // What text-sprite object data's CreateObject does: a new object, set up
  // from the data (Init), held by the result.
  static THolder<IObjectAnimation> Create(const THolder<IObjectData>& data);

  bool QueryInterface(const int& id, void** result) override;

  // IObjectAnimation
  void Init(const THolder<IObjectData>& data) override;
  // Always true.
  bool Update(const float& dt) override;

  // Adds the modifier's x and y to the transform being built; the angle is
  // left alone.
  void ApplyModifiers() override;

  // IDrawable
  void Render() override;
  // As laid out; nothing clips the drawing to it.
  CRect GetBoundingRect() override { return m_boundingRect; }

  // ITextSprite
  const std::u16string& GetText() const override { return m_displayedText; }
  void SetText(const std::u16string& text) override;
  void SetTextW(const char16_t* text) override;
  void SetNumber(int number) override;
  DWORD GetColor() override;
  // Once set by code, Color keys no longer change the colour.
  void SetColor(DWORD argb) override;
  THolder<ITextDescrition> GetTextDescription() const override { return m_description; }
  THolder<IFont> GetFont() const override { return m_font; }

  // The description of that number and its font; a number that names none
  // empties the description and leaves the font to the next layout.
  void SetTextDescription(int16_t number);
  // Font state, default text, anchor, line count and bounding rectangle.
  void Layout();

  int GetLineCount() const { return m_lineCount; }
  const TPoint<float>& GetAnchor() const { return m_anchor; }
  const hgeColor& GetTextColor() const { return m_textColor; }
  bool IsColorSetByCode() const { return m_colorSetByCode; }
  const THolder<IParamModifier>& GetParamModifier() const { return m_modifier; }

 private:
  int m_lineCount = 0;
  bool m_colorSetByCode = false;
  hgeColor m_textColor{1.0f, 1.0f, 1.0f, 1.0f};
  THolder<IParamModifier> m_modifier;
  THolder<ITextDescrition> m_description;
  THolder<IFont> m_font;
  std::u16string m_displayedText;
  std::u16string m_codeText;
  TPoint<float> m_anchor{0.0f, 0.0f};
  CRect m_boundingRect;
};

// 1 + the places where the text holds the pair backslash and "n".
int CountTextLines(const std::u16string& text);

}  // namespace HGENS
}  // namespace ZQ
