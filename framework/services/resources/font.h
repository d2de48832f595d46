// The bitmap font read from "Font\\%d.fnt" with its page textures, which
// measures UTF-16 texts and draws them at a point (scaled and rotated) or as
// an aligned block through a transform (the interface IFont is declared in
// framework/core/render/font.h).
//
// A line break inside a text is the pair backslash and "n" (U+005C U+006E).
// Every character with a glyph advances by tracking + spacing +
// |advance edge - x offset|; a character without a glyph adds nothing.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "framework/core/animation/transform.h"
#include "framework/core/format.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "framework/core/render/color.h"
#include "framework/core/render/font.h"
#include "framework/core/render/hge_sprite.h"
#include "framework/services/resources/data_stream.h"
#include "framework/services/resources/texture_loader.h"

namespace ZQ {

namespace HGENS {

// One glyph: placement values and a sprite over its rectangle of a page.
class tagChar : public CRefCount {
 public:
  tagChar(int xOffset, int advanceEdge, int yOffset, HTEXTURE page, float x, float y, float width,
          float height);

  int xOffset;
  int advanceEdge;
  int yOffset;
  THolder<CHGESprite> sprite;
};

class CFont : public IFont {
 public:
  // Glyphs are indexed by code unit 0 to 0xFFFE; 0xFFFF never has one.
  static constexpr int kGlyphSlots = 0xFFFF;
  static constexpr int kPrintfUnits = 255;

  CFont();
  ~CFont() override;
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  void RenderAligned(const CTransform* transform, const char16_t* text, int horizontal,
                     int vertical, int lineCount) override;
  void Render(const float& x, const float& y, const char16_t* text, int horizontal) override;
  void PrintfArgs(float x, float y, std::u16string_view format,
                  std::initializer_list<CFormatArg> args) override;
  float GetLineWidth(const char16_t* text) const override;
  float GetTextWidth(const char16_t* text) const override;
  float GetHeight() const override;
  int GetBaseOffset() const override;
  void SetTracking(int tracking) override { m_tracking = tracking; }
  void SetLineSpacing(int spacing) override { m_lineSpacing = spacing; }
  void SetOpacity(const float& opacity) override { m_opacity = opacity; }
  float GetOpacity() const override { return m_opacity; }
  // Reads "Font\\%d.fnt"; false when the file is missing or its header is
  // not "HGEFN10".
  bool Load(int fontNumber) override;
  // The same from a stream holding the file; the pages are still the files
  // "Font\\<n>\\<n>_<ppp>" of the font number.
  bool LoadFrom(ZQ::CInputStream& in, int fontNumber);
  void SetColors(const hgeColor& color) override { m_color = color; }
  const hgeColor* GetColors() const override { return &m_color; }
  void SetScale(const TPoint<float>& scale) override { m_scale = scale; }
  // 1 -> engine blend 3, 2 -> 2, 3 -> 1, 4 -> 0; 0 -> 2 with the colour
  // reset to opaque white; other values change nothing.
  void SetBlendMode(int mode) override;
  void SetRotation(float angle) override;
  float GetRotation() const override { return m_angle; }
  int GetTracking() const override { return m_tracking; }
  int GetLineSpacing() const override { return m_lineSpacing; }

  // The glyph of a code unit; null when the font has none.
  const tagChar* GetGlyph(char16_t code) const;
  size_t GetPageCount() const { return m_pages.size(); }
  const THolder<CTexture>& GetPage(size_t index) const { return m_pages.at(index); }
  int GetSpacing() const { return m_spacing; }
  int GetEngineBlend() const { return m_blend; }

 private:
  // tracking + spacing + |advance edge - x offset|, or 0 without a glyph.
  float Advance(const tagChar* glyph) const;
  // Colour, opacity alpha and blend mode onto the glyph's sprite.
  void PrepareGlyph(hgeSprite& sprite) const;

  int m_spacing = 0;
  int m_metricA = 0;
  int m_metricB = 0;
  int m_metricC = 0;
  std::vector<THolder<CTexture>> m_pages;
  std::vector<THolder<tagChar>> m_glyphs;  // kGlyphSlots entries
  int m_tracking = 0;
  int m_lineSpacing = 0;
  float m_opacity = 1.0f;
  hgeColor m_color{1.0f, 1.0f, 1.0f, 1.0f};
  float m_angle = 0.0f;
  float m_sine = 0.0f;
  float m_cosine = 1.0f;
  TPoint<float> m_scale{1.0f, 1.0f};
  // Its users set it before they draw; until then the engine default.
  int m_blend = BLEND_DEFAULT;
};

}  // namespace HGENS
}  // namespace ZQ
