// The framework's one log function: a line to the engine's log (standard
// error and the log file). Pass data, names and texts through "%s", never as
// the format.
#pragma once

namespace ZQ::HGENS {

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ZQ::HGENS
