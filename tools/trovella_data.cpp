// trovella_data: writes every data file the framework reads from small
// readable sources. One command a run; the input formats are in kHelp.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "tools/lib/tool_commands.h"
#include "tools/lib/tool_output.h"

namespace {

using Command = bool (*)(const std::string&, const std::string&, tools::OutputFiles&, std::string&);

// One row of the command table. main looks up the name, checks the argument count and calls `run`
// with the input path, the output path, the collector for output files and the error text. A
// command must therefore match the Command signature exactly.
struct Entry {
  // Compared whole and case-sensitively with the first argument, so "Text" does not find "text".
  const char* name;
  // Text for messages only, shown by Usage and when the argument count is wrong. It is not parsed:
  // main demands exactly two arguments whatever is written here.
  const char* arguments;
  Command run;
};

// A new command needs a row here and a section in kHelp, while main and Usage pick the row up by
// themselves. Usage prints the rows in this order. "dump" is not among them because it takes one
// or two arguments and prints to the standard output instead of filling an OutputFiles.
constexpr Entry kCommands[] = {
    {"text", "<texts.txt> <Binary/textdata.txt>", tools::RunTextCommand},
    {"png", "<picture.desc> <picture.png>", tools::RunPngCommand},
    {"jp2", "<picture.png> <Texture/<n>.jp2>", tools::RunJpeg2000Command},
    {"font", "<font.desc> <Font/<n>.fnt>", tools::RunFontCommand},
    {"particle", "<effect.desc> <Particle/<name>>", tools::RunParticleCommand},
    {"sound", "<sound.wav | tone.desc> <Sound/<name>>", tools::RunSoundCommand},
    {"video", "<video.desc> <name.ogg>", tools::RunVideoCommand},
    {"script", "<calls.txt> <Animation/effects.as>", tools::RunScriptCommand},
    {"pack", "<folder | list.txt> <resource.dat>", tools::RunPackCommand},
    {"gamedata", "<gamedata.json> <Binary/gamedata.bin>", tools::RunGameDataCommand},
    {"levels", "<levels.json> <Binary/levelsdata.bin>", tools::RunLevelsCommand},
    {"library", "<library.json> <Binary/libdata.bin>", tools::RunLibraryCommand},
    {"settings", "<settings.json> <Setting>", tools::RunSettingsCommand},
};

// Shared by Usage and by the argument check in Dump, so both show the same form. The usage lines
// at the top of kHelp repeat it by hand.
constexpr char kDumpArguments[] = "[gamedata|levels|library|settings] <file>";

// A raw string, so backslashes reach the reader as typed: the \n in the section on "text" prints
// as two characters, not as a line break. A closing parenthesis directly followed by a double
// quote would end the string early. The defaults and limits quoted here are copies of those in the
// commands, such as the key frame interval of 64, and have to be updated along with them.
constexpr const char* kHelp = R"(Usage: trovella_data <command> <input> <output>
       trovella_data dump [gamedata|levels|library|settings] <file>
       trovella_data --help

Writes one data file of the framework (with its companions) from a readable
input. Output files are written to a temporary file and renamed into place, so
a failed run leaves no half-written output. Missing folders are created.
Exit status: 0 done, 1 bad input or a failed write, 2 wrong usage.

Descriptions are text files of "key = value" lines; blank lines and lines
starting with "#" are skipped. Relative paths inside a description are taken
from the description's folder. Colours are AARRGGBB or RRGGBB (opaque) in
hexadecimal, with an optional "#".

Commands:
  text <texts.txt> <output>
      The text table. Input: UTF-8 lines "key=text"; the text is everything
      after the first "=", unchanged (write a line break inside a text as the
      two characters \n). Blank lines and lines starting with "#" are skipped.
      A key may appear once.

  png <picture.desc> <output.png>
      A PNG picture; a JPEG (no alpha) or BMP picture when the output ends in
      ".jpg", ".jpeg" or ".bmp".
      size = <width>x<height>                (not with source)
      fill = <colour>                        one of fill, gradient, source;
      gradient = <from> <to> horizontal|vertical    none: transparent
      source = <picture.png>
      rect = <x> <y> <width> <height> <colour>      any number, drawn in order

