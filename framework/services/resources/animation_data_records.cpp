/*
 * Looks up the named parts and object data of an animation template, builds animations that refer
 * back to it, and resolves text numbers through the global text table. A failed lookup gives an
 * empty holder or an empty string.
 */
#include "framework/services/resources/animation_data_records.h"

#include <cstring>

#include "framework/core/animation/animation_object.h"
#include "framework/services/resources/text_table.h"

namespace ZQ::HGENS {

THolder<IAnimation> CAnimationData::CreateAnimation() {
  THolder<IAnimation> animation(new CAnimationObject());
  // The animation shares ownership of this data, which must therefore be managed by holders.
  animation->SetAnimationData(THolder<IAnimationData>(this));
  return animation;
}

THolder<INamedPart> CAnimationData::FindNamedPart(const char* name) const {
  if (!name) return {};
  for (const THolder<INamedPart>& part : m_namedParts) {
    // Case matters, and the first part added wins among equal names.
    if (std::strcmp(part->GetName(), name) == 0) return part;
  }
  return {};
}

THolder<IObjectData> CAnimationData::GetObjectData(int index) const {
  if (index < 0 || index >= GetObjectDataCount()) return {};
  return m_objectData[static_cast<size_t>(index)];
}

const char16_t* CTextDescription::GetDefaultText() const {
  // Looked up on each call, not stored.
  const CTextTable& table = GetTextTable();
  if (m_textNumber < 0 || static_cast<size_t>(m_textNumber) >= table.GetTextCount()) return u"";
  return table.GetTextAt(static_cast<size_t>(m_textNumber)).c_str();
}

}  // namespace ZQ::HGENS
