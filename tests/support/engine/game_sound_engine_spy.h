// Shared by the sound-effect, music and sound-object tests: an engine that
// forwards every call to the headless engine and writes down the sound
// calls, and a fixture that runs that engine in a folder of test sounds.
//
// The services under test are given the spy as their engine; streams are
// still loaded by the resource system through the real engine, so what
// plays is real loopback sound whose channel ends follow the fixed clock.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/ogg_writer.h"
#include "tests/support/temp_dir.h"

namespace soundtest {

struct SoundCall {
  std::string op;        // "play", "volume", "pitch", "pause", "resume", "stop", "stopall"
  HCHANNEL channel = 0;  // the channel acted on, or the new one for "play"
  HSTREAM stream = 0;    // "play"
  bool loop = false;     // "play"
  int volume = 0;        // "play", "volume"
  float pitch = 0.0f;    // "pitch"
  long frame = 0;        // the frame the call came in (0 outside the loop)
};

class EngineSpy final : public HGE {
 public:
  explicit EngineSpy(HGE* real) : real_(real) {}

  // The sound calls so far, optionally only those of one kind.
  std::vector<SoundCall> callsOf(const std::string& op) const {
    std::vector<SoundCall> out;
    for (const SoundCall& c : calls) {
      if (c.op == op) out.push_back(c);
    }
    return out;
  }
  // Volumes set on a channel with Channel_SetVolume, in order.
  std::vector<int> volumesOf(HCHANNEL channel) const {
    std::vector<int> out;
    for (const SoundCall& c : calls) {
      if (c.op == "volume" && c.channel == channel) out.push_back(c.volume);
    }
    return out;
  }
  std::vector<float> pitchesOf(HCHANNEL channel) const {
    std::vector<float> out;
    for (const SoundCall& c : calls) {
      if (c.op == "pitch" && c.channel == channel) out.push_back(c.pitch);
    }
    return out;
  }

  std::vector<SoundCall> calls;
  long frame = 0;  // set by the fixture

  // The services give their reference back here; the spy outlives them.
  int Release() override { return 1; }

  bool System_Initiate() override { return real_->System_Initiate(); }
  void System_Shutdown() override { real_->System_Shutdown(); }
  bool System_Start() override { return real_->System_Start(); }
  const char* System_GetErrorMessage() override { return real_->System_GetErrorMessage(); }
  void System_Log(const char* format, ...) override __attribute__((format(printf, 2, 3))) {
    char line[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    real_->System_Log("%s", line);
  }
  bool System_Launch(const char* path) override { return real_->System_Launch(path); }
  void System_SetStateBool(int s, bool v) override { real_->System_SetStateBool(s, v); }
  void System_SetStateFunc(int s, hgeCallback v) override { real_->System_SetStateFunc(s, v); }
  void System_SetStateInt(int s, int v) override { real_->System_SetStateInt(s, v); }
  void System_SetStateString(int s, const char* v) override { real_->System_SetStateString(s, v); }
  bool System_GetStateBool(int s) override { return real_->System_GetStateBool(s); }
  hgeCallback System_GetStateFunc(int s) override { return real_->System_GetStateFunc(s); }
  int System_GetStateInt(int s) override { return real_->System_GetStateInt(s); }
  const char* System_GetStateString(int s) override { return real_->System_GetStateString(s); }
  HWND System_GetStateHwnd(int s) override { return real_->System_GetStateHwnd(s); }
  void System_SetWindowHook(hgeWindowHook* hook) override { real_->System_SetWindowHook(hook); }

  void* Resource_Load(const char* name, DWORD* size) override {
    return real_->Resource_Load(name, size);
  }
  void Resource_Free(void* data) override { real_->Resource_Free(data); }
  bool Resource_AttachPack(const char* path, const char* password) override {
    return real_->Resource_AttachPack(path, password);
  }

  void Random_Seed(int seed) override { real_->Random_Seed(seed); }
  int Random_Int(int min, int max) override { return real_->Random_Int(min, max); }
  float Random_Float(float min, float max) override { return real_->Random_Float(min, max); }
  float Timer_GetDelta() override { return real_->Timer_GetDelta(); }

  HSTREAM Stream_Load(const char* name, DWORD size) override {
    return real_->Stream_Load(name, size);
  }
  void Stream_Free(HSTREAM stream) override { real_->Stream_Free(stream); }
  HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume) override {
    const HCHANNEL channel = real_->Stream_Play(stream, loop, volume);
    SoundCall c{"play", channel, stream, loop, volume};
    c.frame = frame;
    calls.push_back(c);
    return channel;
  }
  void Channel_SetVolume(HCHANNEL channel, int volume) override {
    add("volume", channel).volume = volume;
    real_->Channel_SetVolume(channel, volume);
  }
  void Channel_SetPitch(HCHANNEL channel, float pitch) override {
    add("pitch", channel).pitch = pitch;
    real_->Channel_SetPitch(channel, pitch);
  }
  void Channel_Pause(HCHANNEL channel) override {
    add("pause", channel);
    real_->Channel_Pause(channel);
  }
  void Channel_Resume(HCHANNEL channel) override {
    add("resume", channel);
    real_->Channel_Resume(channel);
  }
  void Channel_Stop(HCHANNEL channel) override {
    add("stop", channel);
    real_->Channel_Stop(channel);
  }
  void Channel_StopAll() override {
    add("stopall", 0);
    real_->Channel_StopAll();
  }
  bool Channel_IsPlaying(HCHANNEL channel) override { return real_->Channel_IsPlaying(channel); }

