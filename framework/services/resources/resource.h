// The resource system: the registry that the resource-description script
// fills at start-up (modules of animation data, sprite infos, fonts, text
// descriptions, sounds) and that answers every lookup afterwards, with the
// text table beside it and the textures in the texture cache.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/resource_lookup.h"
#include "framework/core/object_model.h"
#include "framework/core/render/drawable_resources.h"
#include "framework/core/render/image.h"
#include "framework/services/resources/animation_data_records.h"
#include "framework/services/resources/font.h"
#include "framework/services/resources/resource_module.h"
#include "framework/services/resources/snd.h"

namespace ZQ {

class IResource : public CRefCount {
 public:
  virtual void Shutdown() = 0;
  // Empty when not found; an empty module searches every module in order.
  virtual THolder<IAnimationData> GetAnimationData(const std::string& module,
                                                   const std::string& name) = 0;
  // "module.name": split at the first dot; without a dot, every module.
  virtual THolder<IAnimationData> GetAnimationDataByPath(const std::string& path) = 0;
  virtual THolder<IFont> GetFontByName(const std::string& name) = 0;
  // One font per id, read on first use.
  virtual THolder<IFont> GetFont(int id) = 0;
  // A new image over the sprite info's rectangle; empty for an unknown one.
  virtual THolder<HGENS::CImage> CreateImageByName(const std::string& name) = 0;
  virtual THolder<HGENS::CImage> CreateImage(int number) = 0;
  virtual THolder<HGENS::CSnd> LoadSoundByName(const std::string& name) = 0;
  virtual THolder<HGENS::CSnd> LoadSound(int number) = 0;
  // Never null; empty for an unknown key.
  virtual const char16_t* GetText(const std::string& key) = 0;
  virtual THolder<ITextDescrition> GetTextDescription(int number) = 0;
  // Runs the resource script and loads the text table; always true.
  virtual bool Load() = 0;
  virtual void FreeTextures() = 0;
  virtual int GetModuleCount() const = 0;
  // Empty outside the table.
  virtual const std::string& GetModuleName(int index) const = 0;
  virtual int GetAnimationCount(const std::string& module) = 0;
  virtual const std::string& GetAnimationName(const std::string& module, int index) = 0;
  virtual std::vector<std::string> GetModuleNames() const = 0;
  virtual std::vector<std::string> GetAnimationNames(const std::string& module) const = 0;
};

namespace HGENS {

class CResource : public IResource, public IAnimationDataSource {
 public:
  CResource() = default;
  ~CResource() override;
  CResource(const CResource&) = delete;
  CResource& operator=(const CResource&) = delete;

  // A holder of the singleton, created on first use; it is also the source
  // through which animations find their data and drawables and sound objects
  // their pictures, texts, fonts, textures and sounds.
  static THolder<CResource> GetInstance();

  bool Load() override;
  // Fonts and sprite infos go, the texture header line is logged, the
  // texture cache shuts down and the singleton is dropped.
  void Shutdown() override;

  THolder<IAnimationData> GetAnimationData(const std::string& module,
                                           const std::string& name) override;
  THolder<IAnimationData> GetAnimationDataByPath(const std::string& path) override;
  THolder<IFont> GetFontByName(const std::string& name) override;
  THolder<IFont> GetFont(int id) override;
  THolder<CImage> CreateImageByName(const std::string& name) override;
  THolder<CImage> CreateImage(int number) override;
  // Opens "Sound\\<name>.ogg", else the declared sound of that name by its
  // number (an undeclared name gives the number one past the last).
  THolder<CSnd> LoadSoundByName(const std::string& name) override;
  // Opens "Sound\\<number>" as a new stream. The sound holds stream 0 when
  // the file is missing, which a number of 0 or more logs.
  THolder<CSnd> LoadSound(int number) override;
  const char16_t* GetText(const std::string& key) override;
  THolder<ITextDescrition> GetTextDescription(int number) override;
  void FreeTextures() override;
  int GetModuleCount() const override { return static_cast<int>(m_modules.Size()); }
  const std::string& GetModuleName(int index) const override;
  int GetAnimationCount(const std::string& module) override;
  const std::string& GetAnimationName(const std::string& module, int index) override;
  std::vector<std::string> GetModuleNames() const override;
  std::vector<std::string> GetAnimationNames(const std::string& module) const override;

  // Declarations, made by the resource script. Each numbered kind counts
  // from 0 in call order; the number given is the new entry's.
  int AddFont(const std::string& name);
  int AddHGESpriteInfo(const std::string& name, int texture, float x, float y, float width,
                       float height);
  int AddTextInfo(const std::string& name, int fontId, int tracking, int lineSpacing, int flags,
                  int textNumber);
  int AddSoundInfo(const std::string& name);
  // The module of that name, created empty when there is none yet.
  THolder<CAnimationModule> CreateModule(const std::string& name);
  // Empty when there is no module of that name.
  THolder<CAnimationModule> FindModule(const std::string& name) const;

  struct SFontName {
    int32_t id;
    std::string name;
  };
  const std::vector<SFontName>& GetFontNames() const { return m_fontNames; }
  // Empty outside the table.
  THolder<CHGESpriteInfo> GetSpriteInfo(int number) const;
  const std::vector<std::string>& GetSoundNames() const { return m_soundNames; }
  int GetTextDescriptionCount() const { return static_cast<int>(m_textDescriptions.size()); }

 private:
  // The registry's answers to the drawables' lookups.
  class CDrawableSource final : public IDrawableResources {
   public:
    explicit CDrawableSource(CResource& owner) : m_owner(owner) {}
    THolder<IImage> CreateImage(int spriteInfo) override;
    THolder<ITextDescrition> GetTextDescription(int number) override;
    THolder<IFont> GetFont(int fontId) override;
    HTEXTURE GetTextureByName(const std::string& name) override;
    THolder<ISnd> LoadSound(int number) override;

   private:
    CResource& m_owner;
  };

  // Gives up the lookup seams this registry is installed in.
  void Uninstall();

  CDrawableSource m_drawableSource{*this};
  std::vector<THolder<CHGESpriteInfo>> m_spriteInfos;
  std::vector<SFontName> m_fontNames;
  std::vector<THolder<ITextDescrition>> m_textDescriptions;
  std::vector<std::string> m_soundNames;
  TOrderedMap<THolder<CAnimationModule>> m_modules;
  // By font id, only the loaded ones: ids come from the script, so a large
  // one must not size a table.
  std::unordered_map<int, THolder<IFont>> m_fonts;
};

// The "/cr" tool: compiles a resource-description script into its
// compiled form without starting the game; false when no compiled form was
// written (a missing source, a script that does not build, a destination
// that cannot be written).
bool CompileResourceScript(const std::string& source, const std::string& destination);

}  // namespace HGENS
}  // namespace ZQ
