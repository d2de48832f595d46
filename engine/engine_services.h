// What the layers above reach of the engine beyond the HGE interface: the
// resolution of game-file names, the UTF-8 decoder and the source names of
// textures; and, for the window and message-box services beside this header
// and for the tests, the window or its simulated stand-in, the simulated
// desktop, scripted answers and the headless recording.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/config.h"
#include "engine/hge.h"

struct SDL_Window;

namespace engine {

// --- Game-file names ---

// The disk path of a game file below the current directory, with "\\" turned
// into "/" and each component matched case-insensitively when the exact name
// is missing. Empty when no such file exists. Every reader of game data that
// opens files itself goes through this.
std::string resolvePath(const std::string& name);

// The path to create a new file under: the folders are resolved as above, the
// last component is kept as given. Used by writers of data-folder files.
std::string resolveWritePath(const std::string& name);

// Paths a user names (the command line of the script compiler) may lie
// anywhere: with "\\" turned into "/", absolute names and names with ".."
// components are used as given, and others are resolved like game names. The
// first is empty when no such file exists.
std::string resolveUserPath(const std::string& name);
std::string resolveUserWritePath(const std::string& name);

// --- UTF-8 ---

// One UTF-8 sequence, shared by the strict decoding of typed text and the
// lenient conversions at the framework's edges.
struct Utf8Sequence {
  char32_t code = 0;
  // Bytes taken: the whole sequence, or 1 where the lead byte starts none or
  // the sequence is cut short.
  size_t length = 1;
  // No overlong form, no surrogate, nothing above U+10FFFF.
  bool valid = false;
};

// The sequence that starts at text[at]; `at` is inside the text.
Utf8Sequence decodeUtf8(std::string_view text, size_t at);

// One unit, or a surrogate pair above U+FFFF.
void appendUtf16(std::u16string& out, char32_t code);

// --- Textures ---

// Names a texture its maker filled itself (Texture_Create and Lock) after
// the file it shows, for the headless recording's quads; Texture_Load names
// its textures by itself.
void setTextureSource(HTEXTURE texture, const std::string& source);

// --- The running engine ---

bool isHeadless();
// The SDL window, null when headless or before System_Initiate.
SDL_Window* sdlWindow();

// The cursor in client units (window pixels; see the full-screen mapping);
// false without a window.
bool cursorClientPos(float& x, float& y);
bool clientSize(int& width, int& height);
void setClientSize(int width, int height);
void restoreWindow();

// The desktop mode: SDL's, or the simulated one in headless runs (the input
// script can change it).
DesktopMode desktopMode();

// The next scripted message-box answer ("ok" or "cancel"); empty when the
// script has none left.
std::string nextMessageBoxAnswer();

// Adds a line to the headless recording (message boxes, debug output).
void recordCall(const std::string& kind, const std::string& text);

// Writes the headless recording to TROVELLA_RECORD now, for a process that
// ends without starting the engine (the messenger of a crash); false when
// there is nothing to write or it cannot be written.
bool writeRecording();

// The resources of the engine instance, for the HGE resource operations.
class Resources;
Resources& resources();

}  // namespace engine
