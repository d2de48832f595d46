/*
 * Lays out and draws a text whose font, spacing, alignment and default wording come from a
 * numbered description. Update looks the description up when the resource id changes, and runs
 * Layout when the id, position or scale changes; Layout picks the text, counts its lines and
 * computes the bounding box. Text set by code replaces the default wording and is laid out at
 * once. Fonts are shared, so both Layout and Render set the font's state again before using it.
 */
#include "framework/core/render/text_sprite_object.h"

#include <cmath>
#include <string>
#include <utility>

#include "framework/core/engine_ref.h"
#include "framework/core/render/drawable_resources.h"
#include "framework/core/truncate.h"

namespace ZQ::HGENS {

namespace {

// Positions and scales come from data: NaN or a value outside int must
// not reach an undefined conversion.
int Truncate(float value) { return TruncateToInt(value); }

}  // namespace

// Counts the two characters backslash and n, as written in the text data; a real newline character
// adds no line. A text with two such pairs gives 3, and an empty text gives 1.
int CountTextLines(const std::u16string& text) {
  int lines = 1;
  // Adding 1 to i, instead of subtracting 1 from the unsigned size, keeps an empty text from
  // wrapping round to a huge bound.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'\\' && text[i + 1] == u'n') ++lines;
  }
  return lines;
}

CTextSpriteObject::CTextSpriteObject() = default;

CTextSpriteObject::~CTextSpriteObject() {
  m_displayedText.clear();
  m_codeText.clear();
  m_font.Reset();
  m_description.Reset();
  m_modifier.Reset();
}

THolder<IObjectAnimation> CTextSpriteObject::Create(const THolder<IObjectData>& data) {
  const THolder<CTextSpriteObject> object(new CTextSpriteObject());
  object->Init(data);
  return THolder<IObjectAnimation>(object.Get());
}

bool CTextSpriteObject::QueryInterface(const int& id, void** result) {
  if (id == IID_IObjectAnimation) return Answer<IObjectAnimation>(result);
  if (id == IID_IDrawable) return Answer<IDrawable>(result);
  if (id == IID_ISubstitutedContainer) return Answer<ISubstitutedContainer>(result);
  if (id == IID_ITextSprite) return Answer<ITextSprite>(result);
  return CBaseObject::QueryInterface(id, result);
}

void CTextSpriteObject::Init(const THolder<IObjectData>& data) {
  CDrawableAbstract::Init(data);
  m_modifier = MakeParamModifier(m_objectData ? m_objectData->GetParamModifiers()
                                              : THolder<CParamModifierList>());
}

bool CTextSpriteObject::Update(const float& dt) {
  CDrawableAbstract::Update(dt);
  // Without an animation nothing was evaluated, so nothing changed.
  if (!m_animation) return true;
  const bool idChanged = m_idResource.changed;
  // Only the low 16 bits name the description, read as signed: 0x10005 gives 5 and 0xFFFF gives
  // -1.
  if (idChanged) SetTextDescription(static_cast<int16_t>(m_idResource.Value() & 0xFFFF));
  // Must follow the description lookup, since Layout reads the new description and font. Rotation
  // does not trigger it, because the box ignores the angle.
  if ((m_transform.dirty & (CTransform::DirtyPosition | CTransform::DirtyScale)) || idChanged) {
    Layout();
  }
  if (!m_colorSetByCode && m_color.changed) m_textColor = m_color.Value();
  return true;
}

void CTextSpriteObject::SetTextDescription(int16_t number) {
  m_description = FindTextDescription(number);
  // An unknown number leaves the old font in place here; Layout then drops it, after which Render
  // draws nothing.
  if (m_description) m_font = FindFont(m_description->GetFontId());
}

