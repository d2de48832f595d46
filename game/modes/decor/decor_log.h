// One line of the decoration mode's data faults in the engine's log.
#pragma once

#include <string>

#include "framework/core/animation/engine_ref.h"

inline void DecorLog(const std::string& line) {
  const ZQ::CEngineRef hge;
  if (hge) hge->System_Log("%s", line.c_str());
}

// A name as the log lines quote it.
inline std::string Quoted(const std::string& name) { return "\"" + name + "\""; }
