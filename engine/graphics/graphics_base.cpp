/*
 * Holds the state that the backends share: the open scene, its clip, the open batch, and the
 * tables of textures and targets. Calls are checked against that state here, and the device hooks
 * then do the real work. Those hooks may queue quads, so whatever would change how queued quads
 * look, or free or rewrite a texture they use, calls deviceFlush first. Memory copies of pixels
 * exist for locking; unless the backend keeps them, they are dropped after loading and again at
 * the end of a scene.
 */
#include "engine/graphics/graphics_base.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/graphics/image_decode.h"
#include "engine/headless/recorder.h"

namespace engine::graphics {

namespace {

// Headless has no device limit; this is what llvmpipe reports.
constexpr int kHeadlessMaxTextureSize = 16384;

headless::Recorder& recorder() { return headless::Recorder::instance(); }

}  // namespace

ClipRect clampClip(int x, int y, int w, int h, int targetWidth, int targetHeight) {
  ClipRect clip;
  // Four zeros ask for no clipping. A zero size anywhere else, such as (10, 10, 0, 0), gives an
  // enabled clip of zero area instead.
  if (x == 0 && y == 0 && w == 0 && h == 0) return clip;
  clip.enabled = true;
  // 64-bit sums: a caller's right or bottom edge may overflow int.
  const long long left = std::max<long long>(0, x);
  const long long top = std::max<long long>(0, y);
  const long long right = std::min<long long>(targetWidth, static_cast<long long>(x) + w);
  const long long bottom = std::min<long long>(targetHeight, static_cast<long long>(y) + h);
  // On a target 800 wide, x = -10 and w = 50 give left 0 and right 40, so the clip starts at 0 and
  // is 40 wide. With x = 900 the left edge lies beyond the right one: x is pinned to 800 and the
  // width becomes 0, never negative.
  clip.x = static_cast<int>(std::min<long long>(left, targetWidth));
  clip.y = static_cast<int>(std::min<long long>(top, targetHeight));
  clip.w = right > left ? static_cast<int>(right - left) : 0;
  clip.h = bottom > top ? static_cast<int>(bottom - top) : 0;
  return clip;
}

// With letterbox, finds the largest centred rectangle of the picture's shape that fits the area;
// without it, the picture is stretched over the whole area. A picture of 800x600 in 1920x1080 has
// ratios 2.4 and 1.8; the smaller one gives 1440x1080 at (240, 0).
PresentRect presentRect(int pictureW, int pictureH, int areaW, int areaH, bool letterbox) {
  if (!letterbox || pictureW <= 0 || pictureH <= 0) return {0, 0, areaW, areaH};
  const double scale =
      std::min(static_cast<double>(areaW) / pictureW, static_cast<double>(areaH) / pictureH);
  const int w = static_cast<int>(std::lround(pictureW * scale));
  const int h = static_cast<int>(std::lround(pictureH * scale));
  return {(areaW - w) / 2, (areaH - h) / 2, w, h};
}

// Runs the present backwards: window units are scaled to drawable pixels, then the picture's
// offset is taken off and its scale undone. With 800x600 letterboxed in 1920x1080, wx = 960 gives
// (960 - 240) * 800 / 1440 = 400. Points on the bars are not clamped, so wx = 0 gives about -133.
// On false, px and py are left as they were.
bool windowToPicture(int pictureW, int pictureH, const WindowSize& window, bool letterbox, float wx,
                     float wy, float& px, float& py) {
  if (window.width <= 0 || window.height <= 0 || window.drawableWidth <= 0 ||
      window.drawableHeight <= 0) {
    return false;
  }
  const PresentRect picture =
      presentRect(pictureW, pictureH, window.drawableWidth, window.drawableHeight, letterbox);
  // Rounding can shrink a side to nothing: an 800x1 picture in a 100x100 area gets the height
  // 0.125, which rounds to 0 and would be divided by below.
  if (picture.w <= 0 || picture.h <= 0) return false;
  const float dx = wx * static_cast<float>(window.drawableWidth) / static_cast<float>(window.width);
  const float dy =
      wy * static_cast<float>(window.drawableHeight) / static_cast<float>(window.height);
  px = (dx - static_cast<float>(picture.x)) * static_cast<float>(pictureW) /
       static_cast<float>(picture.w);
  py = (dy - static_cast<float>(picture.y)) * static_cast<float>(pictureH) /
       static_cast<float>(picture.h);
  return true;
}

// Expands a point into a square centred on it, corners clockwise from the top left, with the whole
// texture across it. Size 8 at (100, 50) covers 96 to 104 by 46 to 54.
hgeQuad pointSpriteQuad(const hgePointVertex& point, HTEXTURE texture, int blend) {
  const float half = point.size * 0.5f;
  const float left = point.x - half, right = point.x + half;
  const float top = point.y - half, bottom = point.y + half;
  hgeQuad quad{};
  quad.v[0] = {left, top, 0.0f, point.col, 0.0f, 0.0f};
  quad.v[1] = {right, top, 0.0f, point.col, 1.0f, 0.0f};
  quad.v[2] = {right, bottom, 0.0f, point.col, 1.0f, 1.0f};
  quad.v[3] = {left, bottom, 0.0f, point.col, 0.0f, 1.0f};
  quad.tex = texture;
  quad.blend = blend;
  return quad;
}

GraphicsBase::GraphicsBase() : batch_(kBatchSlots) {}

GraphicsBase::~GraphicsBase() = default;

void GraphicsBase::setBackBufferSize(int width, int height) {
  backBufferWidth_ = width;
  backBufferHeight_ = height;
}

// The cached pointer leads into textures_, and adding a texture does not reset it, so the
// container must keep its entries in place as it grows. Code that removes entries has to clear the
// cache, as eraseTexture and releaseAll do.
TextureRecord* GraphicsBase::findTexture(HTEXTURE texture) {
  if (texture == 0) return nullptr;
  // Quads come in runs of one texture: the last one found is asked first.
  if (texture == lastTexture_) return lastRecord_;
  const auto found = textures_.find(texture);
  if (found == textures_.end()) return nullptr;
  lastTexture_ = texture;
  lastRecord_ = &found->second;
  return lastRecord_;
}

void GraphicsBase::eraseTexture(HTEXTURE texture) {
  // Without this reset, the next lookup of the same id would return a pointer to a destroyed
  // record.
  if (texture == lastTexture_) {
    lastTexture_ = 0;
    lastRecord_ = nullptr;
  }
  textures_.erase(texture);
}

const TargetRecord* GraphicsBase::findTarget(HTARGET target) const {
  const auto found = targets_.find(target);
  return found == targets_.end() ? nullptr : &found->second;
}

bool GraphicsBase::validSize(int width, int height) {
  int limit = kHeadlessMaxTextureSize;
  int deviceLimit = 0;
  // A backend without a limit of its own returns false, and the headless figure stands.
  if (deviceMaxTextureSize(deviceLimit)) limit = deviceLimit;
  return width > 0 && height > 0 && width <= limit && height <= limit;
}

// Outside a scene sceneTarget_ is 0, so the answer is the back buffer's size.
void GraphicsBase::currentTargetSize(int& width, int& height) const {
  width = backBufferWidth_;
  height = backBufferHeight_;
  if (sceneTarget_ != 0) {
    const auto found = targets_.find(sceneTarget_);
    if (found != targets_.end()) {
      width = found->second.width;
      height = found->second.height;
    }
  }
}

// --- Scenes ---

bool GraphicsBase::beginScene(HTARGET target) {
  // Scenes do not nest. This check and the target lookup come before any state changes, so a
  // refused call leaves everything as it was.
  if (inScene_) return false;
  const TargetRecord* entry = nullptr;
  if (target != 0) {
    const auto found = targets_.find(target);
    if (found == targets_.end()) return false;
    entry = &found->second;
  }
  inScene_ = true;
  sceneTarget_ = target;
  // Each scene starts unclipped, so a clip set between scenes does not carry into the next one.
  clip_ = ClipRect{};
  deviceBeginScene(entry);
  recorder().addBeginScene(target);
  return true;
}

void GraphicsBase::endScene() {
  if (!inScene_) return;
  // The queued quads belong to this scene's target and clip, so they must go out before either is
  // reset.
  deviceFlush();
  const auto found = targets_.find(sceneTarget_);
  deviceEndScene(found == targets_.end() ? nullptr : &found->second);
  inScene_ = false;
  sceneTarget_ = 0;
  clip_ = ClipRect{};
  dropUnlockedCopies();
  recorder().addEndScene();
}

void GraphicsBase::clear(DWORD color) {
  if (!inScene_) return;
  // Quads queued before the clear must be drawn before it, or they would appear on top of the
  // cleared picture.
  deviceFlush();
  deviceClear(color);
  recorder().addClear(color);
}

void GraphicsBase::renderQuad(const hgeQuad& quad) {
  if (!inScene_) return;
  const TextureRecord* texture = findTexture(quad.tex);
  deviceQuad(quad, texture);
  // Checked here so that the clip and source name are not prepared for every quad while nothing is
  // recorded.
  if (recorder().enabled()) {
    const int clip[4] = {clip_.x, clip_.y, clip_.w, clip_.h};
    const int none[4] = {0, 0, 0, 0};
    static const std::string kNoSource;
    const std::string& source = texture != nullptr ? texture->source : kNoSource;
    recorder().addQuad(quad, textureAddress_, clip_.enabled ? clip : none, source);
  }
}

// The z value is ignored: neither the recorder nor the device receives it.
void GraphicsBase::renderLine(float x1, float y1, float x2, float y2, DWORD color, float z) {
  if (!inScene_) return;
  // Callers draw a zero-length line right after a quad to get it drawn under
  // the addressing in force; a change of addressing flushes by itself, so
  // such a line only needs to draw nothing.
  recorder().addLine(x1, y1, x2, y2, color);
  if (x1 == x2 && y1 == y2) return;
  deviceLine(x1, y1, x2, y2, color);
}

void GraphicsBase::setClipping(int x, int y, int w, int h) {
  // Quads already queued were added under the old clip.
  deviceFlush();
  int width = 0, height = 0;
  currentTargetSize(width, height);
  clip_ = clampClip(x, y, w, h, width, height);
  if (inScene_) deviceClip(clip_);
  // The recording gets the rectangle as asked for, while the device gets the clamped one.
  recorder().addClipping(x, y, w, h);
}

void GraphicsBase::setTransform(float x, float y, float dx, float dy, float rot, float hscale,
                                float vscale) {
  // Only the identity is ever passed, so the transform is recorded, not applied.
  const float values[7] = {x, y, dx, dy, rot, hscale, vscale};
  recorder().addTransform(values);
}

void GraphicsBase::setTextureAddress(int mode) {
  if (mode != HGE_TEXADDRESS_CLAMP && mode != HGE_TEXADDRESS_WRAP) return;
  if (mode == textureAddress_) return;
  // The flush has to precede deviceAddress, so that queued quads are still drawn with the old
  // mode.
  deviceFlush();
  textureAddress_ = mode;
  deviceAddress(mode);
  recorder().addTextureAddress(mode);
}

// --- Batches ---

hgeVertex* GraphicsBase::startBatch(int primType, HTEXTURE texture, int blend, int* maxPrim) {
  deviceFlush();
  // The primitive type doubles as its vertex count, 4 for a quad, so dividing the slots by it
  // gives the batch's capacity. An unknown type counts as 1, which keeps the division valid.
  const int verticesPerPrim =
      primType >= HGEPRIM_POINTS && primType <= HGEPRIM_QUADS ? primType : 1;
  batchOpen_ = true;
  batchPrim_ = primType;
  batchTexture_ = texture;
  batchBlend_ = blend;
  if (maxPrim != nullptr) *maxPrim = kBatchSlots / verticesPerPrim;
  recorder().addStartBatch(primType, texture, blend);
  // The buffer is shared by all batches and not cleared, so the caller must write every vertex it
  // later counts in finishBatch.
  return batch_.data();
}

// Reads the primitives from the start of the batch buffer; the caller has already limited the
// count to what fits. The texture is looked up now rather than at startBatch, so one freed in
// between is passed on as null.
void GraphicsBase::drawBatchPrimitives(int primitives) {
  const TextureRecord* texture = findTexture(batchTexture_);
  const hgeVertex* v = batch_.data();
  hgeQuad quad{};
  quad.tex = batchTexture_;
  quad.blend = batchBlend_;
  switch (batchPrim_) {
    case HGEPRIM_QUADS:
      for (int i = 0; i < primitives; ++i) {
        std::copy(v + i * 4, v + i * 4 + 4, quad.v);
        deviceQuad(quad, texture);
      }
      break;
    case HGEPRIM_TRIPLES:
      // A triangle is a quad whose last two corners coincide.
      for (int i = 0; i < primitives; ++i) {
        std::copy(v + i * 3, v + i * 3 + 3, quad.v);
        quad.v[3] = quad.v[2];
        deviceQuad(quad, texture);
      }
      break;
    case HGEPRIM_LINES:
      for (int i = 0; i < primitives; ++i) {
        // Line i uses vertices 2i and 2i + 1 and takes its colour from the first alone.
        // Zero-length lines are skipped, as in renderLine.
        const hgeVertex& a = v[i * 2];
        const hgeVertex& b = v[i * 2 + 1];
        if (a.x != b.x || a.y != b.y) deviceLine(a.x, a.y, b.x, b.y, a.col);
      }
      break;
    // Point batches end up here and draw nothing; renderPointSprites draws those while the batch
    // is open.
    default: break;
  }
}

void GraphicsBase::finishBatch(int primitives) {
  if (!batchOpen_) return;
  if (inScene_ && primitives > 0) {
    const int verticesPerPrim =
        batchPrim_ >= HGEPRIM_POINTS && batchPrim_ <= HGEPRIM_QUADS ? batchPrim_ : 1;
    // The limit keeps a count that is too large from reading past the buffer. The recorder still
    // gets the caller's own number.
    drawBatchPrimitives(std::min(primitives, kBatchSlots / verticesPerPrim));
  }
  batchOpen_ = false;
  recorder().addFinishBatch(primitives);
}

// Leaves the batch open, so finishBatch is still needed to close it.
void GraphicsBase::renderPointSprites(int n) {
  if (!batchOpen_ || batchPrim_ != HGEPRIM_POINTS || !inScene_ || n <= 0) return;
  n = std::min(n, kBatchSlots);
  const TextureRecord* texture = findTexture(batchTexture_);
  for (int i = 0; i < n; ++i) {
    hgePointVertex point;
    // Callers write point vertices into the same slots as ordinary ones, so the bytes are copied
    // out under the other layout. Should the two sizes ever differ, slot i would no longer be
    // point i, and the build stops here.
    static_assert(sizeof point == sizeof batch_[0]);
    std::memcpy(&point, &batch_[i], sizeof point);
    deviceQuad(pointSpriteQuad(point, batchTexture_, batchBlend_), texture);
  }
  recorder().addPointSprites(n, batchTexture_, batchBlend_);
}

// --- Targets ---

HTEXTURE GraphicsBase::addTexture(TextureRecord entry) {
  // Ids count upwards, so a stale handle finds no entry instead of a newer texture.
  const HTEXTURE id = nextTexture_++;
  textures_.emplace(id, std::move(entry));
  return id;
}

HTARGET GraphicsBase::targetCreate(int width, int height) {
  if (!validSize(width, height)) return 0;
  TextureRecord texture;
  texture.width = width;
  texture.height = height;
  texture.source = "target";
  TargetRecord target;
  target.width = width;
  target.height = height;
  // The device objects come first: when they fail, no id is used up and neither table has changed.
  if (!deviceCreateTarget(target, texture)) return 0;
  const HTARGET id = nextTarget_++;
  // The two records refer to each other. A nonzero target in the texture makes textureFree and
  // textureLock refuse it, and the target's texture id, set before the record is copied into the
  // table, lets targetFree find it.
  texture.target = id;
  target.texture = addTexture(std::move(texture));
  targets_.emplace(id, target);
  return id;
}

void GraphicsBase::targetFree(HTARGET target) {
  const auto found = targets_.find(target);
  if (found == targets_.end()) return;
  // Queued quads may draw into this target or sample its texture.
  deviceFlush();
  if (inScene_ && sceneTarget_ == target) {
    // Drawing on into a freed target has no meaning: the scene ends here.
    inScene_ = false;
    sceneTarget_ = 0;
    clip_ = ClipRect{};
  }
  // The texture's record is erased next without a call to deviceFreeTexture, so this hook is
  // responsible for everything the device holds for the target.
  deviceFreeTarget(found->second);
  eraseTexture(found->second.texture);
  targets_.erase(found);
}

HTEXTURE GraphicsBase::targetTexture(HTARGET target) {
  const auto found = targets_.find(target);
  return found == targets_.end() ? 0 : found->second.texture;
}

// --- Textures ---

HTEXTURE GraphicsBase::textureCreate(int width, int height) {
  if (!validSize(width, height)) return 0;
  TextureRecord texture;
  texture.width = width;
  texture.height = height;
  texture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  if (!deviceCreateTexture(texture)) return 0;
  // A new texture is all zeros: a first lock needs no read-back.
  texture.zeroed = true;
  // The zeroed mark outlives the dropped copy and lets ensurePixels rebuild the zeros without
  // asking the device. It is cleared when a writable lock ends.
  dropPixelsUnlessKept(texture);
  return addTexture(std::move(texture));
}

// Returns 0 without adding an entry when decoding, the size check or the device fails. The texture
// is not marked as zeroed, so once its copy is dropped, a lock has to read the pixels back.
HTEXTURE GraphicsBase::textureLoad(const void* data, size_t size) {
  DecodedImage image;
  if (!decodeImage(data, size, image)) return 0;
  if (!validSize(image.width, image.height)) return 0;
  TextureRecord texture;
  texture.width = image.width;
  texture.height = image.height;
  texture.pixels = std::move(image.pixels);
  if (!deviceCreateTexture(texture)) return 0;
  dropPixelsUnlessKept(texture);
  return addTexture(std::move(texture));
}

void GraphicsBase::dropPixelsUnlessKept(TextureRecord& texture) {
  if (deviceKeepsPixels()) return;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<DWORD>().swap(texture.pixels);
}

// Makes sure a full-size copy is in memory, from the cheapest source: the copy already there,
// zeros for an untouched texture, or a read-back.
bool GraphicsBase::ensurePixels(TextureRecord& texture) {
  if (!texture.pixels.empty()) return true;
  texture.pixels.assign(static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height),
                        0);
  if (texture.zeroed) return true;
  // Quads still queued draw before the read-back, as they would on the device.
  deviceFlush();
  if (deviceReadTexture(texture)) return true;
  // A non-empty vector counts as a valid copy, so a failed read must empty it, or the next lock
  // would hand out zeros as the texture's content.
  std::vector<DWORD>().swap(texture.pixels);
  return false;
}

