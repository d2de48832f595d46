#include "framework/services/resources/animation_data_records.h"

#include "framework/services/resources/text_table.h"

namespace ZQ::HGENS {

const char16_t* CTextDescription::GetDefaultText() const {
  const CTextTable& table = GetTextTable();
  if (m_textNumber < 0 || static_cast<size_t>(m_textNumber) >= table.GetTextCount()) return u"";
  return table.GetTextAt(static_cast<size_t>(m_textNumber)).c_str();
}

}  // namespace ZQ::HGENS
