// What both drawing backends share: the handle tables, the CPU copies of
// textures, scene, clipping, addressing and batch state, and the recording.
// A backend supplies the device hooks that put pixels somewhere.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/graphics.h"

namespace engine::graphics {

struct TextureRecord {
  int width = 0;  // allocated size, equal to the picture's own size here
  int height = 0;
  // The CPU copy: on a backend that keeps pixels always, on the others from
  // a lock to the end of the scene after its unlock; empty for the texture
  // of a target.
  std::vector<DWORD> pixels;
  bool zeroed = false;       // never written since it was made: a lock needs no read-back
  bool dropPending = false;  // its copy goes at the end of the scene
  HTARGET target = 0;        // the owning target, 0 for plain textures
  bool locked = false;
  bool lockReadOnly = false;
  int lockLeft = 0, lockTop = 0, lockWidth = 0, lockHeight = 0;
  uint32_t deviceTexture = 0;  // the backend's own name for it
  std::string source;          // what it was made from (Graphics::textureSource)
};

struct TargetRecord {
  int width = 0;
  int height = 0;
  HTEXTURE texture = 0;
  uint32_t deviceFramebuffer = 0;
  uint32_t deviceTexture = 0;  // the same name as its texture record's
};

// A clipping rectangle already clamped to the target; `enabled` false = off.
struct ClipRect {
  bool enabled = false;
  int x = 0, y = 0, w = 0, h = 0;
};

// Clamps a requested rectangle to a target of the given size; (0,0,0,0) is off.
ClipRect clampClip(int x, int y, int w, int h, int targetWidth, int targetHeight);

// Where the picture lands in the window's drawable: all of it when windowed,
// the largest centred fit with the aspect kept (letterboxed) in full screen.
struct PresentRect {
  int x, y, w, h;
};
PresentRect presentRect(int pictureW, int pictureH, int areaW, int areaH, bool letterbox);

// A window's size in its own units (where pointer positions are given) and
// in drawable pixels (larger on a scaled display).
struct WindowSize {
  int width = 0, height = 0;
  int drawableWidth = 0, drawableHeight = 0;
};

// The pointer at (wx, wy) in window units, as a position on the picture
// (the back buffer) presented into that window: scaled to drawable pixels,
// then through the present rectangle. False for an empty window or picture.
bool windowToPicture(int pictureW, int pictureH, const WindowSize& window, bool letterbox, float wx,
                     float wy, float& px, float& py);

// The quad that draws one point sprite: a square of side `size` centred on
// the point, covered by the whole texture.
hgeQuad pointSpriteQuad(const hgePointVertex& point, HTEXTURE texture, int blend);

class GraphicsBase : public Graphics {
 public:
  static constexpr int kBatchSlots = 4096;

  GraphicsBase();
  ~GraphicsBase() override;

  bool beginScene(HTARGET target) override;
  void endScene() override;
  void clear(DWORD color) override;
  void renderLine(float x1, float y1, float x2, float y2, DWORD color, float z) override;
  void renderQuad(const hgeQuad& quad) override;
  hgeVertex* startBatch(int primType, HTEXTURE texture, int blend, int* maxPrim) override;
  void finishBatch(int primitives) override;
  void setClipping(int x, int y, int w, int h) override;
  void setTransform(float x, float y, float dx, float dy, float rot, float hscale,
                    float vscale) override;
  void setTextureAddress(int mode) override;
  void renderPointSprites(int n) override;

  HTARGET targetCreate(int width, int height) override;
  void targetFree(HTARGET target) override;
  HTEXTURE targetTexture(HTARGET target) override;

  HTEXTURE textureCreate(int width, int height) override;
  HTEXTURE textureLoad(const void* data, size_t size) override;
  void textureFree(HTEXTURE texture) override;
  int textureWidth(HTEXTURE texture, bool original) override;
  int textureHeight(HTEXTURE texture, bool original) override;
  DWORD* textureLock(HTEXTURE texture, bool readOnly, int left, int top, int width,
                     int height) override;
  void textureUnlock(HTEXTURE texture) override;
  void setTextureSource(HTEXTURE texture, const std::string& source) override;
  std::string textureSource(HTEXTURE texture) override;

