// The engine interface the game and framework are written against.
// One reference-counted instance, reached through hgeCreate; every operation
// runs on the main thread and accepts 0 or stale handles without harm.
#pragma once

#include <cstddef>
#include <cstdint>

using DWORD = uint32_t;
using HTEXTURE = uint32_t;
using HTARGET = uint32_t;
using HSTREAM = uint32_t;
using HCHANNEL = uint32_t;
using HWND = void*;

constexpr int HGE_VERSION = 0x154;

// Engine state ids. Ids without a name are stored and read back unchanged.
enum hgeState : int {
  HGE_FRAMEFUNC = 1,
  HGE_FOCUSLOSTFUNC = 2,
  HGE_FOCUSGAINFUNC = 3,
  HGE_EXITFUNC = 4,
  HGE_ICON = 6,
  HGE_TITLE = 7,
  HGE_SCREENWIDTH = 8,
  HGE_SCREENHEIGHT = 9,
  HGE_WINDOWED = 11,
  // Set at start-up and stored, with no effect in this engine.
  HGE_RESERVED18 = 18,
  HGE_RESERVED20 = 20,
  HGE_RESERVED21 = 21,
  HGE_FPS = 23,
  HGE_HIDEMOUSE = 25,
  HGE_HWND = 26,
};

using hgeCallback = bool (*)();

// Blend bits of quads and batches.
constexpr int BLEND_COLORMUL = 0;    // bit 0 clear: texel x vertex colour
constexpr int BLEND_COLORADD = 1;    // bit 0 set: texel + vertex colour
constexpr int BLEND_ALPHAADD = 0;    // bit 1 clear: additive
constexpr int BLEND_ALPHABLEND = 2;  // bit 1 set: alpha blending
constexpr int BLEND_ZWRITE = 4;      // never used; there is no depth buffer
constexpr int BLEND_DEFAULT = BLEND_COLORMUL | BLEND_ALPHABLEND;

// Primitive kinds of Gfx_StartBatch.
constexpr int HGEPRIM_POINTS = 1;
constexpr int HGEPRIM_LINES = 2;
constexpr int HGEPRIM_TRIPLES = 3;
constexpr int HGEPRIM_QUADS = 4;

// Texture addressing, global for every texture.
constexpr int HGE_TEXADDRESS_CLAMP = 0;
constexpr int HGE_TEXADDRESS_WRAP = 1;

struct hgeVertex {
  float x, y, z;  // z is ignored
  DWORD col;      // 0xAARRGGBB
  float tx, ty;   // 0..1 over the allocated texture
};
static_assert(sizeof(hgeVertex) == 24);

// Corners in the order top-left, top-right, bottom-right, bottom-left.
struct hgeQuad {
  hgeVertex v[4];
  HTEXTURE tex;  // 0: the texel is opaque white
  int blend;
};

// A point of a point-sprite batch, written into the hgeVertex slots.
struct hgePointVertex {
  float x, y, z, size;
  DWORD col;
  uint32_t unused;
};
static_assert(sizeof(hgePointVertex) == sizeof(hgeVertex));

// Input event types.
constexpr int INPUT_KEYDOWN = 1;
constexpr int INPUT_KEYUP = 2;
constexpr int INPUT_MBUTTONDOWN = 3;
constexpr int INPUT_MBUTTONUP = 4;
constexpr int INPUT_MOUSEMOVE = 5;
constexpr int INPUT_MOUSEWHEEL = 6;

// Input event flags.
constexpr int HGEINP_SHIFT = 1;
constexpr int HGEINP_CTRL = 2;
constexpr int HGEINP_ALT = 4;
constexpr int HGEINP_CAPSLOCK = 8;
constexpr int HGEINP_SCROLLLOCK = 16;
constexpr int HGEINP_NUMLOCK = 32;
constexpr int HGEINP_REPEAT = 64;

struct hgeInputEvent {
  int type;   // INPUT_*
  int key;    // Windows virtual-key code, always 0..255
  int flags;  // HGEINP_*
  int chr;    // always 0: typed text arrives through the window hook
  int wheel;
  float x, y;
};

// Stands in for the window procedure: typed text as UTF-16 units, and the
// start and end of a window move or resize (never reported on Linux).
class hgeWindowHook {
 public:
  virtual ~hgeWindowHook() = default;
  virtual void onChar(char16_t unit) = 0;
  virtual void onMoveSizeStart() {}
  virtual void onMoveSizeEnd() {}
};

// Virtual-key codes the game uses.
constexpr int HGEK_LBUTTON = 0x01;
constexpr int HGEK_RBUTTON = 0x02;
constexpr int HGEK_MBUTTON = 0x04;
constexpr int HGEK_BACKSPACE = 0x08;
constexpr int HGEK_TAB = 0x09;
constexpr int HGEK_ENTER = 0x0D;
constexpr int HGEK_SHIFT = 0x10;
constexpr int HGEK_CTRL = 0x11;
constexpr int HGEK_ALT = 0x12;
constexpr int HGEK_ESCAPE = 0x1B;
constexpr int HGEK_SPACE = 0x20;
constexpr int HGEK_PGUP = 0x21;
constexpr int HGEK_PGDN = 0x22;
constexpr int HGEK_END = 0x23;
constexpr int HGEK_HOME = 0x24;
constexpr int HGEK_LEFT = 0x25;
constexpr int HGEK_UP = 0x26;
constexpr int HGEK_RIGHT = 0x27;
constexpr int HGEK_DOWN = 0x28;
constexpr int HGEK_INSERT = 0x2D;
constexpr int HGEK_DELETE = 0x2E;

class HGE {
 public:
  // Gives one reference back; the engine itself lives until the process ends.
  virtual int Release() = 0;

