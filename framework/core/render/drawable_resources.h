// The seam through which the drawables and the sound object find what the
// resource registry holds: images of sprite infos, text descriptions, fonts,
// textures by name and sound effects. The registry installs itself as the
// source when it is created (as it does for the animation data, see
// framework/core/animation/resource_lookup.h); tests and tools that run
// without a resource script install their own. Without a source every lookup
// gives an empty holder or 0.
#pragma once

#include <string>

#include "engine/hge.h"
#include "framework/core/object_model.h"
#include "framework/core/render/image.h"

namespace ZQ {

class IFont;
class ISnd;
class ITextDescrition;

namespace HGENS {

class IDrawableResources {
 public:
  // A new image over the sprite info of that number; empty when none.
  virtual THolder<IImage> CreateImage(int spriteInfo) = 0;
  // Empty when none.
  virtual THolder<ITextDescrition> GetTextDescription(int number) = 0;
  virtual THolder<IFont> GetFont(int fontId) = 0;
  // A texture of the cache by its name in the resource script; 0 when none.
  virtual HTEXTURE GetTextureByName(const std::string& name) = 0;
  // A new stream of sound "Sound\\<number>"; its handle is 0 when the file is
  // missing (the source logs that for numbers of 0 or more).
  virtual THolder<ISnd> LoadSound(int number) = 0;

 protected:
  ~IDrawableResources() = default;
};

// Not owned; null uninstalls. Gives the source installed before.
IDrawableResources* SetDrawableResources(IDrawableResources* source);
IDrawableResources* GetDrawableResources();

// Through the installed source; empty or 0 without one.
THolder<IImage> CreateDrawableImage(int spriteInfo);
THolder<ITextDescrition> FindTextDescription(int number);
THolder<IFont> FindFont(int fontId);
HTEXTURE FindTextureByName(const std::string& name);
THolder<ISnd> LoadSoundEffect(int number);

}  // namespace HGENS
}  // namespace ZQ
