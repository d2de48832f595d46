/*
 * Measures UTF-16 text and draws it from a table of glyph sprites. Measuring and drawing share
 * GetGlyph, Advance and IsLineBreak, so alignment fits what is drawn; a change to one of these
 * affects both. Render applies the font's own scale and rotation around a point, while
 * RenderAligned ignores them and leaves placement to the given transform. The glyph sprites are
 * reused between draws, so both set colour and blend mode again before drawing.
 */
#include "framework/services/resources/font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace ZQ::HGENS {
namespace {

// Never reads past the terminator: the second unit is looked at only when the first is a
// backslash.
bool IsLineBreak(const char16_t* at) { return at[0] == u'\\' && at[1] == u'n'; }

}  // namespace

tagChar::tagChar(int xOff, int edge, int yOff, HTEXTURE page, float x, float y, float width,
                 float height)
    : xOffset(xOff),
      advanceEdge(edge),
      yOffset(yOff),
      sprite(new CHGESprite(page, x, y, width, height)) {}

// The table has its full size from the start, with empty slots, so GetGlyph needs no check against
// a loaded size.
CFont::CFont() : m_glyphs(kGlyphSlots) {}

CFont::~CFont() = default;

const tagChar* CFont::GetGlyph(char16_t code) const {
  if (code >= kGlyphSlots) return nullptr;
  return m_glyphs[code].Get();
}

float CFont::Advance(const tagChar* glyph) const {
  if (!glyph) return 0.0f;
  // Wide enough that no tracking from a script can overflow.
  const int64_t edge = static_cast<int64_t>(glyph->advanceEdge) - glyph->xOffset;
  // Only the edge difference is made positive; a negative tracking still narrows the advance. Edge
  // 12, x offset 2, tracking 1 and spacing 2 give 13.
  return static_cast<float>(static_cast<int64_t>(m_tracking) + m_spacing + std::llabs(edge));
}

float CFont::GetLineWidth(const char16_t* text) const {
  if (!text) return 0.0f;
  float width = 0.0f;
  // Stops at the first line break, so the drawing methods can pass the rest of the text and get
  // the width of the current line.
  for (const char16_t* at = text; *at && !IsLineBreak(at); ++at) width += Advance(GetGlyph(*at));
  return width;
}

float CFont::GetTextWidth(const char16_t* text) const {
  if (!text) return 0.0f;
  float widest = 0.0f;
  float width = 0.0f;
  for (const char16_t* at = text; *at; ++at) {
    if (IsLineBreak(at)) {
      widest = std::max(widest, width);
      width = 0.0f;
      // Steps onto the "n"; the loop's own increment then moves past it.
      ++at;
      continue;
    }
    width += Advance(GetGlyph(*at));
  }
  // The last line has no break after it, so it is compared here.
  return std::max(widest, width);
}

float CFont::GetHeight() const {
  return static_cast<float>(std::abs(static_cast<int64_t>(m_metricC) - m_metricA));
}

int CFont::GetBaseOffset() const {
  return static_cast<int>(std::abs(static_cast<int64_t>(m_metricC) - m_metricB));
}

void CFont::SetRotation(float angle) {
  m_angle = angle;
  // Render uses these stored values for each glyph, so the angle must be changed through this
  // method to keep the three in step.
  m_sine = std::sin(angle);
  m_cosine = std::cos(angle);
}

void CFont::SetBlendMode(int mode) {
  switch (mode) {
    case 0:
      m_blend = 2;
      m_color = hgeColor(1.0f, 1.0f, 1.0f, 1.0f);
      break;
    case 1: m_blend = 3; break;
    case 2: m_blend = 2; break;
    case 3: m_blend = 1; break;
    case 4: m_blend = 0; break;
    default: break;
  }
}

void CFont::PrepareGlyph(hgeSprite& sprite) const {
  const DWORD rgb = hgeColorRGB::GetHWColor(m_color) & 0x00FFFFFFu;
  // The alpha byte comes from the opacity alone; the alpha of m_color is masked off above.
  sprite.SetColor((hgeColorRGB::ChannelByte(m_opacity) << 24) | rgb);
  sprite.quad.blend = m_blend;
}

