// A font that measures nothing and draws nothing: test fonts derive from it
// and override the measures the code under test reads.
#pragma once

#include <initializer_list>
#include <string_view>

#include "framework/core/render/font.h"

namespace testsupport {

// Setters drop their values, so a getter doesn't reflect an earlier call: after SetTracking(3),
// GetTracking still gives 0. Opacity is the one measure that isn't zero; it stays at 1, fully
// opaque.
class NullFont : public ZQ::IFont {
 public:
  void RenderAligned(const ZQ::CTransform*, const char16_t*, int, int, int) override {}
  void Render(const float&, const float&, const char16_t*, int) override {}
  void PrintfArgs(float, float, std::u16string_view,
                  std::initializer_list<ZQ::HGENS::CFormatArg>) override {}
  float GetLineWidth(const char16_t*) const override { return 0.0f; }
  // Goes through the virtual GetLineWidth, so a derived font that overrides only that one gets a
  // matching text width: a line width of 8 gives a text width of 8.
  float GetTextWidth(const char16_t* text) const override { return GetLineWidth(text); }
  float GetHeight() const override { return 0.0f; }
  int GetBaseOffset() const override { return 0; }
  void SetTracking(int) override {}
  void SetLineSpacing(int) override {}
  void SetOpacity(const float&) override {}
  float GetOpacity() const override { return 1.0f; }
  // Reports success without loading, so callers that check the result carry on.
  bool Load(int) override { return true; }
  void SetColors(const hgeColor&) override {}
  // Null, so a test whose code reads through the pointer has to override this.
  const hgeColor* GetColors() const override { return nullptr; }
  void SetScale(const ZQ::TPoint<float>&) override {}
  void SetBlendMode(int) override {}
  void SetRotation(float) override {}
  float GetRotation() const override { return 0.0f; }
  int GetTracking() const override { return 0; }
  int GetLineSpacing() const override { return 0; }
};

}  // namespace testsupport