  bool Input_GetKeyState(int vk) override { return real_->Input_GetKeyState(vk); }
  int Input_GetKey() override { return real_->Input_GetKey(); }
  int Input_GetChar() override { return real_->Input_GetChar(); }
  bool Input_GetEvent(hgeInputEvent* event) override { return real_->Input_GetEvent(event); }

  bool Gfx_BeginScene(HTARGET target) override { return real_->Gfx_BeginScene(target); }
  void Gfx_EndScene() override { real_->Gfx_EndScene(); }
  void Gfx_Clear(DWORD color) override { real_->Gfx_Clear(color); }
  void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z) override {
    real_->Gfx_RenderLine(x1, y1, x2, y2, color, z);
  }
  void Gfx_RenderQuad(const hgeQuad* quad) override { real_->Gfx_RenderQuad(quad); }
  hgeVertex* Gfx_StartBatch(int prim, HTEXTURE tex, int blend, int* max) override {
    return real_->Gfx_StartBatch(prim, tex, blend, max);
  }
  void Gfx_FinishBatch(int primitives) override { real_->Gfx_FinishBatch(primitives); }
  void Gfx_SetClipping(int x, int y, int w, int h) override { real_->Gfx_SetClipping(x, y, w, h); }
  void Gfx_SetTransform(float x, float y, float dx, float dy, float rot, float hs,
                        float vs) override {
    real_->Gfx_SetTransform(x, y, dx, dy, rot, hs, vs);
  }
  void Gfx_SetTextureAddress(int mode) override { real_->Gfx_SetTextureAddress(mode); }
  void Gfx_RenderPointSprites(int n) override { real_->Gfx_RenderPointSprites(n); }

  HTARGET Target_Create(int w, int h, bool z) override { return real_->Target_Create(w, h, z); }
  void Target_Free(HTARGET target) override { real_->Target_Free(target); }
  HTEXTURE Target_GetTexture(HTARGET target) override { return real_->Target_GetTexture(target); }
  HTEXTURE Texture_Create(int w, int h) override { return real_->Texture_Create(w, h); }
  HTEXTURE Texture_Load(const char* name, DWORD size, bool mipmap) override {
    return real_->Texture_Load(name, size, mipmap);
  }
  HTEXTURE Texture_LoadFromMemory(const void* data, DWORD size) override {
    return real_->Texture_LoadFromMemory(data, size);
  }
  void Texture_Free(HTEXTURE texture) override { real_->Texture_Free(texture); }
  int Texture_GetWidth(HTEXTURE t, bool original) override {
    return real_->Texture_GetWidth(t, original);
  }
  int Texture_GetHeight(HTEXTURE t, bool original) override {
    return real_->Texture_GetHeight(t, original);
  }
  DWORD* Texture_Lock(HTEXTURE t, bool readOnly, int l, int tp, int w, int h) override {
    return real_->Texture_Lock(t, readOnly, l, tp, w, h);
  }
  void Texture_Unlock(HTEXTURE texture) override { real_->Texture_Unlock(texture); }

 private:
  SoundCall& add(const char* op, HCHANNEL channel) {
    SoundCall c;
    c.op = op;
    c.channel = channel;
    c.frame = frame;
    calls.push_back(c);
    return calls.back();
  }

  HGE* real_;
};

// A headless engine on the loopback device, run in a folder of test sounds
// at a fixed step of 15.625 ms (64 frames make exactly one second).
class SoundRun : public ::testing::Test {
 protected:
  static constexpr float kStepMs = 15.625f;

  void SetUp() override {
    ASSERT_TRUE(cwd_.enter(data.path()));
    engine_ = std::make_unique<testsupport::HeadlessEngine>(
        testsupport::HeadlessOptions{.stepMs = kStepMs});
    ASSERT_TRUE(engine_->ok());
    spy = std::make_unique<EngineSpy>(engine_->hge());
  }
  void TearDown() override {
    engine_.reset();
    EXPECT_TRUE(cwd_.leave());
  }

  // An Ogg sine tone of the given length, as "Sound\<relative>".
  void writeTone(const std::string& relative, double seconds, double frequency = 440.0) {
    ASSERT_TRUE(
        data.write("Sound/" + relative, testsupport::makeSineOgg(frequency, seconds, 1, 44100)));
  }

  // Runs `count` engine frames; `each` runs inside each frame, after which
  // the loopback device renders that frame's sound.
  void runFrames(int count, const std::function<void()>& each) {
    int left = count;
    engine_->start([&](long) {
      ++spy->frame;
      each();
      return --left <= 0;
    });
  }

  // Queues scripted input lines for the engine ("<frame> <event> <args>").
  bool engineScript(const std::string& lines) { return engine_->addScript(lines); }

  // The engine log so far.
  std::string log() const { return engine_->logText(); }

  HGE* real() const { return engine_->hge(); }

  testsupport::TempDir data;
  std::unique_ptr<EngineSpy> spy;

 private:
  std::unique_ptr<testsupport::HeadlessEngine> engine_;
  testsupport::CurrentFolder cwd_;
};

}  // namespace soundtest
