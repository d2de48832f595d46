// Animation data: a named template from which animation objects are built,
// with its named play ranges and its object data in script order.
#pragma once

#include <string>
#include <vector>

#include "framework/core/animation/animation_data.h"

namespace ZQ::HGENS {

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

}  // namespace ZQ::HGENS
