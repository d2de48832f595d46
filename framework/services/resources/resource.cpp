/*
 * Answers lookups for animations, fonts, images, sounds and texts from tables that a script fills
 * during Load, through the Add methods and CreateModule. A number is the position at which its
 * entry was appended. An image request goes from sprite number to sprite info, then to the texture
 * cache, which turns the texture number into an engine handle. Animations and drawables reach the
 * same tables through two lookup seams, set when the singleton is created.
 */
#include "framework/services/resources/resource.h"

#include <algorithm>
#include <cstdio>

#include "engine/hge.h"
#include "framework/core/engine_ref.h"
#include "framework/core/log.h"
#include "framework/core/singleton.h"
#include "framework/services/resources/resource_cache.h"
#include "framework/services/resources/resource_script.h"
#include "framework/services/resources/text_table.h"

namespace ZQ::HGENS {

namespace {

const std::string kNoName;

}  // namespace

// Without this, a registry dropped without Shutdown would leave the seams pointing at a dead
// object.
CResource::~CResource() { Uninstall(); }

THolder<CResource> CResource::GetInstance() {
  // The registry becomes the animation model's and the drawables' source
  // when it is created, so a source installed later (a test's) is left alone.
  const bool creating = !SingletonHolder<CResource>();
  // Creates the singleton when there is none, so the check above has to come first or the seams
  // would stay unset.
  CResource* const resource = SingletonInstance<CResource>();
  if (creating) {
    SetAnimationDataSource(resource);
    SetDrawableResources(&resource->m_drawableSource);
  }
  return THolder<CResource>(resource);
}

void CResource::Uninstall() {
  // Each seam is compared separately: if a test replaced just the animation source, that one stays
  // and the drawable source is still cleared.
  if (GetAnimationDataSource() == this) SetAnimationDataSource(nullptr);
  if (GetDrawableResources() == &m_drawableSource) SetDrawableResources(nullptr);
}

THolder<IImage> CResource::CDrawableSource::CreateImage(int spriteInfo) {
  return THolder<IImage>(m_owner.CreateImage(spriteInfo));
}

THolder<ITextDescrition> CResource::CDrawableSource::GetTextDescription(int number) {
  return m_owner.GetTextDescription(number);
}

THolder<IFont> CResource::CDrawableSource::GetFont(int fontId) { return m_owner.GetFont(fontId); }

HTEXTURE CResource::CDrawableSource::GetTextureByName(const std::string& name) {
  return CResourceCache::GetInstance()->GetTextureByName(name);
}

THolder<ISnd> CResource::CDrawableSource::LoadSound(int number) {
  return THolder<ISnd>(m_owner.LoadSound(number));
}

bool CResource::Load() {
  {
    // The script interface lives only while the reader fills the registry.
    const THolder<CResourceReader> reader(new CResourceReader(this));
    // Load builds the script module, Run passes the reader to its entry function, and Close shuts
    // the script engine down. With no module built, Run returns at once and adds no entries.
    reader->Load();
    reader->Run();
    reader->Close();
  }
  GetTextTable().Load();
  return true;
}

void CResource::Shutdown() {
  m_fonts.clear();
  m_spriteInfos.clear();
  Log("%s", "-------------------------------Texture--------------------------");
  // SingletonHolder is used here because GetInstance would create a cache just to shut it down.
  if (const THolder<CResourceCache> cache = SingletonHolder<CResourceCache>()) cache->Shutdown();
  // The caller's holder keeps this object alive to the end of the call.
  if (SingletonHolder<CResource>().Get() == this) {
    // Not left to the destructor, since other holders may keep the registry alive while lookups
    // must no longer reach it.
    Uninstall();
    ReleaseSingleton<CResource>();
  }
}

// A named module is searched alone, with no fallback to the others. With an empty module name the
// first match wins: if two modules hold "walk", the one created earlier supplies it.
THolder<IAnimationData> CResource::GetAnimationData(const std::string& module,
                                                    const std::string& name) {
  if (module.empty()) {
    for (size_t i = 0; i < m_modules.Size(); ++i) {
      if (const THolder<IAnimationData>* found = m_modules.ValueAt(i)->data.Find(name)) {
        return *found;
      }
    }
    Log("AnimationData \"%s\" not found", name.c_str());
    return {};
  }
  const THolder<CAnimationModule> found = FindModule(module);
  if (!found) {
    Log("Module \"%s\" not found", module.c_str());
    return {};
  }
  if (const THolder<IAnimationData>* data = found->data.Find(name)) return *data;
  Log("AnimationData \"%s.%s\" not found", module.c_str(), name.c_str());
  return {};
}

// "hero.walk.left" gives module "hero" and name "walk.left". A leading dot, as in ".walk", leaves
// the module empty and so searches them all.
THolder<IAnimationData> CResource::GetAnimationDataByPath(const std::string& path) {
  const size_t dot = path.find('.');
  if (dot == std::string::npos) return GetAnimationData(std::string(), path);
  return GetAnimationData(path.substr(0, dot), path.substr(dot + 1));
}

THolder<IFont> CResource::GetFont(int id) {
  if (id < 0) return {};
  const auto found = m_fonts.find(id);
  if (found != m_fonts.end()) return found->second;
  THolder<IFont> font(new CFont());
  if (!font->Load(id)) {
    // Not kept: the next request reads the file again.
    Log("Can't find font %d", id);
    return {};
  }
  m_fonts.emplace(id, font);
  return font;
}

THolder<IFont> CResource::GetFontByName(const std::string& name) {
  for (const SFontName& entry : m_fontNames) {
    if (entry.name == name) return GetFont(entry.id);
  }
  Log("Can't find font %s", name.c_str());
  return {};
}

// An unknown sprite number gives an empty result, but a texture that cannot be loaded does not:
// the image is built over handle 0.
THolder<CImage> CResource::CreateImage(int number) {
  const THolder<CHGESpriteInfo> info = GetSpriteInfo(number);
  if (!info) return {};
  const HTEXTURE texture = CResourceCache::GetInstance()->GetTexture(info->texture);
  const THolder<CHGESprite> sprite(
      new CHGESprite(texture, info->x, info->y, info->width, info->height));
  return THolder<CImage>(new CImage(sprite));
}

// The index doubles as the sprite number. Of several infos with the same name the first declared
// is used.
THolder<CImage> CResource::CreateImageByName(const std::string& name) {
  for (size_t i = 0; i < m_spriteInfos.size(); ++i) {
    if (m_spriteInfos[i]->name == name) return CreateImage(static_cast<int>(i));
  }
  return {};
}

THolder<CSnd> CResource::LoadSound(int number) {
  char path[128];
  std::snprintf(path, sizeof path, "Sound\\%d", number);
  const HSTREAM stream = CEngineRef()->Stream_Load(path, 0);
  if (number >= 0 && stream == 0) Log("[W] SOUND %s NOT FOUND", path);
  return THolder<CSnd>(new CSnd(stream));
}

// The named file is tried first, so it wins over a numbered sound declared under the same name.
THolder<CSnd> CResource::LoadSoundByName(const std::string& name) {
  const std::string path = "Sound\\" + name + ".ogg";
  const HSTREAM stream = CEngineRef()->Stream_Load(path.c_str(), 0);
  if (stream != 0) return THolder<CSnd>(new CSnd(stream));
  const auto declared = std::find(m_soundNames.begin(), m_soundNames.end(), name);
  if (declared != m_soundNames.end()) {
    // The position is the number: the third declared name gives 2.
    return LoadSound(static_cast<int>(declared - m_soundNames.begin()));
  }
  // A name the script never declared has no number: what is missing is the
  // file of that name.
  Log("[W] SOUND %s NOT FOUND", path.c_str());
  return THolder<CSnd>(new CSnd(0));
}

const char16_t* CResource::GetText(const std::string& key) { return GetTextTable().GetText(key); }

THolder<ITextDescrition> CResource::GetTextDescription(int number) {
  if (number < 0 || number >= GetTextDescriptionCount()) return {};
  return m_textDescriptions[static_cast<size_t>(number)];
}

void CResource::FreeTextures() { CResourceCache::GetInstance()->FreeAll(); }

// The reference points into the module table, so copy the name before creating modules, which may
// move the entries.
const std::string& CResource::GetModuleName(int index) const {
  if (index < 0 || index >= GetModuleCount()) return kNoName;
  return m_modules.KeyAt(static_cast<size_t>(index));
}

int CResource::GetAnimationCount(const std::string& module) {
  const THolder<CAnimationModule> found = FindModule(module);
  if (!found) {
    Log("Module \"%s\" not found", module.c_str());
    return 0;
  }
  return static_cast<int>(found->data.Size());
}

// The local holder ends with the call; the returned reference stays valid because the registry
// still holds the module, but adding an animation may move its entries.
const std::string& CResource::GetAnimationName(const std::string& module, int index) {
  const THolder<CAnimationModule> found = FindModule(module);
  if (!found) {
    Log("Module \"%s\" not found", module.c_str());
    return kNoName;
  }
  if (index < 0 || static_cast<size_t>(index) >= found->data.Size()) return kNoName;
  return found->data.KeyAt(static_cast<size_t>(index));
}

std::vector<std::string> CResource::GetModuleNames() const {
  std::vector<std::string> names;
  for (size_t i = 0; i < m_modules.Size(); ++i) names.push_back(m_modules.KeyAt(i));
  return names;
}

std::vector<std::string> CResource::GetAnimationNames(const std::string& module) const {
  std::vector<std::string> names;
  if (const THolder<CAnimationModule> found = FindModule(module)) {
    for (size_t i = 0; i < found->data.Size(); ++i) names.push_back(found->data.KeyAt(i));
  }
  return names;
}

// A repeated name gets its own id, but GetFontByName stops at the first entry of that name.
int CResource::AddFont(const std::string& name) {
  const int id = static_cast<int>(m_fontNames.size());
  m_fontNames.push_back({id, name});
  return id;
}

// The texture number is stored unchecked and resolved in CreateImage, so a sprite may be declared
// before its texture.
int CResource::AddHGESpriteInfo(const std::string& name, int texture, float x, float y, float width,
                                float height) {
  THolder<CHGESpriteInfo> info(new CHGESpriteInfo());
  info->name = name;
  info->texture = texture;
  info->x = x;
  info->y = y;
  info->width = width;
  info->height = height;
  m_spriteInfos.push_back(info);
  return static_cast<int>(m_spriteInfos.size()) - 1;
}

int CResource::AddTextInfo(const std::string& name, int fontId, int tracking, int lineSpacing,
                           int flags, int textNumber) {
  m_textDescriptions.emplace_back(
      new CTextDescription(name, fontId, tracking, lineSpacing, flags, textNumber));
  return GetTextDescriptionCount() - 1;
}

// The number also picks the file LoadSound opens, so a declaration inserted in the middle shifts
// every later sound to another file.
int CResource::AddSoundInfo(const std::string& name) {
  m_soundNames.push_back(name);
  return static_cast<int>(m_soundNames.size()) - 1;
}

// Asking again for an existing name returns the same module, with its animations and its place in
// the search order kept.
THolder<CAnimationModule> CResource::CreateModule(const std::string& name) {
  if (const THolder<CAnimationModule>* found = m_modules.Find(name)) return *found;
  THolder<CAnimationModule> module(new CAnimationModule());
  m_modules.Set(name, module);
  return module;
}

THolder<CAnimationModule> CResource::FindModule(const std::string& name) const {
  const THolder<CAnimationModule>* found = m_modules.Find(name);
  return found ? *found : THolder<CAnimationModule>();
}

THolder<CHGESpriteInfo> CResource::GetSpriteInfo(int number) const {
  if (number < 0 || static_cast<size_t>(number) >= m_spriteInfos.size()) return {};
  return m_spriteInfos[static_cast<size_t>(number)];
}

}  // namespace ZQ::HGENS
