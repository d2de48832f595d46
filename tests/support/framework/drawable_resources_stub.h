// A stand-in for the resource registry behind the drawables and the sound
// object: installed as their source for its lifetime (the previous source
// comes back afterwards), it finds nothing. Test doubles derive from it and
// override the lookups the code under test makes.
#pragma once

#include <string>

#include "framework/core/render/drawable_resources.h"
#include "framework/core/render/font.h"
#include "framework/core/render/text_description.h"
#include "framework/core/snd.h"

namespace testsupport {

class DrawableResourcesStub : public ZQ::HGENS::IDrawableResources {
 public:
  DrawableResourcesStub() : m_previous(ZQ::HGENS::SetDrawableResources(this)) {}
  virtual ~DrawableResourcesStub() { ZQ::HGENS::SetDrawableResources(m_previous); }
  DrawableResourcesStub(const DrawableResourcesStub&) = delete;
  DrawableResourcesStub& operator=(const DrawableResourcesStub&) = delete;

  ZQ::THolder<ZQ::IImage> CreateImage(int) override { return {}; }
  ZQ::THolder<ZQ::ITextDescrition> GetTextDescription(int) override { return {}; }
  ZQ::THolder<ZQ::IFont> GetFont(int) override { return {}; }
  HTEXTURE GetTextureByName(const std::string&) override { return 0; }
  ZQ::THolder<ZQ::ISnd> LoadSound(int) override { return {}; }

 private:
  ZQ::HGENS::IDrawableResources* m_previous;
};

}  // namespace testsupport
