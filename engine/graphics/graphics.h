// The drawing backend behind the engine's Gfx_*, Target_* and Texture_*
// operations, and the window it presents to. Two implementations: OpenGL 3.3
// on an SDL window, and a headless one that keeps textures in memory and only
// records. The engine core forwards to it; handles are never reused.
//
// Both backends add to engine::headless::Recorder while it is enabled, with
// these kinds (quads, lines, clears and point sprites outside a scene draw
// nothing and are not recorded; the state calls are recorded wherever made):
//   "BeginScene" target=N        "EndScene"
//   "Clear" color=AARRGGBB       "Quad" (addQuad: vertices, tex, blend, addressing, clip,
//                                       and the texture's source name)
//   "Line" (x1,y1)-(x2,y2) color=AARRGGBB, also for the zero-length line
//   "Clipping" x y w h as asked  "Transform" the seven floats
//   "TextureAddress" clamp|wrap, only when the mode changes
//   "StartBatch" prim= tex= blend=   "FinishBatch" n=
//   "PointSprites" n= tex= blend=, once per Gfx_RenderPointSprites that draws
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/hge.h"

struct SDL_Window;

namespace engine {

struct GraphicsSettings {
  std::string title;
  int width = 800;  // back-buffer size and first client size
  int height = 600;
  bool windowed = true;
  bool hideMouse = false;
};

class Graphics {
 public:
  static std::unique_ptr<Graphics> create(bool headless);
  virtual ~Graphics() = default;

  // Creates the window and context (GL) or the simulated client area (headless).
  virtual bool init(const GraphicsSettings& settings, std::string& error) = 0;
  virtual void shutdown() = 0;

  // --- Window ---
  virtual SDL_Window* window() = 0;  // null when headless
  virtual void setTitle(const std::string& title) = 0;
  virtual void setHideMouse(bool hide) = 0;
  // Switches windowed and full-screen live; textures, targets and the context survive.
  virtual void setWindowed(bool windowed) = 0;
  virtual bool windowed() const = 0;
  // Vsync on or off; false when the driver refuses swap-interval control.
  virtual bool setVsync(bool on) = 0;
  // Client area in window pixels (headless: simulated).
  virtual void clientSize(int& width, int& height) = 0;
  virtual void setClientSize(int width, int height) = 0;
  // Maps a mouse position in window pixels to the cursor units the shell reads.
  virtual void windowToClient(float wx, float wy, float& cx, float& cy) = 0;
  // The pointer in window pixels as the window system has it now, for the
  // times no motion event tells (start, a mode switch); false when unknown.
  virtual bool pointerPosition(float& x, float& y) { return false; }
  // After an expose: shows the back buffer again without drawing.
  virtual void representBackBuffer() = 0;
  // Writes the current back buffer as a PNG (GL only; headless gives false).
  virtual bool captureBackBuffer(const std::string& pngPath) = 0;
  // Tells the backend the window regained focus: in full screen the shell's
  // fit scales are then 1.0, and the cursor mapping follows them.
  virtual void focusGained() {}
  // Reads the back buffer (target 0) or a target as 0xAARRGGBB words, top row
  // first; pending quads are drawn first. Headless gives false.
  virtual bool readPixels(HTARGET target, std::vector<DWORD>& pixels) { return false; }

  // --- The HGE drawing operations, with the same meaning ---
  virtual bool beginScene(HTARGET target) = 0;
  virtual void endScene() = 0;
  virtual void clear(DWORD color) = 0;
  virtual void renderLine(float x1, float y1, float x2, float y2, DWORD color, float z) = 0;
  virtual void renderQuad(const hgeQuad& quad) = 0;
  virtual hgeVertex* startBatch(int primType, HTEXTURE texture, int blend, int* maxPrim) = 0;
  virtual void finishBatch(int primitives) = 0;
  virtual void setClipping(int x, int y, int w, int h) = 0;
  virtual void setTransform(float x, float y, float dx, float dy, float rot, float hscale,
                            float vscale) = 0;
  virtual void setTextureAddress(int mode) = 0;
  virtual void renderPointSprites(int n) = 0;

  virtual HTARGET targetCreate(int width, int height) = 0;
  virtual void targetFree(HTARGET target) = 0;
  virtual HTEXTURE targetTexture(HTARGET target) = 0;

  virtual HTEXTURE textureCreate(int width, int height) = 0;
  // Decodes PNG, JPEG or BMP held in memory (recognised by content); 0 when undecodable.
  virtual HTEXTURE textureLoad(const void* data, size_t size) = 0;
  virtual void textureFree(HTEXTURE texture) = 0;
  virtual int textureWidth(HTEXTURE texture, bool original) = 0;
  virtual int textureHeight(HTEXTURE texture, bool original) = 0;
  virtual DWORD* textureLock(HTEXTURE texture, bool readOnly, int left, int top, int width,
                             int height) = 0;
  virtual void textureUnlock(HTEXTURE texture) = 0;
  // The name the texture was made from, kept for the recording: the file of
  // a Texture_Load, "target" for a target's texture, what the creator gave
  // a texture it filled itself; empty for none (and for texture 0).
  virtual void setTextureSource(HTEXTURE texture, const std::string& source) = 0;
  virtual std::string textureSource(HTEXTURE texture) = 0;
};

}  // namespace engine
