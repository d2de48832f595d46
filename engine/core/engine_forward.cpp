// The operations that only forward to the drawing and sound backends.
#include "engine/core/engine.h"
#include "engine/resources/resources.h"

namespace engine::core {

// --- Sound ---

HSTREAM Engine::Stream_Load(const char* name, DWORD size) {
  // Without a sound backend the file isn't even read; 0 stands for no stream.
  if (!audio_ || !name) return 0;
  DWORD bytes = 0;
  void* data = Resource_Load(name, &bytes);
  if (!data) return 0;
  // The buffer is freed right after this call, so the backend must not keep a pointer into it.
  const HSTREAM stream = audio_->streamLoad(data, bytes);
  Resources::free(data);
  return stream;
}

// A handle may be given back after System_Shutdown: with the backend gone, the call does nothing.
// The channel calls below keep the same rule.
void Engine::Stream_Free(HSTREAM stream) {
  if (audio_) audio_->streamFree(stream);
}

HCHANNEL Engine::Stream_Play(HSTREAM stream, bool loop, int volume) {
  // Channel 0 is the answer when there is no backend, and passing it on to the channel calls is
  // then harmless because they test audio_ too.
  return audio_ ? audio_->streamPlay(stream, loop, volume) : 0;
}

void Engine::Channel_SetVolume(HCHANNEL channel, int volume) {
  if (audio_) audio_->channelSetVolume(channel, volume);
}

void Engine::Channel_SetPitch(HCHANNEL channel, float pitch) {
  if (audio_) audio_->channelSetPitch(channel, pitch);
}

void Engine::Channel_Pause(HCHANNEL channel) {
  if (audio_) audio_->channelPause(channel);
}

void Engine::Channel_Resume(HCHANNEL channel) {
  if (audio_) audio_->channelResume(channel);
}

void Engine::Channel_Stop(HCHANNEL channel) {
  if (audio_) audio_->channelStop(channel);
}

void Engine::Channel_StopAll() {
  if (audio_) audio_->channelStopAll();
}

// Without a backend nothing counts as playing, so a caller waiting for a sound to end isn't held
// up.
bool Engine::Channel_IsPlaying(HCHANNEL channel) {
  return audio_ && audio_->channelIsPlaying(channel);
}

// --- Drawing ---

bool Engine::Gfx_BeginScene(HTARGET target) { return graphics_ && graphics_->beginScene(target); }

void Engine::Gfx_EndScene() {
  if (graphics_) graphics_->endScene();
}

void Engine::Gfx_Clear(DWORD color) {
  if (graphics_) graphics_->clear(color);
}

void Engine::Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z) {
  if (graphics_) graphics_->renderLine(x1, y1, x2, y2, color, z);
}

void Engine::Gfx_RenderQuad(const hgeQuad* quad) {
  // A null quad is dropped here because the backend takes a reference, which can't be null.
  if (graphics_ && quad) graphics_->renderQuad(*quad);
}

hgeVertex* Engine::Gfx_StartBatch(int primType, HTEXTURE texture, int blend, int* maxPrim) {
  if (!graphics_) {
    // The limit is set to 0 along with the null result, so a caller that fills vertices up to
    // *maxPrim writes none.
    if (maxPrim) *maxPrim = 0;
    return nullptr;
  }
  return graphics_->startBatch(primType, texture, blend, maxPrim);
}

// Pairs with Gfx_StartBatch: the caller fills the vertices it returned, then passes the number of
// primitives here, not of vertices.
void Engine::Gfx_FinishBatch(int primitives) {
  if (graphics_) graphics_->finishBatch(primitives);
}

void Engine::Gfx_SetClipping(int x, int y, int w, int h) {
  if (graphics_) graphics_->setClipping(x, y, w, h);
}

void Engine::Gfx_SetTransform(float x, float y, float dx, float dy, float rot, float hscale,
                              float vscale) {
  if (graphics_) graphics_->setTransform(x, y, dx, dy, rot, hscale, vscale);
}

void Engine::Gfx_SetTextureAddress(int mode) {
  if (graphics_) graphics_->setTextureAddress(mode);
}

void Engine::Gfx_RenderPointSprites(int n) {
  if (graphics_) graphics_->renderPointSprites(n);
}

// --- Targets and textures ---

HTARGET Engine::Target_Create(int width, int height, bool zbuffer) {
  return graphics_ ? graphics_->targetCreate(width, height) : 0;
}

void Engine::Target_Free(HTARGET target) {
  if (graphics_) graphics_->targetFree(target);
}

HTEXTURE Engine::Target_GetTexture(HTARGET target) {
  return graphics_ ? graphics_->targetTexture(target) : 0;
}

HTEXTURE Engine::Texture_Create(int width, int height) {
  return graphics_ ? graphics_->textureCreate(width, height) : 0;
}

HTEXTURE Engine::Texture_Load(const char* name, DWORD size, bool mipmap) {
  // Checked before loading, so that no buffer is allocated that nobody could use or free.
  if (!graphics_ || !name) return 0;
  DWORD bytes = 0;
  void* data = Resource_Load(name, &bytes);
  if (!data) return 0;
  // The length is the one Resource_Load reported. As with streams, the backend has the data only
  // for this call.
  const HTEXTURE texture = graphics_->textureLoad(data, bytes);
  Resources::free(data);
  // Only a texture that was really made gets its resource name attached; a failed decode returns 0
  // with nothing to label.
  if (texture) graphics_->setTextureSource(texture, name);
  return texture;
}

// The caller keeps ownership of the data: unlike Texture_Load, this frees nothing and attaches no
// source name.
HTEXTURE Engine::Texture_LoadFromMemory(const void* data, DWORD size) {
  if (!graphics_ || !data) return 0;
  return graphics_->textureLoad(data, size);
}

void Engine::Texture_Free(HTEXTURE texture) {
  if (graphics_) graphics_->textureFree(texture);
}

int Engine::Texture_GetWidth(HTEXTURE texture, bool original) {
  // A size of 0 is the answer without a backend, so callers that divide by it must check first.
  return graphics_ ? graphics_->textureWidth(texture, original) : 0;
}

int Engine::Texture_GetHeight(HTEXTURE texture, bool original) {
  return graphics_ ? graphics_->textureHeight(texture, original) : 0;
}

DWORD* Engine::Texture_Lock(HTEXTURE texture, bool readOnly, int left, int top, int width,
                            int height) {
  // Null means there are no pixels to touch; callers must test the result before writing.
  return graphics_ ? graphics_->textureLock(texture, readOnly, left, top, width, height) : nullptr;
}

void Engine::Texture_Unlock(HTEXTURE texture) {
  if (graphics_) graphics_->textureUnlock(texture);
}

}  // namespace engine::core
