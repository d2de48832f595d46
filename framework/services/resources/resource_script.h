// The reader of the resource-description script: it owns a script engine,
// registers itself as the script type "CResourceReader" with the methods the
// script calls, obtains the compiled script (the stored compiled form, else
// the source compiled and then stored) and runs its entry function, whose
// calls fill the resource registry and the texture cache.
#pragma once

#include <angelscript.h>

#include <optional>
#include <string>

#include "framework/core/object_model.h"
#include "framework/services/resources/animation_data_records.h"
#include "framework/services/resources/object_data.h"
#include "framework/services/resources/resource_cache.h"

namespace ZQ::HGENS {

class CResource;

class CResourceReader final : public CRefCount {
 public:
  static constexpr const char* kModuleName = "animation";
  static constexpr const char* kSectionName = "animation";
  static constexpr const char* kCompiledPath = "Animation\\effects.bs";
  static constexpr const char* kSourcePath = "Animation\\effects.as";
  static constexpr const char* kEntryDeclaration = "void FillResource(CResourceReader@)";
  // Set (to "1") in the environment of a program started only to try a build
  // of a source; an internal variable, not for users. The trial's exit
  // statuses are of their own, so no other way of ending is taken for either.
  static constexpr const char* kScriptTrialVariable = "TROVELLA_SCRIPT_TRIAL";
  static constexpr int kScriptTrialBuilt = 90;
  static constexpr int kScriptTrialFailed = 91;

  // In a program started for a trial build: builds the source on standard
  // input quietly and gives the status to exit with; nothing otherwise. Every
  // program that may build a source calls it first in its entry, before any
  // window, setting or log is touched.
  static std::optional<int> RunTrialIfAsked();

  // `owner` may be null (tool mode: no script runs then).
  explicit CResourceReader(CResource* owner);
  ~CResourceReader() override;
  CResourceReader(const CResourceReader&) = delete;
  CResourceReader& operator=(const CResourceReader&) = delete;

  // Registers the script interface and leaves module "animation" in the
  // engine: loaded from "Animation\\effects.bs", else compiled from
  // "Animation\\effects.as" and then stored as "Animation\\effects.bs".
  void Load();
  // Runs "void FillResource(CResourceReader@)" with this reader; nothing
  // when the module or the function is missing.
  void Run();
  // Tool mode: compiles the source file into the destination file, written
  // as named; false (with the "ERROR" line for a file that cannot be opened)
  // when nothing was written.
  bool Compile(const std::string& source, const std::string& destination);

  // Builds module "animation" from a source text; an empty text, one that
  // does not compile, or one the script compiler stops on (tried first in a
  // fresh start of this program) is refused; the script's messages are in
  // the log.
  bool BuildSource(const char* text, size_t size);
  // Loads module "animation" from a compiled form as the program stores it;
  // false (nothing left in the engine) when its header or the library
  // refuses it.
  bool LoadCompiledForm(const void* data, size_t size);
  // The compiled form of module "animation", header included.
  bool SaveCompiledForm(std::string& out);
  // Shuts the script engine down while the reader is still held, so that
  // handles the script kept of it are given back normally.
  void Close();

  // False when the engine could not be created or a registration failed.
  bool RegisterApi();
  void MessageCallback(const AngelScript::asSMessageInfo* message);
  AngelScript::asIScriptEngine* GetEngine() const { return m_engine; }

  // The script interface, in registration order.
  void AddFont(const std::string& name);
  void AddHGESpriteInfo(const std::string& name, int texture, float x, float y, float width,
                        float height);
  void AddNamedPart(const std::string& name, int start, int end, int loops);
  void AddSoundInfo(const std::string& name);
  void AddSubstAnimation(const std::string& module, const std::string& name);
  void AddTextFile(const std::string& name);
  void AddTextInfo(const std::string& name, int fontId, int tracking, int lineSpacing, int flags,
                   int textNumber);
  void AddTexture(const std::string& name);
  void CreateAnimationData(const std::string& name);
  void CreateClippingObjectData(const std::string& name);
  void CreateModule(const std::string& name);
  void CreateParticleSystem(const std::string& name);
  void CreateSoundObjectData(const std::string& name);
  void CreateSpriteObjectData(const std::string& name);
  void CreateTextSpriteObjectData(const std::string& name);
  void AddActionSound(int action, int time);
  void AddColor(int alpha, int red, int green, int blue, int kind, int time);
  void AddBlendMode(int mode, int time);
  void AddCommandSubstAnimation(const std::string& name, int time);
  void AddFlip(int flip, int time);
  void AddHotspot(int x, int y, int kind, int time);
  void AddSpriteIDResource(int spriteInfo, int time);
  void AddTextSpriteIDResource(int textDescription, int time);
  void AddSndIDResource(int sound, int time);
  void AddLayer(int layer, int time);
  void AddOffset(int x, int y, int kind, int time);
  void AddOpaque(int opacity, int kind, int time);
  void AddParamSound(int first, int second, int time);
  void AddParticleCommand(int command, int time);
  void AddParticleID(int particle, int time);
  void AddParticleIDSprite(int spriteInfo, int time);
  void AddRotate(float degrees, int kind, int time);
  void AddSkew(int, int, int, int);
  void AddZoom(int x, int y, int kind, int time);
  void AddParamModifier(int kind, int mode, int harmonics, float min, float max, float periodMin,
                        float periodMax);

 private:
  // The script's handles count on the reader, except while it is destroyed.
  void ScriptAddRef();
  void ScriptRelease();
  void ClearObjectData();
  // Adds the text as section "animation" and builds the module; true when the
  // build succeeded.
  bool BuildModule(const char* text, size_t size);
  // Saves module "animation" into the data folder's "Animation\\effects.bs".
  void StoreCompiledForm();
  // A compiled form that was refused: a disk file of these bytes is kept aside.
  void DiscardRefused(const void* bytes, size_t size);

  CResource* const m_owner;
  std::string m_moduleName;
  THolder<CAnimationData> m_animation;
  THolder<CDrawableObjectData> m_drawable;
  THolder<CSoundObjectData> m_sound;
  THolder<CParticleObjectData> m_particle;
  THolder<CClippingObjectData> m_clipping;
  AngelScript::asIScriptEngine* m_engine = nullptr;
  THolder<CResourceCache> m_cache;
  bool m_registered = false;
  bool m_destroying = false;
  bool m_quiet = false;  // a trial build: its messages are logged by the program that asked
};

}  // namespace ZQ::HGENS
