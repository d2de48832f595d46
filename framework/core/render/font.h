// The font interface: what drawables and screens ask of a bitmap font. The
// font read from its file (CFont) is in framework/services/resources/font.h.
//
// A line break inside a text is the pair backslash and "n" (U+005C U+006E).
#pragma once

#include <initializer_list>
#include <string_view>

#include "framework/core/animation/transform.h"
#include "framework/core/format.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "framework/core/render/color.h"

namespace ZQ {

class IFont : public CRefCount {
 public:
  // The text as a block in the transform's local coordinates; the font's
  // scale and rotation are not used. Horizontal 2 right, 1 centred, else
  // left; vertical 16, 32 or 64 (64 centres `lineCount` lines).
  virtual void RenderAligned(const CTransform* transform, const char16_t* text, int horizontal,
                             int vertical, int lineCount) = 0;
  // Lines start at x and go down from y, with the font's scale and rotation.
  virtual void Render(const float& x, const float& y, const char16_t* text, int horizontal) = 0;
  // Formats into at most 255 units and draws the result left-aligned.
  virtual void PrintfArgs(float x, float y, std::u16string_view format,
                          std::initializer_list<HGENS::CFormatArg> args) = 0;
  // Up to the first line break.
  virtual float GetLineWidth(const char16_t* text) const = 0;
  // The widest line.
  virtual float GetTextWidth(const char16_t* text) const = 0;
  virtual float GetHeight() const = 0;
  virtual int GetBaseOffset() const = 0;
  virtual void SetTracking(int tracking) = 0;
  virtual void SetLineSpacing(int spacing) = 0;
  virtual void SetOpacity(const float& opacity) = 0;
  virtual float GetOpacity() const = 0;
  virtual bool Load(int fontNumber) = 0;
  virtual void SetColors(const hgeColor& color) = 0;
  virtual const hgeColor* GetColors() const = 0;
  virtual void SetScale(const TPoint<float>& scale) = 0;
  // Script blend values 0 to 4; see CFont::SetBlendMode.
  virtual void SetBlendMode(int mode) = 0;
  virtual void SetRotation(float angle) = 0;
  virtual float GetRotation() const = 0;
  virtual int GetTracking() const = 0;
  virtual int GetLineSpacing() const = 0;

  // Printf(x, y, u"%d / %d", done, total)
  template <class... A>
  void Printf(float x, float y, std::u16string_view format, const A&... args) {
    PrintfArgs(x, y, format, {HGENS::CFormatArg(args)...});
  }
};

}  // namespace ZQ
