// Interfaces through which code recolours pictures (id 5) and changes the
// texts (id 6) of an animation.
#pragma once

#include <string>

#include "engine/hge.h"
#include "framework/core/object_model.h"

namespace ZQ {

class ITextDescrition;
class IFont;

class ISprite : public virtual IBase {
 public:
  // Colour of the top-left corner; 0xFFFFFFFF without a picture.
  virtual DWORD GetColor() = 0;
  virtual void SetColor(DWORD color, int blend) = 0;
};

class ITextSprite : public virtual IBase {
 public:
  virtual const std::u16string& GetText() const = 0;
  virtual void SetText(const std::u16string& text) = 0;
  // From a zero-terminated string.
  virtual void SetTextW(const char16_t* text) = 0;
  virtual void SetNumber(int number) = 0;
  virtual DWORD GetColor() = 0;
  virtual void SetColor(DWORD argb) = 0;
  virtual THolder<ITextDescrition> GetTextDescription() const = 0;
  virtual THolder<IFont> GetFont() const = 0;
};

}  // namespace ZQ
