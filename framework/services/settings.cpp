// The settings file "Setting" in the per-user data folder: the four
// framework settings as big-endian integers (sound volume, music volume,
// custom cursor, full screen), then whatever the save-event handlers write
// (the game's data version and every player profile).
//
// The file holds every profile, so it is never lost: a save goes to a
// temporary file that replaces the old one only when it was written whole,
// and a file that cannot be read is kept aside before anything replaces it.
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/hge.h"
#include "framework/core/engine_ref.h"
#include "framework/core/game_properties.h"
#include "framework/core/log.h"
#include "framework/core/start_settings.h"
#include "framework/core/utf.h"
#include "framework/services/game_manager.h"
#include "framework/services/resources/binary_encoding.h"
#include "framework/services/resources/data_stream.h"
#include "platform/sync.h"
#include "platform/folders.h"

namespace ZQ::HGENS {

namespace {

constexpr char16_t kSettingFile[] = u"Setting";
constexpr char kCantSave[] = "Cant't Save Setting";
// Bytes of the framework's four values.
constexpr unsigned kFrameworkBytes = 16;
constexpr int kMaxKeptFiles = 1000;

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string KeptName(const std::string& path, int index) {
  return index == 0 ? path + ".bad" : path + ".bad." + std::to_string(index);
}

}  // namespace

std::u16string CGameManager::GetDataFilePath(const std::u16string& name) {
  // Never a path at the file-system root: without the folder there is none.
  const std::string folder = platform::UserDataFolder(g_Title);
  if (folder.empty()) return std::u16string();
  return Utf8ToUtf16(folder) + u"/" + name;
}

void CGameManager::SaveSettings() {
  if (!m_settingsReady) {
    Log("%s", "Setting was not loaded in this run; it is not written");
    Log("%s", kCantSave);
    return;
  }
  if (m_keepSettingsFile) {
    Log("%s", "Setting could not be read or kept aside; it is not replaced");
    Log("%s", kCantSave);
    return;
  }
  const std::u16string path = GetDataFilePath(kSettingFile);
  if (path.empty()) {
    Log("%s", kCantSave);
    return;
  }
  const std::u16string temporary = path + u".tmp";
  const std::string finalPath = StreamPath(path);
  const std::string tempPath = StreamPath(temporary);

  const THolder<IDataOutputStream> out = CreateDataOutputStream();
  if (!out->Open(temporary)) {
    Log("%s", kCantSave);
    return;
  }
  const THolder<CGameProperties> props = CGameProperties::GetInstance();
  WriteInt32BE(*out, props->GetInt("SoundVolume"));
  WriteInt32BE(*out, props->GetInt("MusicVolume"));
  WriteInt32BE(*out, props->GetInt("CustomCursor"));
  const bool windowed = CEngineRef()->System_GetStateBool(HGE_WINDOWED);
  WriteInt32BE(*out, windowed ? 0 : 1);
  FireSave(out);
  out->Close();

  if (out->IsFailed() || !platform::ReplaceWithSynced(tempPath, finalPath)) {
    std::error_code error;
    std::filesystem::remove(tempPath, error);
    Log("%s", kCantSave);
  }
}

void CGameManager::LoadSettings() {
  m_keepSettingsFile = false;
  const std::u16string path = GetDataFilePath(kSettingFile);
  const std::string file = StreamPath(path);
  THolder<IDataInputStream> in = CreateDataInputStream();
  const bool opened = !path.empty() && in->Open(path);

  if (!opened) {
    if (!path.empty() && Exists(file)) {
      Log("Can't read %s; it is kept and will not be replaced", file.c_str());
      m_keepSettingsFile = true;
    }
    DefaultSettings();
  } else if (in->GetRemaining() < kFrameworkBytes) {
    // Too short to hold the four values: as if missing, but kept.
    in.Reset();
    if (!KeepSettingsAside(file)) m_keepSettingsFile = true;
    DefaultSettings();
  } else {
    const THolder<CGameProperties> props = CGameProperties::GetInstance();
    props->SetInt("SoundVolume", ReadInt32BE(*in));
    props->SetInt("MusicVolume", ReadInt32BE(*in));
    props->SetInt("CustomCursor", ReadInt32BE(*in));
    props->SetInt("FullScreen", ReadInt32BE(*in));
    FireLoad(in);
    const bool damaged = in->IsDamaged();
    in.Reset();
    if (damaged && !KeepSettingsAside(file)) m_keepSettingsFile = true;
  }
  m_settingsReady = true;
  ApplyWindowMode();
}

void CGameManager::DefaultSettings() {
  const THolder<CGameProperties> props = CGameProperties::GetInstance();
  props->SetInt("SoundVolume", 50);
  props->SetInt("MusicVolume", 50);
  props->SetInt("CustomCursor", 0);
  props->SetInt("FullScreen", 1);
  m_settingsReady = true;
  FireDefaultSettings();
}

bool CGameManager::KeepSettingsAside(const std::string& path) {
  for (int index = 0; index < kMaxKeptFiles; ++index) {
    const std::string kept = KeptName(path, index);
    if (Exists(kept)) continue;
    std::error_code error;
    std::filesystem::rename(path, kept, error);
    if (error) break;
    Log("Setting is damaged; kept as %s", kept.c_str());
    return true;
  }
  Log("Can't keep %s aside; it will not be replaced", path.c_str());
  return false;
}

void CGameManager::ApplyWindowMode() {
  const bool windowed = CGameProperties::GetInstance()->GetInt("FullScreen") == 0;
  CEngineRef()->System_SetStateBool(HGE_WINDOWED, windowed);
}

}  // namespace ZQ::HGENS