  jp2 <picture.png> <folder/<name>.jp2>
      A lossless JPEG-2000 colour picture, and beside it the GIF mask
      "m_<name>.gif" whose grey levels are the picture's alpha.

  font <font.desc> <folder/<n>.fnt>
      The font file of font <n> and its pages "<folder>/<n>/<n>_<ppp>.png".
      height = <line height>                 required without a face
      base = <base offset>                   default: the height
      spacing = <extra advance of every character>   default 0
      page = <picture.png>                   the pages in order, page 0 first
      glyph = <char> <page> <x> <y> <width> <height> [<x offset> <y offset> [<advance>]]
      grid = <page> <first char> <cell width> <cell height> [<count>]
                                             glyphs for consecutive characters,
                                             one a cell, left to right and top
                                             to bottom (count: every cell)
      box = <char> <width> <height> <colour> a solid box on a page the tool
                                             draws (not with page lines)
      pixels = <scale> <colour>              a built-in 5 x 7 typeface for the
                                             printable ASCII characters, each
                                             pixel <scale> pixels wide, on a
                                             page the tool draws (not with page
                                             or box lines)
      face = <font file>                     an outline font (TrueType or
                                             OpenType) rendered through
                                             FreeType on pages the tool draws
                                             (not with page, box or pixels)
      size = <pixels>                        its em size, 4 to 256 (required)
      colour = <colour>                      the glyphs' colour, their
                                             smoothing its alpha; default white
      range = <first char> <last char>       the characters, any number of
                                             ranges; default U+0020-U+007E
                                             and U+00A0-U+017F (Latin-1 and
                                             Latin Extended-A); characters the
                                             face lacks get no glyph
                                             With a face, height and base
                                             default to the face's line height
                                             and ascent at the size.
      <char> is one character or U+XXXX; the advance defaults to the width.

  particle <effect.desc> <output>
      <field> = <number>   the header fields by name, unnamed ones keep the
          engine's defaults: tickM11 tickM12 tickM13 tickM21 tickM22 tickM23
          blendMode bounce startVx startVy spreadVx spreadVy lifeMin lifeMax
          emitterHalfWidth emitterHalfHeight sizeStartMax sizeStartMin sizeEnd
          colorVariation startR startG startB startA endR endG endB endA
          twinkleRate jitterVx jitterVy jitterSize emissionRate emitterRotation
      emitterShape = rectangle|ellipse|ellipse_edge|segments|point | <number>
      spreadShape = rectangle|ellipse|ellipse_edge|none | <number>
      segment = <x0> <y0> <x1> <y1>                      at most 40 of each
      wall = <ax> <ay> <bx> <by> <nx> <ny>
      velocity = <px> <py> <duration> <vx> <vy>

  sound <input> <output>
      Ogg Vorbis (16-bit RIFF WAVE PCM when the output ends in ".wav"). The
      input is a RIFF WAVE file (8- or 16-bit PCM, one or two channels) or a
      description:
      tone = <frequency in Hz>  or  source = <sound.wav>
      seconds = <length>          default 1      (tone only)
      rate = <frames per second>  default 44100  (tone only)
      channels = 1|2              default 1      (tone only)
      amplitude = <0 to 1>        default 0.5    (tone only)
      quality = <-0.1 to 1>       default 0.5

  video <video.desc> <name.ogg>
      An Ogg file with a Theora video stream of solid frames, each header on
      a page of its own, then one page a frame.
      size = <width>x<height>                required; coded as the next
                                             multiples of 16
      rate = <fps> | <numerator>/<denominator>       default 25
      chroma = 420|422|444                   default 420
      keyframes = <1 to 64>                  a key frame at least this often,
                                             default 64
      frame = <Y'> <Cb> <Cr> [<count>]       a solid colour (samples 0 to 255)
                                             for <count> frames, default 1;
                                             the lines in order
      tone = <Hz>                            a Vorbis stream of a sine tone as
                                             long as the video beside it
      damage = vorbis_first|no_theora|first_page_not_bos|
               cut_after_second_header|empty|page_missing
                                             a broken file: the Vorbis stream
                                             first, the Vorbis stream alone,
                                             the first page without its
                                             beginning-of-stream flag, the end
                                             after the second Theora header,
                                             no bytes, the middle frame's page
                                             left out (the first two need a
                                             tone)

