// The records of the resource registry: animation data (a named template
// from which animation objects are built, with its named play ranges and its
// object data in script order) and the small records kept beside it: sprite
// infos (rectangles of textures), text-box descriptions and the descriptions
// of animations a drawable hosts. The interfaces they implement are in
// framework/core/animation/animation_data.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/animation/animation_data.h"
#include "framework/core/object_model.h"
#include "framework/core/render/text_description.h"

namespace ZQ {
namespace HGENS {

class CNamedPart final : public INamedPart {
 public:
  CNamedPart(std::string name, float start, float end, int loops)
      : m_start(start), m_end(end), m_loops(loops), m_name(std::move(name)) {}

  float GetStart() const override { return m_start; }
  float GetEnd() const override { return m_end; }
  int GetLoops() const override { return m_loops; }
  const char* GetName() const override { return m_name.c_str(); }

 private:
  float m_start;
  float m_end;
  int32_t m_loops;
  std::string m_name;
};

class CAnimationData final : public IAnimationData {
 public:
  explicit CAnimationData(std::string name) : m_name(std::move(name)) {}

  // A new animation object holding this data, with one object per object
  // data, in list order.
  THolder<IAnimation> CreateAnimation() override;
  const char* GetName() const override { return m_name.c_str(); }
  THolder<INamedPart> FindNamedPart(const char* name) const override;
  THolder<IObjectData> GetObjectData(int index) const override;
  int GetObjectDataCount() const override { return static_cast<int>(m_objectData.size()); }

  // Filled while the resource script runs.
  void AddNamedPart(const THolder<INamedPart>& part) { m_namedParts.push_back(part); }
  void AddObjectData(const THolder<IObjectData>& data) { m_objectData.push_back(data); }
  int GetNamedPartCount() const { return static_cast<int>(m_namedParts.size()); }

 private:
  std::string m_name;
  std::vector<THolder<INamedPart>> m_namedParts;
  std::vector<THolder<IObjectData>> m_objectData;
};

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
