/*
 * Shows a message box through SDL and, when headless or when SDL fails, writes the text to
 * standard error and takes the answer from a script. Both ways end in IDOK or IDCANCEL, and
 * IDCANCEL is possible only with two buttons.
 */
#include "engine/message_box.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/engine_services.h"

namespace engine {
namespace {

Uint32 iconFlags(int style) {
  // The icon is a value, not separate bits: 0x30 contains 0x20 and 0x10, so the whole digit is
  // compared. Style 0x31 gives the warning icon.
  switch (style & 0xF0) {
    case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
    case MB_ICONINFORMATION: return SDL_MESSAGEBOX_INFORMATION;
    case 0x10: return SDL_MESSAGEBOX_ERROR;
    default: return 0;
  }
}

// SDL's box; false when none can be shown (no display, offscreen driver).
bool showBox(const std::string& text, const std::string& caption, int style, bool okCancel,
             int& answer) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"},
  };
  SDL_MessageBoxData data{};
  data.flags = iconFlags(style);
  data.window = sdlWindow();
  data.title = caption.c_str();
  data.message = text.c_str();
  // With a count of 1, SDL reads only the OK entry.
  data.numbuttons = okCancel ? 2 : 1;
  data.buttons = buttons;
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return false;
  // Closing the box without a button counts as Cancel where there is one.
  answer = pressed == IDOK ? IDOK : (okCancel ? IDCANCEL : IDOK);
  return true;
}

}  // namespace

int MessageBox(const std::string& text, const std::string& caption, int style) {
  const bool okCancel = (style & 0x0F) == MB_OKCANCEL;
  int answer = IDOK;
  // The headless test comes first so that no box is tried then.
  if (!isHeadless() && showBox(text, caption, style, okCancel, answer)) return answer;

  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  // Any answer other than "ok", including none, picks Cancel where that button exists.
  const std::string scripted = nextMessageBoxAnswer();
  if (scripted == "ok") answer = IDOK;
  else if (scripted == "cancel") answer = okCancel ? IDCANCEL : IDOK;
  else answer = okCancel ? IDCANCEL : IDOK;
  if (isHeadless()) {
    char styleText[16];
    std::snprintf(styleText, sizeof styleText, "0x%X", static_cast<unsigned>(style));
    recordCall("MessageBox", caption + ": " + text + " style=" + styleText +
                                 " answer=" + (answer == IDOK ? "ok" : "cancel"));
  }
  return answer;
}

}  // namespace engine
