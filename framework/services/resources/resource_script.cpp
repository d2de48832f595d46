#include "framework/services/resources/resource_script.h"

#include <angelscript/scriptstdstring.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>

#include "engine/engine_services.h"
#include "engine/hge.h"
#include "framework/core/engine_ref.h"
#include "framework/core/log.h"
#include "framework/services/resources/compiled_script.h"
#include "framework/services/resources/resource.h"
#include "framework/services/resources/script_streams.h"
#include "platform/folders.h"
#include "platform/process.h"

using namespace AngelScript;

namespace ZQ::HGENS {

namespace {

struct SMethod {
  const char* declaration;
  asSFuncPtr function;
};

// The library keeps string arguments on its own stack, which it aligns to 4
// bytes only, so a string may lie where C++ must not reference it. Its bytes
// are copied to aligned storage and read from there; the copy is never
// destroyed, so only the original owns what it points to.
std::string CopyScriptString(const void* argument) {
  alignas(std::string) unsigned char raw[sizeof(std::string)];
  std::memcpy(raw, argument, sizeof raw);
  const std::string* view = std::launder(reinterpret_cast<const std::string*>(raw));
  return std::string(view->data(), view->size());
}

template <class T>
struct SScriptParam {
  using type = T;
  static T Get(T value) { return value; }
};
template <>
struct SScriptParam<const std::string&> {
  using type = const void*;
  static std::string Get(const void* argument) { return CopyScriptString(argument); }
};

// Calls a reader method from the script, its object passed first.
template <auto Method>
struct SThunk;
template <class... A, void (CResourceReader::*Method)(A...)>
struct SThunk<Method> {
  static void Call(CResourceReader* reader, typename SScriptParam<A>::type... args) {
    (reader->*Method)(SScriptParam<A>::Get(args)...);
  }
};

#define SCRIPT_METHOD(name) asFUNCTION(SThunk<&CResourceReader::name>::Call)

// True when the file on disk holds exactly these bytes.
bool SameBytes(const std::string& path, const void* bytes, size_t size) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return content.size() == size && (size == 0 || std::memcmp(content.data(), bytes, size) == 0);
}

}  // namespace

CResourceReader::CResourceReader(CResource* owner)
    : m_owner(owner), m_cache(CResourceCache::GetInstance()) {
  // The library takes only its own interface version.
  m_engine = asCreateScriptEngine(ANGELSCRIPT_VERSION);
  if (!m_engine) Log("%s", "Can't create the script engine");
}

CResourceReader::~CResourceReader() {
  // Releasing script objects may hand back handles of this reader.
  m_destroying = true;
  if (m_engine) m_engine->ShutDownAndRelease();
}

void CResourceReader::Close() {
  asIScriptEngine* const engine = m_engine;
  m_engine = nullptr;
  if (engine) engine->ShutDownAndRelease();
}

void CResourceReader::ScriptAddRef() {
  if (!m_destroying) AddRef();
}

void CResourceReader::ScriptRelease() {
  if (!m_destroying) Release();
}

