/*
 * Formats the whole line in memory at its measured length, then hands it to the engine.
 */
#include "framework/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "framework/core/engine_ref.h"

namespace ZQ::HGENS {

void Log(const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  va_list measure;
  // Measuring uses up a va_list, so it runs on a copy.
  va_copy(measure, args);
  const int needed = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string text;
  if (needed > 0) {
    text.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(needed));
  }
  va_end(args);
  if (needed < 0) return;
  const CEngineRef hge;
  // Through "%s", a percent sign in the finished text is not read as a conversion.
  hge->System_Log("%s", text.c_str());
}

}  // namespace ZQ::HGENS