  // --- System ---
  virtual bool System_Initiate() = 0;
  virtual void System_Shutdown() = 0;
  // Runs frames until the frame callback gives true (or the frame limit).
  virtual bool System_Start() = 0;
  virtual const char* System_GetErrorMessage() = 0;
  // printf-style, one line per call.
  virtual void System_Log(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
  // Starts this program again with `path` as argv[0]; never through a shell.
  virtual bool System_Launch(const char* path) = 0;

  virtual void System_SetStateBool(int state, bool value) = 0;
  virtual void System_SetStateFunc(int state, hgeCallback value) = 0;
  virtual void System_SetStateInt(int state, int value) = 0;
  // HGE_ICON receives a small integer cast to a pointer: it is never read.
  virtual void System_SetStateString(int state, const char* value) = 0;
  virtual bool System_GetStateBool(int state) = 0;
  virtual hgeCallback System_GetStateFunc(int state) = 0;
  virtual int System_GetStateInt(int state) = 0;
  virtual const char* System_GetStateString(int state) = 0;
  virtual HWND System_GetStateHwnd(int state) = 0;
  // Called during the event pump, before the frame callback. Null removes it.
  virtual void System_SetWindowHook(hgeWindowHook* hook) = 0;

  // --- Resources: the attached pack first, then the data folder ---
  virtual void* Resource_Load(const char* name, DWORD* size = nullptr) = 0;
  virtual void Resource_Free(void* data) = 0;
  virtual bool Resource_AttachPack(const char* path, const char* password = nullptr) = 0;

  // --- Random numbers (one seeded source) and timer ---
  virtual void Random_Seed(int seed) = 0;
  virtual int Random_Int(int min, int max) = 0;          // both bounds included
  virtual float Random_Float(float min, float max) = 0;  // both bounds included
  // Seconds of the last frame, neither clamped nor scaled.
  virtual float Timer_GetDelta() = 0;

  // --- Sound ---
  virtual HSTREAM Stream_Load(const char* name, DWORD size = 0) = 0;
  virtual void Stream_Free(HSTREAM stream) = 0;
  // Starts from the beginning on a new channel; volume 0..100.
  virtual HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume = 100) = 0;
  virtual void Channel_SetVolume(HCHANNEL channel, int volume) = 0;
  virtual void Channel_SetPitch(HCHANNEL channel, float pitch) = 0;  // rate factor, 1 = unchanged
  virtual void Channel_Pause(HCHANNEL channel) = 0;
  virtual void Channel_Resume(HCHANNEL channel) = 0;
  virtual void Channel_Stop(HCHANNEL channel) = 0;
  virtual void Channel_StopAll() = 0;
  // False while paused, after the end, when stopped, stale or 0.
  virtual bool Channel_IsPlaying(HCHANNEL channel) = 0;

  // --- Input ---
  virtual bool Input_GetKeyState(int vk) = 0;
  virtual int Input_GetKey() = 0;
  virtual int Input_GetChar() = 0;
  virtual bool Input_GetEvent(hgeInputEvent* event) = 0;

  // --- Drawing ---
  virtual bool Gfx_BeginScene(HTARGET target = 0) = 0;
  virtual void Gfx_EndScene() = 0;
  virtual void Gfx_Clear(DWORD color) = 0;
  // Flushes pending quads first; a zero-length line draws nothing.
  virtual void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color = 0xFFFFFFFF,
                              float z = 0.5f) = 0;
  virtual void Gfx_RenderQuad(const hgeQuad* quad) = 0;
  // Gives a buffer of at least 1000 vertex slots, even outside a scene.
  virtual hgeVertex* Gfx_StartBatch(int primType, HTEXTURE texture, int blend, int* maxPrim) = 0;
  virtual void Gfx_FinishBatch(int primitives) = 0;
  // Pixels of the current target, top-left origin; (0,0,0,0) turns clipping off.
  virtual void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0) = 0;
  virtual void Gfx_SetTransform(float x = 0, float y = 0, float dx = 0, float dy = 0, float rot = 0,
                                float hscale = 1, float vscale = 1) = 0;
  // HGE_TEXADDRESS_CLAMP or HGE_TEXADDRESS_WRAP; flushes before it changes.
  virtual void Gfx_SetTextureAddress(int mode) = 0;
  // Draws the first n slots of the open point batch as screen-aligned squares.
  virtual void Gfx_RenderPointSprites(int n) = 0;

  // --- Render targets and textures ---
  virtual HTARGET Target_Create(int width, int height, bool zbuffer) = 0;
  virtual void Target_Free(HTARGET target) = 0;
  virtual HTEXTURE Target_GetTexture(HTARGET target) = 0;

  virtual HTEXTURE Texture_Create(int width, int height) = 0;  // zero-filled ARGB
  virtual HTEXTURE Texture_Load(const char* name, DWORD size = 0, bool mipmap = false) = 0;
  virtual HTEXTURE Texture_LoadFromMemory(const void* data, DWORD size) = 0;
  virtual void Texture_Free(HTEXTURE texture) = 0;
  // original = true: the picture's own size; false: the allocated size.
  virtual int Texture_GetWidth(HTEXTURE texture, bool original = false) = 0;
  virtual int Texture_GetHeight(HTEXTURE texture, bool original = false) = 0;
  // 0xAARRGGBB words at (left, top), rows GetWidth(tex, false) pixels apart.
  // A width or height of 0 means the whole texture.
  virtual DWORD* Texture_Lock(HTEXTURE texture, bool readOnly = true, int left = 0, int top = 0,
                              int width = 0, int height = 0) = 0;
  virtual void Texture_Unlock(HTEXTURE texture) = 0;

 protected:
  virtual ~HGE() = default;
};

// The one engine instance with one reference added; the version is not checked.
HGE* hgeCreate(int version);
