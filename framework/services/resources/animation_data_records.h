// The small records the resource registry keeps beside its animation data:
// sprite infos (rectangles of textures), text-box descriptions and the
// descriptions of animations a drawable hosts.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/animation/animation_data.h"
#include "framework/core/object_model.h"

namespace ZQ {

// How a text box is set: font, spacing, alignment and its default text.
class ITextDescrition : public CRefCount {
 public:
  virtual int GetHorizontalAlign() const = 0;  // flags & 15: 1 centre, 2 right
  virtual int GetVerticalAlign() const = 0;    // flags & 240: 16, 32, 64
  virtual int GetFontId() const = 0;
  virtual int GetTracking() const = 0;
  virtual int GetLineSpacing() const = 0;
  virtual const char* GetName() const = 0;
  // The text table's text at the description's text number; an empty text
  // outside the table.
  virtual const char16_t* GetDefaultText() const = 0;
};

namespace HGENS {

// A rectangle of a numbered texture, in pixels.
class CHGESpriteInfo final : public CRefCount {
 public:
  std::string name;
  int32_t texture = -1;
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

class CTextDescription final : public ITextDescrition {
 public:
  CTextDescription(std::string name, int fontId, int tracking, int lineSpacing, int flags,
                   int textNumber)
      : m_fontId(fontId),
        m_tracking(tracking),
        m_lineSpacing(lineSpacing),
        m_flags(flags),
        m_name(std::move(name)),
        m_textNumber(textNumber) {}

  int GetHorizontalAlign() const override { return m_flags & 15; }
  int GetVerticalAlign() const override { return m_flags & 240; }
  int GetFontId() const override { return m_fontId; }
  int GetTracking() const override { return m_tracking; }
  int GetLineSpacing() const override { return m_lineSpacing; }
  const char* GetName() const override { return m_name.c_str(); }
  const char16_t* GetDefaultText() const override;
  int GetTextNumber() const { return m_textNumber; }

 private:
  int32_t m_fontId;
  int32_t m_tracking;
  int32_t m_lineSpacing;
  int32_t m_flags;
  std::string m_name;
  int32_t m_textNumber;
};

class CSubstAnimationDescription final : public ISubstAnimationDescription {
 public:
  CSubstAnimationDescription(std::string module, std::string animation)
      : m_module(std::move(module)), m_animation(std::move(animation)) {}

  const std::string& GetModuleName() const override { return m_module; }
  const std::string& GetAnimationName() const override { return m_animation; }

 private:
  std::string m_module;
  std::string m_animation;
};

}  // namespace HGENS
}  // namespace ZQ