void GraphicsBase::textureFree(HTEXTURE texture) {
  TextureRecord* entry = findTexture(texture);
  if (entry == nullptr || entry->target != 0) return;  // a target owns its texture
  // Queued quads may still use this texture, so they are drawn before the device lets go of it.
  deviceFlush();
  deviceFreeTexture(*entry);
  eraseTexture(texture);
}

// The original flag makes no difference: the size stored at creation is returned either way. The
// same holds for textureHeight.
int GraphicsBase::textureWidth(HTEXTURE texture, bool original) {
  const TextureRecord* entry = findTexture(texture);
  return entry == nullptr ? 0 : entry->width;
}

int GraphicsBase::textureHeight(HTEXTURE texture, bool original) {
  const TextureRecord* entry = findTexture(texture);
  return entry == nullptr ? 0 : entry->height;
}

DWORD* GraphicsBase::textureLock(HTEXTURE texture, bool readOnly, int left, int top, int width,
                                 int height) {
  TextureRecord* entry = findTexture(texture);
  if (entry == nullptr || entry->target != 0 || entry->locked) return nullptr;
  // A zero in either dimension selects the whole texture and discards the position: (8, 8, 0, 16)
  // locks everything.
  if (width == 0 || height == 0) {
    left = 0;
    top = 0;
    width = entry->width;
    height = entry->height;
  }
  // Subtracting avoids the overflow that left + width could cause, and the sign tests before it
  // keep the subtraction in range. On a texture 64 wide, left 40 with width 32 is refused because
  // 40 > 32.
  if (left < 0 || top < 0 || width < 0 || height < 0 || left > entry->width - width ||
      top > entry->height - height) {
    return nullptr;
  }
  if (!ensurePixels(*entry)) return nullptr;
  entry->locked = true;
  entry->lockReadOnly = readOnly;
  entry->lockLeft = left;
  entry->lockTop = top;
  entry->lockWidth = width;
  entry->lockHeight = height;
  // Rows lie a full texture width apart, not a lock width. In a texture 256 wide, left 10 and top
  // 2 start at word 522, and the next row is 256 words on.
  return entry->pixels.data() + static_cast<size_t>(top) * entry->width + left;
}

