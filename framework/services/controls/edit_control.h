// The single-line text field. Typed characters come from the game
// manager's char-input event, editing keys from the engine's key of the
// frame; a character is taken only when it is allowed, has a glyph, fits
// the hit rectangle's width and the maximum length. The visual holds the
// "_text" sprite (font and alignment) and the caret "_item_cursor".
#pragma once

#include <string>

#include "framework/services/controls/button_control.h"

namespace ZQ {
class IFont;
class IGameManager;
}  // namespace ZQ

namespace ZQ::HGENS {

class CEditControl : public CButtonControl {
 public:
  CEditControl() = default;
  ~CEditControl() override;

  void OnDestroy(CControlHolder control) override;
  void Init(const std::string& name, CScreenHolder screen) override;
  // Focus loss, editing keys, then the state step.
  bool Update(const float& dt) override;
  // The base events only: no part is played.
  void OnOver(CControlHolder control) override;
  void OnLeave(CControlHolder control) override;
  void OnDown(CControlHolder control, const TPoint<int>& point, int buttons) override;
  // Takes the focus back, caret at the start, then the click event.
  void OnClick(CControlHolder control, const TPoint<int>& point, int buttons) override;
  void OnVisibleChanged(CControlHolder control) override;
  void OnEnabledChanged(CControlHolder control) override;
  // "_enabled" when enabled, "_disabled" when not.
  void UpdateLook() override;
  // Keeps the admitted characters of `text`, without upper-casing.
  void SetText(const std::u16string& text) override;
  // The text; never null.
  const char16_t* GetText() override;
  virtual void OnTextChanged(CControlHolder control);
  virtual void OnExtraEvent(CControlHolder control);
  virtual void OnChar(char16_t c);

  // The allowed-character rules: "*" (or empty) any, "$" letters only,
  // "#" digits only, else the characters listed.
  bool IsAllowed(char16_t c) const;
  // Has a glyph and keeps the text narrower than the hit rectangle.
  bool Fits(char16_t c) const;

  const std::u16string& GetString() const { return m_text; }
  int GetCaretIndex() const { return m_caretIndex; }
  bool IsFocused() const { return m_focused; }
  bool IsCaretUsable() const { return m_caretUsable; }
  const TPoint<int>& GetCaretPosition() const { return m_caretPosition; }
  const TPoint<int>& GetCaretHome() const { return m_caretHome; }
  const IAnimationPtr& GetCaret() const { return m_caret; }
  int GetHorizontalAlign() const { return m_horizontalAlign; }
  CControlEvent& GetTextChangedEvent() { return m_textChangedEvent; }
  CControlEvent& GetExtraEvent() { return m_extraEvent; }

  // Set directly by owners.
  std::u16string m_allowed = u"*";
  int m_maxLength = -1;  // -1: no limit
  bool m_keepFocus = false;

 private:
  int CharWidth(char16_t c) const;
  void PlaceCaret();
  void ShowCaretAtStart();
  void HideCaret();
  void RefreshText();
  void Unsubscribe();

  std::u16string m_text;
  int m_caretIndex = 0;
  bool m_focused = false;
  bool m_caretUsable = true;
  IAnimationPtr m_caret;
  TPoint<int> m_caretPosition;
  TPoint<int> m_caretHome;
  THolder<IFont> m_font;
  CControlEvent m_textChangedEvent;
  CControlEvent m_extraEvent;
  int m_horizontalAlign = 0;
  // The manager whose char-input event we are subscribed to.
  THolder<IGameManager> m_charSource;
};

}  // namespace ZQ::HGENS
