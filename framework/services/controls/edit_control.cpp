/*
 * Builds a text entry control that keeps its text and a caret index together and redraws both
 * after an edit. Init binds the text sprite's font, the caret animation and the manager's
 * character event. From then on OnChar inserts characters, while Update polls the editing keys and
 * handles loss of focus. Edits pass through RefreshText, which shows the text and runs the
 * text-changed handlers at once, so a handler can call back into the control in the middle of an
 * edit. PlaceCaret turns the index into a pixel position and has to follow changes to the text or
 * the index.
 */
#include "framework/services/controls/edit_control.h"

#include "framework/core/animation/sprite.h"
#include "framework/core/engine_ref.h"
#include "framework/services/game_manager.h"
#include "framework/services/resources/animation_data_records.h"
#include "framework/services/resources/font.h"

namespace ZQ::HGENS {

namespace {

// Virtual keys of the editing keys.
constexpr int kKeyLeft = 0x25;
constexpr int kKeyRight = 0x27;
constexpr int kKeyHome = 0x24;
constexpr int kKeyEnd = 0x23;
constexpr int kKeyBackspace = 0x08;
constexpr int kKeyDelete = 0x2E;

// Classified as in the "C" locale: nothing above 127 is a letter or digit.
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
char16_t ToUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c; }

using CTextSpritePtr = TSmartIPtr<ITextSprite, IID_ITextSprite>;

}  // namespace

CEditControl::~CEditControl() {
  Unsubscribe();
  m_textChangedEvent.Clear();
  m_extraEvent.Clear();
  m_font.Reset();
  m_caret.Reset();
}

void CEditControl::Unsubscribe() {
  // An empty source means there is no subscription, so Init, OnDestroy and the destructor can each
  // call this in turn. The delegate is removed before the reset because the holder is what reaches
  // the event.
  if (!m_charSource) return;
  RemoveDelegate(m_charSource->GetCharInputEvent(), CreateDelegate(this, &CEditControl::OnChar));
  m_charSource.Reset();
}

void CEditControl::Init(const std::string& name, CScreenHolder screen) {
  CButtonControl::Init(name, screen);
  if (m_visual) {
    m_caret = FindHostedAnimation(m_visual, "_item_cursor");
    const CTextSpritePtr text(m_visual->FindObject("_text"));
    if (text) {
      // The same font measures characters in CharWidth and Fits. Without it Fits refuses
      // everything, so nothing can be typed.
      m_font = text->GetFont();
      const THolder<ITextDescrition> description = text->GetTextDescription();
      m_horizontalAlign = description ? description->GetHorizontalAlign() : 0;
    }
    if (m_caret) {
      m_caretIndex = 0;
      const TPoint<float>& at = m_caret->GetPosition();
      // The resting position is read before PlaceCaret first moves the sprite. Later placements
      // are offsets from it, so reading it afterwards would build the offset in twice.
      m_caretHome = TPoint<int>(static_cast<int>(at.x), static_cast<int>(at.y));
      m_caretPosition = m_caretHome;
      m_caret->Play("all", 0, false);
    }
  }
  // The flag is cleared here and not set again, so a control that lacked a font or caret still
  // edits text but skips caret drawing.
  if (!m_font || !m_caret) m_caretUsable = false;
  m_focused = true;
  m_caretIndex = 0;
  if (m_caretUsable) ShowCaretAtStart();
  RefreshText();
  // A second Init drops the earlier subscription first; otherwise one typed character would be
  // delivered twice.
  Unsubscribe();
  m_charSource = GetGameManager();
  if (m_charSource) {
    AddDelegate(m_charSource->GetCharInputEvent(), CreateDelegate(this, &CEditControl::OnChar));
  }
}

void CEditControl::ShowCaretAtStart() {
  PlaceCaret();
  m_caret->SetPosition(
      TPoint<float>(static_cast<float>(m_caretPosition.x), static_cast<float>(m_caretPosition.y)));
  m_caret->SetVisible(true);
  m_caret->Refresh();
}