void CFont::Render(const float& x, const float& y, const char16_t* text, int horizontal) {
  if (!text) return;
  const float sx = m_scale.x, sy = m_scale.y;
  // The pen's start on a line whose first character is `line`.
  const auto lineStart = [&](const char16_t* line) {
    if (horizontal == 2) return x - GetLineWidth(line) * sx;
    if (horizontal == 1) return x - GetLineWidth(line) * sx * 0.5f;
    return x;
  };
  float penX = lineStart(text);
  float penY = y;
  for (const char16_t* at = text; *at; ++at) {
    if (IsLineBreak(at)) {
      penY += (GetHeight() + static_cast<float>(m_lineSpacing)) * sy;
      ++at;
      // Here `at` is on the "n", so the next line starts one unit later.
      penX = lineStart(at + 1);
      continue;
    }
    const tagChar* glyph = GetGlyph(*at);
    if (!glyph) continue;
    float drawX = penX - static_cast<float>(glyph->xOffset) * sx;
    float drawY = penY - static_cast<float>(glyph->yOffset);
    if (sx == 1.0f) drawX = std::trunc(drawX);
    if (sy == 1.0f) drawY = std::trunc(drawY);
    if (m_angle != 0.0f) {
      // Turns the glyph's position around the text's origin (x, y), while the pen itself stays
      // unrotated. With sine 1 and cosine 0, a glyph 10 to the right of the origin lands 10 below
      // it.
      const float dx = drawX - x, dy = drawY - y;
      drawX = x + dx * m_cosine - dy * m_sine;
      drawY = y + dx * m_sine + dy * m_cosine;
    }
    hgeSprite& sprite = glyph->sprite->GetSprite();
    PrepareGlyph(sprite);
    sprite.RenderEx(drawX, drawY, m_angle, sx, sy);
    penX += Advance(glyph) * sx;
  }
}

void CFont::RenderAligned(const CTransform* transform, const char16_t* text, int horizontal,
                          int vertical, int lineCount) {
  if (!transform || !text) return;
  const float height = GetHeight();
  const float base = static_cast<float>(GetBaseOffset());
  const auto lineStart = [&](const char16_t* line) {
    if (horizontal == 2) return -GetLineWidth(line);
    if (horizontal == 1) return -GetLineWidth(line) * 0.5f;
    return 0.0f;
  };
  float localY = 0.0f;
  // Other values keep the first line at 0. With height 20, base 15 and three lines, 16 gives 5, 32
  // gives 15 and 64 gives -17.5, which is floored to -18 below.
  if (vertical == 16) localY = height - base;
  else if (vertical == 32) localY = base;
  else if (vertical == 64) localY = -0.5f * (height * static_cast<float>(lineCount - 2) + base);
  float localX = std::floor(lineStart(text));
  localY = std::floor(localY);
  for (const char16_t* at = text; *at; ++at) {
    if (IsLineBreak(at)) {
      localY = std::floor(localY + height + static_cast<float>(m_lineSpacing));
      ++at;
      localX = std::floor(lineStart(at + 1));
      continue;
    }
    const tagChar* glyph = GetGlyph(*at);
    if (!glyph) continue;
    hgeSprite& sprite = glyph->sprite->GetSprite();
    const float left = localX - static_cast<float>(glyph->xOffset);
    const float right = left + std::floor(sprite.width);
    const float top = localY - static_cast<float>(glyph->yOffset);
    const float bottom = top + std::floor(sprite.height);
    // Layout stays in whole local units; the corners are transformed one by one, so the glyph
    // follows any turn or stretch in the transform.
    const TPoint<float> tl = CTransform::TransformPoint({left, top}, *transform);
    const TPoint<float> tr = CTransform::TransformPoint({right, top}, *transform);
    const TPoint<float> br = CTransform::TransformPoint({right, bottom}, *transform);
    const TPoint<float> bl = CTransform::TransformPoint({left, bottom}, *transform);
    PrepareGlyph(sprite);
    sprite.Render4V(tl.x, tl.y, tr.x, tr.y, br.x, br.y, bl.x, bl.y);
    localX += Advance(glyph);
  }
}

void CFont::PrintfArgs(float x, float y, std::u16string_view format,
                       std::initializer_list<CFormatArg> args) {
  std::u16string text = FormatStringArgs(format, args);
  // The limit counts UTF-16 units after formatting, so a cut can separate a backslash from its
  // "n", which then no longer breaks the line.
  if (text.size() > kPrintfUnits) text.resize(kPrintfUnits);
  Render(x, y, text.c_str(), 0);
}

}  // namespace ZQ::HGENS
