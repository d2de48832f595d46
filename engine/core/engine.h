// The one engine object behind hgeCreate. It owns the drawing and sound
// backends, runs the frame loop and the event pump, and forwards everything
// else to the backends and the resource reader.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/config.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log_sink.h"
#include "engine/core/random_source.h"
#include "engine/core/state_table.h"
#include "engine/graphics/graphics.h"
#include "engine/hge.h"
#include "engine/input/input_state.h"

// Declared rather than included, so users of this header don't need SDL's own; it must stay a
// union, as SDL defines it.
union SDL_Event;

namespace engine::headless {
struct ScriptEvent;
}

namespace engine::core {

// graphics_ and audio_ are made by System_Initiate and dropped by System_Shutdown or a failed
// start, so calls that reach them test for null first. States and input live as long as the
// object, which lets a program set its title, size and callbacks before initiating.
class Engine final : public HGE {
 public:
  // The instance, created on first use and never destroyed.
  static Engine& instance();

  // Stops at zero and destroys nothing, even when the last reference is given back;
  // System_Shutdown is what frees the backends.
  int Release() override;
  // hgeCreate's reference; the count only tells whether all were given back.
  int addReference() { return ++references_; }
  int references() const { return references_; }

  // Returns true at once when already initiated. A failure goes through failInitiate, which undoes
  // the steps taken so far and keeps the reason for System_GetErrorMessage.
  bool System_Initiate() override;
  // A callback may call this inside System_Start: the loop tests initiated_ after running
  // callbacks and leaves before using the freed backends.
  void System_Shutdown() override;
  // Blocks until the frame function returns true, a close request is accepted, the frame limit is
  // reached or the engine is shut down. False means that no loop was run: not initiated, already
  // running, or no frame function.
  bool System_Start() override;
  // Points into error_, so the text holds only until the next message is stored or the error is
  // cleared.
  const char* System_GetErrorMessage() override { return error_.c_str(); }
  // The implicit object counts as argument 1, so the format is number 2 and its values start at 3.
  void System_Log(const char* format, ...) override __attribute__((format(printf, 2, 3)));
  bool System_Launch(const char* path) override;

  void System_SetStateBool(int state, bool value) override;
  void System_SetStateFunc(int state, hgeCallback value) override;
  // A new HGE_FPS reaches the graphics backend at once; while there is none it is only stored, and
  // System_Initiate applies it later.
  void System_SetStateInt(int state, int value) override;
  void System_SetStateString(int state, const char* value) override;
  // While a graphics backend exists, HGE_WINDOWED is answered by it and not from the state table.
  bool System_GetStateBool(int state) override;
  hgeCallback System_GetStateFunc(int state) override;
  int System_GetStateInt(int state) override;
  const char* System_GetStateString(int state) override;
  HWND System_GetStateHwnd(int state) override;
  void System_SetWindowHook(hgeWindowHook* hook) override { input_.setHook(hook); }

  void* Resource_Load(const char* name, DWORD* size) override;
  void Resource_Free(void* data) override;
  bool Resource_AttachPack(const char* path, const char* password) override;

  // System_Initiate seeds the generator again, so a seed given before it is lost.
  void Random_Seed(int seed) override;
  int Random_Int(int min, int max) override;
  float Random_Float(float min, float max) override;
  // Gives 0 outside System_Start, whatever the clock last measured.
  float Timer_GetDelta() override;

  HSTREAM Stream_Load(const char* name, DWORD size) override;
  void Stream_Free(HSTREAM stream) override;
  HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume) override;
  void Channel_SetVolume(HCHANNEL channel, int volume) override;
  void Channel_SetPitch(HCHANNEL channel, float pitch) override;
  void Channel_Pause(HCHANNEL channel) override;
  void Channel_Resume(HCHANNEL channel) override;
  void Channel_Stop(HCHANNEL channel) override;
  void Channel_StopAll() override;
  bool Channel_IsPlaying(HCHANNEL channel) override;