  bool inScene() const { return inScene_; }
  HTARGET sceneTarget() const { return sceneTarget_; }
  int textureAddress() const { return textureAddress_; }

 protected:
  // --- Device hooks; the headless backend leaves them empty ---
  // Binds the back buffer (target 0) or the target, with clipping off.
  virtual void deviceBeginScene(const TargetRecord* target) {}
  // After the final flush. Screen: present.
  virtual void deviceEndScene(const TargetRecord* target) {}
  virtual void deviceFlush() {}
  virtual void deviceClear(DWORD color) {}
  // `texture` is null for texture 0 (an opaque white texel).
  virtual void deviceQuad(const hgeQuad& quad, const TextureRecord* texture) {}
  virtual void deviceLine(float x1, float y1, float x2, float y2, DWORD color) {}
  virtual void deviceClip(const ClipRect& clip) {}
  virtual void deviceAddress(int mode) {}
  virtual bool deviceMaxTextureSize(int& size) { return false; }
  // Whether textures keep their CPU copy between locks (headless: it is
  // the only copy).
  virtual bool deviceKeepsPixels() const { return true; }
  virtual bool deviceCreateTexture(TextureRecord& texture) { return true; }
  // Fills `texture.pixels` (already sized) from the device's copy.
  virtual bool deviceReadTexture(TextureRecord& texture) { return false; }
  virtual void deviceUpdateTexture(TextureRecord& texture) {}
  virtual void deviceFreeTexture(TextureRecord& texture) {}
  virtual bool deviceCreateTarget(TargetRecord& target, TextureRecord& texture) { return true; }
  virtual void deviceFreeTarget(TargetRecord& target) {}

  const TargetRecord* findTarget(HTARGET target) const;
  // Frees every texture and target through the hooks (at shutdown).
  void releaseAll();
  // The back buffer size, set by the backend at init.
  void setBackBufferSize(int width, int height);
  int backBufferWidth() const { return backBufferWidth_; }
  int backBufferHeight() const { return backBufferHeight_; }

 private:
  TextureRecord* findTexture(HTEXTURE texture);
  void eraseTexture(HTEXTURE texture);
  void dropPixelsUnlessKept(TextureRecord& texture);
  // Lets go of the copies of the textures unlocked since the last scene ended.
  void dropUnlockedCopies();
  // Gives a texture its CPU copy for a lock; false when it cannot be read.
  bool ensurePixels(TextureRecord& texture);
  bool validSize(int width, int height);
  void currentTargetSize(int& width, int& height) const;
  HTEXTURE addTexture(TextureRecord record);
  void drawBatchPrimitives(int primitives);

  std::unordered_map<HTEXTURE, TextureRecord> textures_;
  std::unordered_map<HTARGET, TargetRecord> targets_;
  HTEXTURE lastTexture_ = 0;  // the last one found, and where its record is
  TextureRecord* lastRecord_ = nullptr;
  std::vector<HTEXTURE> pendingDrops_;  // unlocked copies that go at the end of the scene
  uint32_t nextTexture_ = 1;
  uint32_t nextTarget_ = 1;

  int backBufferWidth_ = 800;
  int backBufferHeight_ = 600;
  bool inScene_ = false;
  HTARGET sceneTarget_ = 0;
  ClipRect clip_;
  int textureAddress_ = HGE_TEXADDRESS_CLAMP;

  std::vector<hgeVertex> batch_;
  bool batchOpen_ = false;
  int batchPrim_ = 0;
  HTEXTURE batchTexture_ = 0;
  int batchBlend_ = BLEND_DEFAULT;
};

}  // namespace engine::graphics