void CTextSpriteObject::Layout() {
  if (!m_description) {
    m_font.Reset();
    return;
  }
  if (!m_font) return;
  const THolder<ITextDescrition> description = m_description;
  const THolder<IFont> font = m_font;
  font->SetTracking(description->GetTracking());
  font->SetLineSpacing(description->GetLineSpacing());
  font->SetScale(m_transform.scale);
  // An empty code text means "use the default", so setting an empty text brings the description's
  // wording back once a description and font are present.
  if (m_codeText.empty()) {
    const char16_t* text = description->GetDefaultText();
    m_displayedText = text ? text : u"";
  }

  const float x = m_transform.position.x, y = m_transform.position.y;
  const float sx = m_transform.scale.x, sy = m_transform.scale.y;
  const float h = font->GetHeight();
  const float d = static_cast<float>(font->GetBaseOffset());

  // Only the first line is measured.
  const int width = Truncate(font->GetLineWidth(m_displayedText.c_str()) * sx);
  float left = x;
  switch (description->GetHorizontalAlign()) {
    case 2: left = x - static_cast<float>(width); break;
    // Integer halving: a width of 101 at x 200 gives left 150 and right 251.
    case 1: left = x - static_cast<float>(width / 2); break;
    default: break;
  }
  CRect rect;
  rect.left = Truncate(left);
  rect.right = rect.left + width;
  m_anchor.x = x;

  m_lineCount = CountTextLines(m_displayedText);
  const float n = static_cast<float>(m_lineCount);
  const float lineHeight = h * sy;
  float top = 0.0f, bottom = 0.0f;
  // The box is one scaled line height tall per line in each case. With height 20, scale 1, base
  // offset 4, two lines and y 100, it spans 116 to 156 for 16, 96 to 136 for 32, 72 to 112 for 64,
  // and 84 to 124 otherwise.
  switch (description->GetVerticalAlign()) {
    case 16:
      m_anchor.y = y + lineHeight - d;
      top = m_anchor.y;
      bottom = m_anchor.y + lineHeight * n;
      break;
    case 32:
      m_anchor.y = y - d;
      top = m_anchor.y;
      bottom = m_anchor.y + lineHeight * n;
      break;
    case 64:
      m_anchor.y = y - (d + h * (n - 2.0f) * sy) * 0.5f;
      top = m_anchor.y - (lineHeight - d) - 0.5f * lineHeight * (n - 1.0f);
      bottom = m_anchor.y + d + 0.5f * lineHeight * (n - 1.0f);
      break;
    default:
      m_anchor.y = y;
      top = y - (lineHeight - d);
      bottom = y + d + lineHeight * (n - 1.0f);
      break;
  }
  rect.top = Truncate(top);
  rect.bottom = Truncate(bottom);
  // A negative scale makes the width or line height negative and turns the edges over.
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  m_boundingRect = rect;
}

void CTextSpriteObject::Render() {
  if (!m_font) return;
  const THolder<IFont> font = m_font;
  int horizontal = 0, vertical = 0;
  if (m_description) {
    font->SetTracking(m_description->GetTracking());
    font->SetLineSpacing(m_description->GetLineSpacing());
    horizontal = m_description->GetHorizontalAlign();
    vertical = m_description->GetVerticalAlign();
  }
  // Fonts are shared between texts, so their state is set before each draw.
  font->SetColors(m_textColor);
  font->SetOpacity(m_transform.opacity);
  // A colour set by code also fixes the blend at 2, overriding the Blend track.
  font->SetBlendMode(m_colorSetByCode ? 2 : m_blend.Value());
  font->SetScale(m_transform.scale);
  font->SetRotation(m_transform.angle);
  font->RenderAligned(&m_transform, m_displayedText.c_str(), horizontal, vertical, m_lineCount);
}

void CTextSpriteObject::ApplyModifiers() {
  // Takes only the offset from the modifier; unlike CSpriteObject, it leaves the angle alone.
  if (m_modifier) ApplyModifierOffset(*m_modifier, FrameSeconds(), m_transform);
}

void CTextSpriteObject::SetText(const std::u16string& text) {
  m_codeText = text;
  // Set here as well as in Layout, which returns early without a description or font and leaves a
  // non-empty code text untouched.
  m_displayedText = text;
  Layout();
}

void CTextSpriteObject::SetTextW(const char16_t* text) {
  // A null pointer counts as an empty text and so selects the default wording.
  SetText(text ? std::u16string(text) : std::u16string());
}

void CTextSpriteObject::SetNumber(int number) {
  const std::string digits = std::to_string(number);
  // Digits and the minus sign are plain ASCII, so widening each char gives valid UTF-16: -12
  // becomes the text "-12".
  SetText(std::u16string(digits.begin(), digits.end()));
}

DWORD CTextSpriteObject::GetColor() { return hgeColorRGB::GetHWColor(m_textColor); }

void CTextSpriteObject::SetColor(DWORD argb) {
  m_textColor = ColorFromARGB(argb);
  // From here on Update no longer copies the Color track into m_textColor.
  m_colorSetByCode = true;
}

}  // namespace ZQ::HGENS