void GraphicsBase::textureUnlock(HTEXTURE texture) {
  TextureRecord* entry = findTexture(texture);
  if (entry == nullptr || !entry->locked) return;
  entry->locked = false;
  // A read-only lock skips the upload, so anything written through its pointer does not reach the
  // device.
  if (!entry->lockReadOnly) {
    // Quads already queued with this texture were meant to show the old pixels.
    deviceFlush();
    deviceUpdateTexture(*entry);
    entry->zeroed = false;
  }
  // The copy goes with the end of the scene: a texture locked again
  // meanwhile, as loaders do, finds its pixels where they were.
  if (!deviceKeepsPixels() && !entry->dropPending) {
    entry->dropPending = true;
    pendingDrops_.push_back(texture);
  }
}

void GraphicsBase::dropUnlockedCopies() {
  for (const HTEXTURE texture : pendingDrops_) {
    TextureRecord* entry = findTexture(texture);
    // The texture may have been freed since it was listed; its id then finds nothing.
    if (entry == nullptr) continue;
    entry->dropPending = false;
    // A texture locked at this moment keeps its copy, because the caller holds a pointer into it.
    // With dropPending already cleared, its next unlock lists it again.
    if (!entry->locked) dropPixelsUnlessKept(*entry);
  }
  pendingDrops_.clear();
}

void GraphicsBase::setTextureSource(HTEXTURE texture, const std::string& source) {
  if (TextureRecord* entry = findTexture(texture)) entry->source = source;
}

std::string GraphicsBase::textureSource(HTEXTURE texture) {
  const TextureRecord* entry = findTexture(texture);
  return entry == nullptr ? std::string() : entry->source;
}

// Frees every device object and empties the tables. A backend must call this while its device
// still works, and not leave it to the base destructor, where its overrides can no longer be
// reached. The id counters run on, so old handles stay invalid afterwards.
void GraphicsBase::releaseAll() {
  deviceFlush();
  inScene_ = false;
  sceneTarget_ = 0;
  batchOpen_ = false;
  for (auto& [id, target] : targets_) deviceFreeTarget(target);
  for (auto& [id, texture] : textures_) {
    // Textures of targets are left out, since deviceFreeTarget has already dealt with them.
    if (texture.target == 0) deviceFreeTexture(texture);
  }
  targets_.clear();
  textures_.clear();
  pendingDrops_.clear();
  lastTexture_ = 0;
  lastRecord_ = nullptr;
}

}  // namespace engine::graphics