  script <calls.txt> <Animation/effects.as>
      The resource-description script. Input: one call of the resource
      reader a line, its name and then its arguments, strings in double
      quotes (\" and \\ inside them), whole numbers for ints, any number
      for floats:
          CreateModule "main_menu"
          AddHGESpriteInfo "button_up" 0 0 0 128 32
      Every call is checked against the reader's methods and their argument
      kinds. Blank lines and lines starting with "#" are skipped.

  pack <folder | list.txt> <resource.dat>
      A resource pack (ZIP archive). From a folder: every file below it,
      named by its path inside the folder. From a list: one file a line,
      "<path>" stored under that path or "<name> = <path>" stored under the
      name; paths are relative to the list's folder. Names may not repeat,
      whatever their case.

  gamedata <gamedata.json> <Binary/gamedata.bin>
  levels <levels.json> <Binary/levelsdata.bin>
  library <library.json> <Binary/libdata.bin>
  settings <settings.json> <Setting>
      The game's data files from JSON. Every field is optional (0, false,
      "" or [] when left out); an unknown field is an error that names its
      JSON path. Field names are those of the game's records; the top levels:
        gamedata: {"expressions": [...], "pointListSets": [...],
                   "pointLists": [...], "steps": [...], "profiles": {...}}
        levels:   {"levels": [...], "groups": [...], "testLevel": "..."}
        library:  {"records": [...]}
        settings: {"soundVolume", "musicVolume", "customCursor",
                   "fullScreen", "profiles": {...}, "partVersion"}
                   (without "profiles" only the four values are written;
                   "partVersion" defaults to the profiles' "dataVersion")
        profiles: {"namedValues": [{"name", "value"}], "players": [...],
                   "currentPlayer": "...", "dataVersion": <n>}
      Lists keep their order and may repeat a key, as the files may (the
      game keeps the later record). A player's "stringVariables" and
      "numericVariables" are objects keyed by the variable id ("13": 5),
      its "stageRecords" an object keyed by stage key. Points are [x, y]
      or {"x", "y", "tag"}. Floats may be "nan", "inf" or "-inf".
      An expression node: {"op": <name or number>, "operands": [...],
      "text", "number", "valueType": "number" | "string" | <n>,
      "variableId"}, with the operands in operand order (the file stores
      the first operand last) and at most 256 levels deep. Operator names:
      first literal variable add subtract multiply divide abs modulo min
      max equal not or and if assign notEqual less greater lessEqual
      greaterEqual choose. A flow item's "op" is equal, notEqual, less,
      greater, lessEqual, greaterEqual, add or or (or a number); its
      "variableKind" is "number" or "string" (or a number).

  dump [gamedata|levels|library|settings] <file>
      Prints one of the game's data files as the JSON of the command named,
      read with the game's own readers, so that the command turns the output
      back into the same bytes. Without a kind the file's name tells it:
      "gamedata.bin", "levelsdata.bin", "libdata.bin", "Setting" (or a
      "Setting.bad..." the game kept aside). Every field is printed; "op"
      and "valueType" by name where they have one. A file that does not
      read whole is printed as far as it reads (the lists hold the records
      read whole before the fault), and a message names the place in the
      JSON, the fault and its byte offset; bytes after the end of the data
      are such a fault too. The printed JSON is written back and compared
      with the file: a file holding bytes the JSON cannot carry (a text that
      is not UTF-8, a flag byte other than 0 or 1) is printed with a message
      naming the first byte that differs. Exit status: 0 the whole file,
      exactly; 1 a damaged, unreadable or inexact file; 2 an unknown kind or
      a name that tells none.
)";

// Reports a wrong call and returns the exit status for it, so that callers can write "return
// Usage(...)". Everything goes to the standard error, which keeps the standard output free for the
// JSON of "dump" and for the help text.
int Usage(const char* message) {
  // The message can contain what the user typed, as in an unknown command name. It is passed as an
  // argument and not as the format, so a "%" in it prints as it is.
  std::fprintf(stderr, "trovella_data: %s\n", message);
  std::fprintf(stderr, "Usage: trovella_data <command> <input> <output>\nCommands:\n");
  for (const Entry& entry : kCommands)
    std::fprintf(stderr, "  %s %s\n", entry.name, entry.arguments);
  // Printed apart from the loop because "dump" has no row in kCommands.
  std::fprintf(stderr, "  dump %s\n", kDumpArguments);
  std::fprintf(stderr, "Run \"trovella_data --help\" for the input formats.\n");
  return 2;
}

// Prints the JSON, complete or as far as the file reads, on the standard
// output and the fault on the standard error.
int Dump(int argc, char** argv) {
  // The count includes the program name and the word "dump": 3 means a file alone, 4 a kind and a
  // file.
  if (argc != 3 && argc != 4) {
    const std::string message = std::string("dump takes one or two arguments: ") + kDumpArguments;
    return Usage(message.c_str());
  }
  std::string json, error;
  // The file is the last argument in both forms. For "dump levels a.bin", argc is 4, so the kind
  // is argv[2] and the file argv[3]. For "dump a.bin", argc is 3, so argv[2] is the file and no
  // kind is passed on.
  const int status = tools::RunDumpCommand(argc == 4 ? argv[2] : "", argv[argc - 1], json, error);
  // Status 2 means the call itself was wrong, so the usage text is shown and nothing is printed to
  // the standard output.
  if (status == 2) return Usage(error.c_str());
  // Printed before the status is looked at, so a damaged file still yields the part that could be
  // read. fputs takes the text literally, so a "%" inside the JSON is harmless, and it adds no
  // line break of its own.
  std::fputs(json.c_str(), stdout);
  // The fault goes to the other stream, so redirecting the standard output to a file captures the
  // JSON without the message.
  if (status != 0) std::fprintf(stderr, "trovella_data dump: %s\n", error.c_str());
  // Handed on unchanged as the exit status, so a script can tell a complete dump from a partial
  // one even though both print JSON.
  return status;
}

}  // namespace

