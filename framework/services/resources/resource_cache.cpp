/*
 * Maps texture names and numbers to engine handles. Both getters take the lock and end in Request,
 * which loads a texture whose handle is still 0; FreeAll sets handles back to 0, which makes the
 * next request load again.
 */
#include "framework/services/resources/resource_cache.h"

#include <cstdio>

#include "framework/core/log.h"
#include "framework/core/engine_ref.h"
#include "framework/core/singleton.h"

namespace ZQ::HGENS {

THolder<CResourceCache> CResourceCache::GetInstance() {
  return THolder<CResourceCache>(SingletonInstance<CResourceCache>());
}

int CResourceCache::AddTexture(const std::string& name) {
  // Taken before the append, so it is the new entry's index: with two textures declared, the third
  // gets 2 and "Texture\2".
  const int number = GetTextureCount();
  THolder<CTexture> texture(new CTexture());
  texture->name = name;
  char path[32];
  std::snprintf(path, sizeof path, "Texture\\%d", number);
  texture->path = path;
  m_textures.push_back(texture);
  m_names[name] = number;
  return number;
}

HTEXTURE CResourceCache::GetTexture(int number) {
  const std::lock_guard<std::mutex> hold(m_lock);
  return Request(number);
}

HTEXTURE CResourceCache::GetTextureByName(const std::string& name) {
  const std::lock_guard<std::mutex> hold(m_lock);
  const auto found = m_names.find(name);
  return found == m_names.end() ? 0 : Request(found->second);
}

// Takes no lock itself: the callers already hold m_lock, and a std::mutex must not be locked twice
// by one thread.
HTEXTURE CResourceCache::Request(int number) {
  if (number < 0 || number >= GetTextureCount()) return 0;
  CTexture& texture = *m_textures[static_cast<size_t>(number)];
  if (texture.handle == 0) {
    Log("Texture %d now loading", number);
    LoadTexture(&texture);
  }
  return texture.handle;
}

void CResourceCache::FreeAll() {
  const CEngineRef hge;
  // The records stay in place, so numbers and names remain valid.
  for (const THolder<CTexture>& texture : m_textures) {
    if (texture->handle == 0) continue;
    hge->Texture_Free(texture->handle);
    texture->handle = 0;
  }
}

void CResourceCache::Shutdown() {
  m_textures.clear();
  m_names.clear();
  // The caller's holder may keep this object alive a little longer.
  if (SingletonHolder<CResourceCache>().Get() == this) ReleaseSingleton<CResourceCache>();
}

}  // namespace ZQ::HGENS