bool CResourceReader::RegisterApi() {
  if (m_registered || !m_engine) return m_registered;
  bool ok = true;
  auto check = [&ok](int result, const char* what) {
    if (result >= 0) return;
    ok = false;
    Log("Can't register %s (%d)", what, result);
  };
  check(m_engine->SetMessageCallback(asMETHOD(CResourceReader, MessageCallback), this,
                                     asCALL_THISCALL),
        "the message callback");
  // The add-on picks its generic form itself when the library is built for
  // portability, its native form otherwise.
  RegisterStdString(m_engine);
  check(m_engine->RegisterObjectType("CResourceReader", 0, asOBJ_REF), "CResourceReader");
  check(m_engine->RegisterObjectBehaviour("CResourceReader", asBEHAVE_ADDREF, "void f()",
                                          asMETHOD(CResourceReader, ScriptAddRef), asCALL_THISCALL),
        "the add-reference behaviour");
  check(
      m_engine->RegisterObjectBehaviour("CResourceReader", asBEHAVE_RELEASE, "void f()",
                                        asMETHOD(CResourceReader, ScriptRelease), asCALL_THISCALL),
      "the release behaviour");

  // The library refuses a declaration that ends in ';'.
  const SMethod methods[] = {
      {"void AddFont(const string&in)", SCRIPT_METHOD(AddFont)},
      {"void AddHGESpriteInfo(const string&in, int, float, float, float, float)",
       SCRIPT_METHOD(AddHGESpriteInfo)},
      {"void AddNamedPart(const string&in, int, int, int)", SCRIPT_METHOD(AddNamedPart)},
      {"void AddSoundInfo(const string&in)", SCRIPT_METHOD(AddSoundInfo)},
      {"void AddSubstAnimation(const string&in, const string&in)",
       SCRIPT_METHOD(AddSubstAnimation)},
      {"void AddTextFile(const string&in)", SCRIPT_METHOD(AddTextFile)},
      {"void AddTextInfo(const string&in, int, int, int, int, int)", SCRIPT_METHOD(AddTextInfo)},
      {"void AddTexture(const string&in)", SCRIPT_METHOD(AddTexture)},
      {"void CreateAnimationData(const string&in)", SCRIPT_METHOD(CreateAnimationData)},
      {"void CreateClippingObjectData(const string&in)", SCRIPT_METHOD(CreateClippingObjectData)},
      {"void CreateModule(const string&in)", SCRIPT_METHOD(CreateModule)},
      {"void CreateParticleSystem(const string&in)", SCRIPT_METHOD(CreateParticleSystem)},
      {"void CreateSoundObjectData(const string&in)", SCRIPT_METHOD(CreateSoundObjectData)},
      {"void CreateSpriteObjectData(const string&in)", SCRIPT_METHOD(CreateSpriteObjectData)},
      {"void CreateTextSpriteObjectData(const string&in)",
       SCRIPT_METHOD(CreateTextSpriteObjectData)},
      {"void AddActionSound(int, int)", SCRIPT_METHOD(AddActionSound)},
      {"void AddColor(int, int, int, int, int, int)", SCRIPT_METHOD(AddColor)},
      {"void AddBlendMode(int, int)", SCRIPT_METHOD(AddBlendMode)},
      {"void AddCommandSubstAnimation(const string&in, int)",
       SCRIPT_METHOD(AddCommandSubstAnimation)},
      {"void AddFlip(int, int)", SCRIPT_METHOD(AddFlip)},
      {"void AddHotspot(int, int, int, int)", SCRIPT_METHOD(AddHotspot)},
      {"void AddSpriteIDResource(int, int)", SCRIPT_METHOD(AddSpriteIDResource)},
      {"void AddTextSpriteIDResource(int, int)", SCRIPT_METHOD(AddTextSpriteIDResource)},
      {"void AddSndIDResource(int, int)", SCRIPT_METHOD(AddSndIDResource)},
      {"void AddLayer(int, int)", SCRIPT_METHOD(AddLayer)},
      {"void AddOffset(int, int, int, int)", SCRIPT_METHOD(AddOffset)},
      {"void AddOpaque(int, int, int)", SCRIPT_METHOD(AddOpaque)},
      {"void AddParamSound(int, int, int)", SCRIPT_METHOD(AddParamSound)},
      {"void AddParticleCommand(int, int)", SCRIPT_METHOD(AddParticleCommand)},
      {"void AddParticleID(int, int)", SCRIPT_METHOD(AddParticleID)},
      {"void AddParticleIDSprite(int, int)", SCRIPT_METHOD(AddParticleIDSprite)},
      {"void AddRotate(float, int, int)", SCRIPT_METHOD(AddRotate)},
      {"void AddSkew(int, int, int, int)", SCRIPT_METHOD(AddSkew)},
      {"void AddZoom(int, int, int, int)", SCRIPT_METHOD(AddZoom)},
      {"void AddParamModifier(int, int, int, float, float, float fPeriodMin, float fPeriodMax)",
       SCRIPT_METHOD(AddParamModifier)},
  };
  for (const SMethod& method : methods) {
    check(m_engine->RegisterObjectMethod("CResourceReader", method.declaration, method.function,
                                         asCALL_CDECL_OBJFIRST),
          method.declaration);
  }
  m_registered = ok;
  return ok;
}

void CResourceReader::MessageCallback(const asSMessageInfo* message) {
  if (m_quiet) return;
  const char* type = "ERR ";
  if (message->type == asMSGTYPE_WARNING) {
    type = "WARN ";
  } else if (message->type == asMSGTYPE_INFORMATION) {
    type = "INFO ";
  }
  // Section and text are data, never a format.
  Log("ANGELSCRIPT: %s (%d, %d) | %s | %s\n", message->section ? message->section : "",
      message->row, message->col, type, message->message ? message->message : "");
}

bool CResourceReader::BuildModule(const char* text, size_t size) {
  asIScriptModule* const module = m_engine->GetModule(kModuleName, asGM_ALWAYS_CREATE);
  if (!module) return false;
  if (module->AddScriptSection(kSectionName, text, size, 0) < 0) return false;
  return module->Build() >= 0;
}