// Picks the command from the first argument and turns its result into the exit status: 0 when the
// files are written, 1 when the command or the writing fails, 2 through Usage when the call is
// wrong. "dump" has its own path and returns the status of Dump.
int main(int argc, char** argv) {
  // Help counts only as the sole argument and goes to the standard output with status 0.
  // "trovella_data --help text" has argc 3, passes this test by and ends as an unknown command
  // with status 2.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0)) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  // Has to come before argv[1] is used: without arguments argv[1] is null, and a string_view must
  // not be built from a null pointer.
  if (argc < 2) return Usage("no command given");
  // As a string_view, the name is compared by its characters in the tests below. Two plain char
  // pointers would compare by address.
  const std::string_view name = argv[1];
  // Taken before the table search, which would report "dump" as unknown. Dump gets the full
  // argument list, so its indexes also count from the program name.
  if (name == "dump") return Dump(argc, argv);
  for (const Entry& entry : kCommands) {
    if (name != entry.name) continue;
    // Four entries are the program, the command, the input and the output. The count is checked
    // after the name has matched, so that the message can show the arguments of that very command.
    // An unknown command is therefore reported as unknown however many arguments follow it.
    if (argc != 4) {
      const std::string message =
          std::string(entry.name) + " takes two arguments: " + entry.arguments;
      return Usage(message.c_str());
    }
    // Collects what the command produces. The command adds its output here, and Commit puts it on
    // the disk afterwards.
    tools::OutputFiles out;
    std::string error;
    // The order matters: Commit runs only if the command returned true, because || stops at the
    // first failure. A command that fails halfway, after adding some files, therefore commits none
    // of them. Both steps report through the same `error`, so one message and one status serve for
    // both.
    if (!entry.run(argv[2], argv[3], out, error) || !out.Commit(error)) {
      std::fprintf(stderr, "trovella_data %s: %s\n", entry.name, error.c_str());
      return 1;
    }
    return 0;
  }
  // Reached only when no row matched, since a matching row returns from inside the loop. The text
  // is kept in a named string because Usage gets just a pointer into it.
  const std::string message = "unknown command \"" + std::string(name) + "\"";
  return Usage(message.c_str());
}
