// The resource system: the registry that the resource-description script
// fills and the text table.
//
// This is the least system the start-up road needs: Load, Shutdown, the
// tool entry and the sound lookups.
#pragma once

#include <string>
#include <vector>

#include "framework/core/object_model.h"
#include "framework/services/resources/snd.h"

namespace ZQ::HGENS {

class CResource : public CRefCount {
 public:
  CResource() = default;
  ~CResource() override = default;

  // A holder of the singleton, created on first use.
  static THolder<CResource> GetInstance();

  // Loads the resource description and the text table.
  bool Load();
  void Shutdown();

  // Declares the next numbered sound; its number is its position from 0.
  void AddSoundInfo(const std::string& name);
  // Opens "Sound\\<number>" as a new stream. The sound holds stream 0 when
  // the file is missing, which a number of 0 or more logs.
  THolder<CSnd> LoadSound(int number);
  // Opens "Sound\\<name>.ogg", else the declared sound of that name by its
  // number (an undeclared name gives the number one past the last).
  THolder<CSnd> LoadSoundByName(const std::string& name);

 private:
  std::vector<std::string> m_soundNames;
};

// The "/cr" tool: compiles a resource-description script into bytecode. The
// script compiler is not built yet, so nothing is written.
void CompileResourceScript(const std::string& source, const std::string& destination);

}  // namespace ZQ::HGENS