bool CResourceReader::BuildSource(const char* text, size_t size) {
  if (!RegisterApi()) return false;
  // The library reads a section of length 0 as a text that ends in a zero byte.
  const bool blank = std::all_of(
      text, text + size, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  if (size == 0 || blank) {
    Log("ANGELSCRIPT: %s (0, 0) | ERR  | %s", kSectionName, "The script is empty");
    return false;
  }
  // The library's compiler aborts on some sources instead of reporting them.
  // A trial build in a fresh start of this program tells whether this one
  // can build the text; never a copy of this process, whose other threads
  // may hold locks a copy would wait on forever.
  const platform::ChildOutcome trial =
      platform::RunProgram({platform::kThisProgram}, std::string(kScriptTrialVariable) + "=1",
                           std::string(text, size));
  if (!trial.exited || (trial.status != kScriptTrialBuilt && trial.status != kScriptTrialFailed)) {
    Log("ANGELSCRIPT: %s (0, 0) | ERR  | %s", kSectionName,
        "The script compiler stopped on this script");
    return false;
  }
  // Built here too, the trial being quiet, so its messages reach the log once.
  return BuildModule(text, size);
}

std::optional<int> CResourceReader::RunTrialIfAsked() {
  const char* const asked = std::getenv(kScriptTrialVariable);
  if (!asked || !*asked) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(std::cin)),
                         std::istreambuf_iterator<char>());
  const THolder<CResourceReader> reader(new CResourceReader(nullptr));
  reader->m_quiet = true;
  const bool built = reader->RegisterApi() && reader->BuildModule(text.data(), text.size());
  reader->Close();
  return built ? kScriptTrialBuilt : kScriptTrialFailed;
}

bool CResourceReader::LoadCompiledForm(const void* data, size_t size) {
  if (!RegisterApi()) return false;
  std::string_view bytecode;
  if (!UnwrapCompiledScript(data, size, bytecode)) return false;
  CBinaryStreamHelp stream(bytecode);
  asIScriptModule* const module = m_engine->GetModule(kModuleName, asGM_ALWAYS_CREATE);
  if (module && module->LoadByteCode(&stream) >= 0) return true;
  m_engine->DiscardModule(kModuleName);
  return false;
}

bool CResourceReader::SaveCompiledForm(std::string& out) {
  asIScriptModule* const module = m_engine->GetModule(kModuleName, asGM_ONLY_IF_EXISTS);
  if (!module) return false;
  CBinaryStreamHelp stream;
  if (module->SaveByteCode(&stream) < 0) return false;
  out = WrapCompiledScript(stream.GetWritten());
  return true;
}

void CResourceReader::Load() {
  // After a refused registration nothing builds or loads; a stored compiled
  // form must not be taken for damaged then.
  if (!RegisterApi()) return;
  const CEngineRef hge;
  DWORD size = 0;
  if (void* const compiled = hge->Resource_Load(kCompiledPath, &size)) {
    const bool loaded = LoadCompiledForm(compiled, size);
    if (!loaded) DiscardRefused(compiled, size);
    hge->Resource_Free(compiled);
    if (loaded) return;
  }
  size = 0;
  if (void* const source = hge->Resource_Load(kSourcePath, &size)) {
    const bool built = BuildSource(static_cast<const char*>(source), size);
    hge->Resource_Free(source);
    if (built) StoreCompiledForm();
  }
}

void CResourceReader::DiscardRefused(const void* bytes, size_t size) {
  Log("Can't load %s", kCompiledPath);
  // A refused copy on disk is kept aside; one in the pack stays where it is.
  const std::string onDisk = engine::resolvePath(kCompiledPath);
  if (onDisk.empty() || !SameBytes(onDisk, bytes, size)) return;
  const std::string kept = KeepAside(onDisk);
  if (kept.empty()) {
    Log("Can't rename %s", onDisk.c_str());
  } else {
    Log("%s kept as %s", onDisk.c_str(), kept.c_str());
  }
}

void CResourceReader::StoreCompiledForm() {
  std::string form;
  if (!SaveCompiledForm(form)) return;
  // An "Animation" folder in another case is reused.
  const std::string path = engine::resolveWritePath(kCompiledPath);
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (path.empty() || !platform::CreateFolder(folder) || !ReplaceFile(path, form)) {
    Log("Can't write %s", kCompiledPath);
  }
}

void CResourceReader::Run() {
  if (!m_engine) return;
  asIScriptModule* const module = m_engine->GetModule(kModuleName, asGM_ONLY_IF_EXISTS);
  if (!module) return;
  asIScriptFunction* const entry = module->GetFunctionByDecl(kEntryDeclaration);
  if (!entry) return;
  asIScriptContext* const context = m_engine->CreateContext();
  if (!context) return;
  if (context->Prepare(entry) >= 0 && context->SetArgObject(0, this) >= 0) context->Execute();
  context->Release();
}

bool CResourceReader::Compile(const std::string& source, const std::string& destination) {
  std::ifstream in(source);
  if (!in) {
    std::cout << "ERROR can't open source file " + source + " for read " << std::endl;
    return false;
  }
  std::string text;
  for (std::string line; std::getline(in, line);) text += line + "\n";
  std::string form;
  if (!BuildSource(text.data(), text.size()) || !SaveCompiledForm(form)) return false;
  // The destination as named: a link's target or a device is written, not
  // replaced by a new file.
  if (!WriteFile(destination, form)) {
    std::cout << "ERROR can't open destination file " + destination + " for write " << std::endl;
    return false;
  }
  return true;
}

bool CompileResourceScript(const std::string& source, const std::string& destination) {
  const THolder<CResourceReader> reader(new CResourceReader(nullptr));
  const bool compiled = reader->Compile(source, destination);
  reader->Close();
  return compiled;
}

}  // namespace ZQ::HGENS