void CEditControl::HideCaret() {
  if (m_caretUsable) m_caret->SetVisible(false);
}

int CEditControl::CharWidth(char16_t c) const {
  if (!m_font) return 0;
  const char16_t one[2] = {c, 0};
  return static_cast<int>(m_font->GetLineWidth(one));
}

// Sums the glyph widths before the caret and over the whole text, then offsets the resting x by
// alignment. With x 100, four characters 10 wide and the caret at index 1, alignment 0 gives 110,
// 1 gives 100 + 10 - 20 = 90, and 2 gives 100 + 10 - 40 = 70. Other alignments leave the caret at
// its resting x.
void CEditControl::PlaceCaret() {
  if (!m_caret) return;
  int before = 0;
  int total = 0;
  for (size_t i = 0; i < m_text.size(); ++i) {
    const int width = CharWidth(m_text[i]);
    if (static_cast<int>(i) < m_caretIndex) before += width;
    total += width;
  }
  int x = m_caretHome.x;
  switch (m_horizontalAlign) {
    case 0: x = m_caretHome.x + before; break;
    case 1: x = m_caretHome.x + before - total / 2; break;
    case 2: x = m_caretHome.x + before - total; break;
    default: break;
  }
  m_caretPosition = TPoint<int>(x, m_caretHome.y);
  m_caret->SetPosition(
      TPoint<float>(static_cast<float>(m_caretPosition.x), static_cast<float>(m_caretPosition.y)));
}

void CEditControl::RefreshText() {
  // The sprite gets a space when the text is empty, while m_text itself stays empty, so lengths
  // and GetText are unaffected.
  if (m_visual) m_visual->SetObjectText("_text", m_text.empty() ? std::u16string(u" ") : m_text);
  OnTextChanged(Self());
}

bool CEditControl::IsAllowed(char16_t c) const {
  // The marks count wherever they stand in the rule and are tested in this order, so "$#" admits
  // letters but no digits, and a '*' anywhere lifts the limits.
  if (m_allowed.empty() || m_allowed.find(u'*') != std::u16string::npos) return true;
  if (m_allowed.find(u'$') != std::u16string::npos) return IsLetter(c);
  if (m_allowed.find(u'#') != std::u16string::npos) return IsDigit(c);
  return m_allowed.find(c) != std::u16string::npos;
}

bool CEditControl::Fits(char16_t c) const {
  if (!m_font) return false;
  const int width = CharWidth(c);
  if (width <= 0) return false;
  const int textWidth = static_cast<int>(m_font->GetLineWidth(m_text.c_str()));
  // The comparison is strict: in a rectangle 100 wide, a text of 92 takes a character of 7 but
  // refuses one of 8.
  return width + textWidth < m_hitRect.right - m_hitRect.left;
}

void CEditControl::OnChar(char16_t c) {
  if (!m_focused) return;
  // A character without a glyph is retried as its capital, for fonts that hold capitals alone. The
  // rule is then checked against the capital, so a list of "abc" refuses an 'a' that became 'A'.
  if (!m_font || CharWidth(c) <= 0) c = ToUpper(c);
  const bool roomLeft = m_maxLength == -1 || static_cast<int>(m_text.size()) < m_maxLength;
  if (!IsAllowed(c) || !Fits(c) || !roomLeft) return;
  // Needs a caret index between 0 and the text length, which is why the index is reset or clamped
  // wherever the text is replaced or the caret moves.
  m_text.insert(m_text.begin() + m_caretIndex, c);
  const std::u16string typed = m_text;
  RefreshText();
  // A text-changed handler that rewrote the text has placed the caret
  // itself; moving it on could put it past the end of a shorter text.
  if (m_text != typed) return;
  ++m_caretIndex;
  if (m_caretUsable) PlaceCaret();
}

void CEditControl::SetText(const std::u16string& text) {
  m_text.clear();
  for (const char16_t c : text) {
    if (m_maxLength != -1 && static_cast<int>(m_text.size()) >= m_maxLength) break;
    // Fits measures against what has been kept so far. A character that is too wide is skipped,
    // not treated as the end, so a narrower one after it can still be taken.
    if (IsAllowed(c) && Fits(c)) m_text.push_back(c);
  }
  RefreshText();
  if (m_focused) {
    m_caretIndex = 0;
    if (m_caretUsable) PlaceCaret();
  }
}

