// The table of the game's textures: declared by the resource script in
// number order, each loaded on its first request and kept until all are
// freed.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/hge.h"
#include "framework/core/object_model.h"
#include "framework/services/resources/texture_loader.h"

namespace ZQ::HGENS {

class CResourceCache final : public CRefCount {
 public:
  CResourceCache() = default;
  ~CResourceCache() override = default;
  CResourceCache(const CResourceCache&) = delete;
  CResourceCache& operator=(const CResourceCache&) = delete;

  // A holder of the singleton, created empty on the first call.
  static THolder<CResourceCache> GetInstance();

  // Declares the next texture, "Texture\\<number>", under `name` (a later
  // texture of the same name takes the name over); gives its number.
  int AddTexture(const std::string& name);
  int GetTextureCount() const { return static_cast<int>(m_textures.size()); }

  // The engine texture, loaded on first use; 0 for an undeclared number or
  // name, or when the picture could not be loaded (then the next request
  // tries again).
  HTEXTURE GetTexture(int number);
  HTEXTURE GetTextureByName(const std::string& name);

  // Frees every loaded texture; each loads again on its next request.
  void FreeAll();
  // Drops every texture and the singleton.
  void Shutdown();

 private:
  HTEXTURE Request(int number);

  std::vector<THolder<CTexture>> m_textures;
  std::unordered_map<std::string, int> m_names;  // name -> texture number
  // Held for a whole request, the load included. Nothing starts a loading
  // thread, so there is no worker to stop.
  std::mutex m_lock;
};

}  // namespace ZQ::HGENS
