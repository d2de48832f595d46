#include "framework/services/resources/resource.h"

#include <cstdio>

#include "engine/hge.h"
#include "framework/core/singleton.h"

namespace ZQ::HGENS {

THolder<CResource> CResource::GetInstance() {
  return THolder<CResource>(SingletonInstance<CResource>());
}

bool CResource::Load() { return true; }

void CResource::Shutdown() {}

void CResource::AddSoundInfo(const std::string& name) { m_soundNames.push_back(name); }

THolder<CSnd> CResource::LoadSound(int number) {
  char path[128];
  std::snprintf(path, sizeof path, "Sound\\%d", number);
  HGE* const hge = hgeCreate(HGE_VERSION);
  const HSTREAM stream = hge->Stream_Load(path, 0);
  if (number >= 0 && stream == 0) hge->System_Log("[W] SOUND %s NOT FOUND", path);
  hge->Release();
  return THolder<CSnd>(new CSnd(stream));
}

THolder<CSnd> CResource::LoadSoundByName(const std::string& name) {
  HGE* const hge = hgeCreate(HGE_VERSION);
  const HSTREAM stream = hge->Stream_Load(("Sound\\" + name + ".ogg").c_str(), 0);
  hge->Release();
  if (stream != 0) return THolder<CSnd>(new CSnd(stream));
  size_t number = 0;
  while (number < m_soundNames.size() && m_soundNames[number] != name) ++number;
  return LoadSound(static_cast<int>(number));
}

void CompileResourceScript(const std::string& source, const std::string& destination) {}

}  // namespace ZQ::HGENS