const char16_t* CEditControl::GetText() { return m_text.c_str(); }

bool CEditControl::Update(const float& dt) {
  if (!m_visible) return true;
  // A left button held down away from the control takes the focus, unless m_keepFocus is set.
  if (!m_keepFocus && !m_hovered && m_focused && (PollMouseButtons() & MB_LEFT)) {
    m_focused = false;
    HideCaret();
  }
  if (m_focused) {
    int key = 0;
    {
      // The engine reference ends with this block, before an edit below can run text-changed
      // handlers.
      const CEngineRef hge;
      if (hge) key = hge->Input_GetKey();
    }
    const int length = static_cast<int>(m_text.size());
    switch (key) {
      case kKeyLeft:
        if (m_caretIndex > 0) --m_caretIndex;
        if (m_caretUsable) PlaceCaret();
        break;
      case kKeyRight:
        if (m_caretIndex < length) ++m_caretIndex;
        if (m_caretUsable) PlaceCaret();
        break;
      case kKeyHome:
        m_caretIndex = 0;
        if (m_caretUsable) PlaceCaret();
        break;
      case kKeyEnd:
        m_caretIndex = length;
        if (m_caretUsable) PlaceCaret();
        break;
      case kKeyBackspace:
        if (m_caretIndex > 0) {
          m_text.erase(static_cast<size_t>(m_caretIndex - 1), 1);
          RefreshText();
          --m_caretIndex;
        }
        PlaceCaret();
        break;
      case kKeyDelete:
        if (m_caretIndex < length) {
          // The index stays put, since the next character slides into the gap.
          m_text.erase(static_cast<size_t>(m_caretIndex), 1);
          RefreshText();
        }
        // Placed again, or a centred or right-aligned caret would stay
        // where the longer text put it.
        if (m_caretUsable) PlaceCaret();
        break;
      default: break;
    }
  }
  return UpdateState(dt);
}

void CEditControl::OnOver(CControlHolder control) { CBaseControl::OnOver(control); }

void CEditControl::OnLeave(CControlHolder control) { CBaseControl::OnLeave(control); }

void CEditControl::OnDown(CControlHolder control, const TPoint<int>& point, int buttons) {
  CBaseControl::OnDown(control, point, buttons);
}

void CEditControl::OnClick(CControlHolder control, const TPoint<int>& point, int buttons) {
  if (!m_focused) {
    m_focused = true;
    // This runs only when focus was lost; a click on a focused field leaves the caret where it is.
    m_caretIndex = 0;
    if (m_caretUsable) ShowCaretAtStart();
  }
  CBaseControl::OnClick(control, point, buttons);
}

void CEditControl::OnVisibleChanged(CControlHolder control) {
  if (m_caret) m_caret->SetVisible(m_visible);
  CButtonControl::OnVisibleChanged(control);
}

void CEditControl::OnEnabledChanged(CControlHolder control) {
  // Focus is dropped on enabling as well as disabling, so a re-enabled field waits for a click
  // before it takes characters.
  if (m_focused) {
    m_focused = false;
    HideCaret();
  }
  CButtonControl::OnEnabledChanged(control);
}

void CEditControl::UpdateLook() { PlayPart(m_enabled ? "_enabled" : "_disabled"); }

void CEditControl::OnTextChanged(CControlHolder control) {
  InvokeHolderDelegates(m_textChangedEvent, control);
}

void CEditControl::OnExtraEvent(CControlHolder control) {
  InvokeHolderDelegates(m_extraEvent, control);
}

void CEditControl::OnDestroy(CControlHolder control) {
  if (m_caret) m_caret->Destroy();
  // Ends character delivery at destruction of the control, even if holders keep the object alive
  // longer.
  Unsubscribe();
  CButtonControl::OnDestroy(control);
}

}  // namespace ZQ::HGENS
