/*
 * Forwards each resource lookup to one shared source pointer. The pointer is read at call time, so
 * exchanging the source takes effect with the very next lookup.
 */
#include "framework/core/render/drawable_resources.h"

#include <utility>

#include "framework/core/render/font.h"
#include "framework/core/render/text_description.h"
#include "framework/core/snd.h"

namespace ZQ::HGENS {

namespace {
// A plain pointer that keeps nothing alive: a source has to be uninstalled before it is destroyed,
// or the lookups below would call a dead object.
IDrawableResources* g_drawableResources = nullptr;
}  // namespace

IDrawableResources* SetDrawableResources(IDrawableResources* source) {
  // Handing back the former source lets a caller install its own for a while and then restore the
  // old one.
  return std::exchange(g_drawableResources, source);
}

IDrawableResources* GetDrawableResources() { return g_drawableResources; }

THolder<IImage> CreateDrawableImage(int spriteInfo) {
  return g_drawableResources ? g_drawableResources->CreateImage(spriteInfo) : THolder<IImage>();
}

THolder<ITextDescrition> FindTextDescription(int number) {
  return g_drawableResources ? g_drawableResources->GetTextDescription(number)
                             : THolder<ITextDescrition>();
}

THolder<IFont> FindFont(int fontId) {
  return g_drawableResources ? g_drawableResources->GetFont(fontId) : THolder<IFont>();
}

HTEXTURE FindTextureByName(const std::string& name) {
  return g_drawableResources ? g_drawableResources->GetTextureByName(name) : 0;
}

THolder<ISnd> LoadSoundEffect(int number) {
  return g_drawableResources ? g_drawableResources->LoadSound(number) : THolder<ISnd>();
}

}  // namespace ZQ::HGENS
