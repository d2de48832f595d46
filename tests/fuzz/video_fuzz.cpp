// An Ogg file's Theora video as the video player plays it: the input is the
// file, opened from the data folder and played for two seconds of frames.
#include <unistd.h>

#include "game/screens/video_player.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Engine();
  fuzzsupport::WriteFile(fuzzsupport::Folder() + "/video.ogv", data, size);
  const ZQ::THolder<CFVideoPlayer> player(new CFVideoPlayer());
  // The player finds its file in the data folder, the current directory;
  // libFuzzer's own paths need the one it started in back at once.
  char started[4096];
  if (getcwd(started, sizeof started) == nullptr || chdir(fuzzsupport::Folder().c_str()) != 0) {
    return 0;
  }
  const bool opened = player->Open("video.ogv", "", 0);
  if (chdir(started) != 0) return 0;
  if (!opened) return 0;
  player->SetScale({1.0f, 1.0f});
  for (int frame = 0; frame < 50 && player->IsPlaying(); ++frame) player->Update(40.0f);
  player->Close();
  return 0;
}