  bool Input_GetKeyState(int vk) override { return input_.keyState(vk); }
  int Input_GetKey() override { return input_.lastKey(); }
  int Input_GetChar() override { return input_.lastChar(); }
  bool Input_GetEvent(hgeInputEvent* event) override { return input_.nextEvent(event); }

  bool Gfx_BeginScene(HTARGET target) override;
  void Gfx_EndScene() override;
  void Gfx_Clear(DWORD color) override;
  void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z) override;
  void Gfx_RenderQuad(const hgeQuad* quad) override;
  hgeVertex* Gfx_StartBatch(int primType, HTEXTURE texture, int blend, int* maxPrim) override;
  void Gfx_FinishBatch(int primitives) override;
  void Gfx_SetClipping(int x, int y, int w, int h) override;
  void Gfx_SetTransform(float x, float y, float dx, float dy, float rot, float hscale,
                        float vscale) override;
  void Gfx_SetTextureAddress(int mode) override;
  void Gfx_RenderPointSprites(int n) override;

  HTARGET Target_Create(int width, int height, bool zbuffer) override;
  void Target_Free(HTARGET target) override;
  HTEXTURE Target_GetTexture(HTARGET target) override;

  HTEXTURE Texture_Create(int width, int height) override;
  HTEXTURE Texture_Load(const char* name, DWORD size, bool mipmap) override;
  HTEXTURE Texture_LoadFromMemory(const void* data, DWORD size) override;
  void Texture_Free(HTEXTURE texture) override;
  int Texture_GetWidth(HTEXTURE texture, bool original) override;
  int Texture_GetHeight(HTEXTURE texture, bool original) override;
  DWORD* Texture_Lock(HTEXTURE texture, bool readOnly, int left, int top, int width,
                      int height) override;
  void Texture_Unlock(HTEXTURE texture) override;

  // --- For the engine services and the platform layer ---
  bool initiated() const { return initiated_; }
  bool headless() const { return headless_; }
  Graphics* graphics() { return graphics_.get(); }
  input::InputState& input() { return input_; }
  long frame() const { return frame_; }
  DesktopMode simulatedDesktop() const { return desktop_; }
  void logLine(const std::string& text) { log_.writeLine(text); }

  // Test seam: every state back to its default, no callbacks, no hook.
  void resetStates();

 private:
  Engine() = default;
  ~Engine() override = default;

  // Always returns false, so that System_Initiate can return its result directly.
  bool failInitiate(const std::string& message);
  void applyFrameRate();
  void pumpEvents();
  void waitWhileSuspended();
  void handleSdlEvent(const SDL_Event& event);
  void handleScriptEvent(const headless::ScriptEvent& event);
  void focusLost();
  void focusGained();
  void closeRequested();
  void captureFrame();
  void pace(uint64_t frameStart);
  void clientCursor(float& x, float& y);
  // Takes the pointer position from the window system.
  void refreshPointer();

  int references_ = 0;
  StateTable states_;
  std::string error_;
  LogSink log_;
  RandomSource random_;
  FrameClock clock_;
  input::InputState input_;
  std::unique_ptr<Graphics> graphics_;
  std::unique_ptr<Audio> audio_;

  bool initiated_ = false;
  // Not the opposite of initiated_: both are false before the first start, when resources can
  // already be loaded and the log opened.
  bool shutDown_ = false;
  bool headless_ = false;
  // Set only after SDL_Init succeeds in a run with a window; it guards both event polling and
  // SDL_Quit.
  bool sdlStarted_ = false;
  bool running_ = false;
  bool suspended_ = false;
  bool quit_ = false;
  bool vsyncRefused_ = false;
  // Raised before the frame's events are handled, so the first frame is number 1.
  long frame_ = 0;
  DesktopMode desktop_;
};

}  // namespace engine::core
