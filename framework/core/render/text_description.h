// The description a text sprite is made from. The registry's record of it
// (CTextDescription) is in framework/services/resources/animation_data_records.h.
#pragma once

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

}  // namespace ZQ
