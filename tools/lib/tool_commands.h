// The data tool's commands. Each reads its readable input, builds the bytes of
// every file it makes and adds them to `out`; nothing is written to disk here
// (the caller commits `out`). False with a message in `error` on bad input.
#pragma once

#include <string>

#include "tools/lib/tool_output.h"

namespace tools {

// A text table from UTF-8 lines "key=text".
bool RunTextCommand(const std::string& input, const std::string& output, OutputFiles& out,
                    std::string& error);
// A PNG picture from a description: size, fill or gradient or source, rectangles.
bool RunPngCommand(const std::string& input, const std::string& output, OutputFiles& out,
                   std::string& error);
// A JPEG-2000 picture ("<name>.jp2") and its GIF mask ("m_<name>.gif") from a PNG picture.
bool RunJpeg2000Command(const std::string& input, const std::string& output, OutputFiles& out,
                        std::string& error);
// A bitmap font "<folder>/<n>.fnt" and its pages "<folder>/<n>/<n>_<ppp>.png".
bool RunFontCommand(const std::string& input, const std::string& output, OutputFiles& out,
                    std::string& error);
// A particle file from a description of parameter fields and records.
bool RunParticleCommand(const std::string& input, const std::string& output, OutputFiles& out,
                        std::string& error);
// An Ogg Vorbis sound from a WAV file or from a description of a sine tone.
bool RunSoundCommand(const std::string& input, const std::string& output, OutputFiles& out,
                     std::string& error);
// An Ogg file with a Theora video stream of solid Y'CbCr frames (and,
// optionally, a Vorbis tone beside it), or one of its damaged forms.
bool RunVideoCommand(const std::string& input, const std::string& output, OutputFiles& out,
                     std::string& error);
// The resource-description script (AngelScript text) from a list of the
// reader's calls, one a line.
bool RunScriptCommand(const std::string& input, const std::string& output, OutputFiles& out,
                      std::string& error);
// A resource pack (ZIP archive) of a folder's files or of the files a list names.
bool RunPackCommand(const std::string& input, const std::string& output, OutputFiles& out,
                    std::string& error);

// The game's data files from JSON (tools/lib/game_data_json.h describes the
// form): "gamedata.bin", "levelsdata.bin", "libdata.bin" and the settings
// file "Setting" with its profile part.
bool RunGameDataCommand(const std::string& input, const std::string& output, OutputFiles& out,
                        std::string& error);
bool RunLevelsCommand(const std::string& input, const std::string& output, OutputFiles& out,
                      std::string& error);
bool RunLibraryCommand(const std::string& input, const std::string& output, OutputFiles& out,
                       std::string& error);
bool RunSettingsCommand(const std::string& input, const std::string& output, OutputFiles& out,
                        std::string& error);

// dump: a game data file as the JSON its command reads, expression trees
// nested, so that the command writes the same bytes back. `kind` is
// "gamedata", "levels", "library" or "settings", or empty to tell it by the
// file's name ("gamedata.bin", "levelsdata.bin", "libdata.bin", "Setting"
// or a kept-aside "Setting.bad..."). Returns the exit status: 0 with the
// whole file in `json`; 1 with `error` naming the file, the place in its
// JSON, the fault and its byte offset, and `json` holding what was read
// before it (empty when the file could not be opened); 2 when the kind is
// unknown.
int RunDumpCommand(const std::string& kind, const std::string& input, std::string& json,
                   std::string& error);

}  // namespace tools
