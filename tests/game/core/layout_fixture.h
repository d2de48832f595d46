// The play-kit set-up with layouts under any resource path: the modes and
// actions create their animations by fixed names ("interface.unknown",
// "Tutorial.arrow", ...), so the tests register data in those modules. Each
// animation has the parts of the play-kit tests; text objects and hosts of
// other animations are drawables without a picture of their own.
//
//   class MyTest : public playtest::LayoutTest {};
//   TEST_F(MyTest, Something) {
//     THolder<HGENS::CAnimationData> tip = DefineAt("interface.tooltip_left_top");
//     AddText(*tip, "_text_name");
//     AddHost(*tip, "_ramka", 0.0f, 0.0f, "test.frame");
//   }
#pragma once

#include <map>
#include <string>

#include "framework/core/animation/resource_lookup.h"
#include "tests/game/core/play_fixture.h"

namespace playtest {

class LayoutTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // A test that installed a source of its own and restored the one it
    // found may leave none while the registry lives on; the registry
    // installs itself only when it is made.
    if (!HGENS::GetAnimationDataSource()) HGENS::SetAnimationDataSource(resource.Get());
  }
  void TearDown() override {
    m_modules.clear();
    PlayTest::TearDown();
  }

  // Data at "module.name", the module made when it is missing. The data is
  // the play-kit fixture's, so it stands under "test.name" as well.
  THolder<HGENS::CAnimationData> DefineAt(const std::string& path) {
    const size_t dot = path.find('.');
    const std::string moduleName = path.substr(0, dot);
    const std::string name = path.substr(dot + 1);
    THolder<HGENS::CAnimationModule>& target = m_modules[moduleName];
    if (!target) target = resource->FindModule(moduleName);
    if (!target) target = resource->CreateModule(moduleName);
    THolder<HGENS::CAnimationData> data = Define(name);
    target->data.Set(name, THolder<IAnimationData>(data.Get()));
    return data;
  }
  // With a sprite "body" of width x height at the animation's position.
  THolder<HGENS::CAnimationData> DefineSpriteAt(const std::string& path, int width, int height) {
    THolder<HGENS::CAnimationData> data = DefineAt(path);
    AddSprite(*data, "body", 0.0f, 0.0f, width, height);
    return data;
  }
  // A text object without a font or a size.
  static void AddText(HGENS::CAnimationData& data, const std::string& name) {
    THolder<controltest::BoxData> text(new controltest::BoxData(name, 0.0f, 0.0f));
    text->text = true;
    data.AddObjectData(THolder<IObjectData>(text.Get()));
  }
  // A drawable without a size at (x, y) hosting a new animation of `hosted`
  // ("module.name") as its substituted animation 0.
  static void AddHost(HGENS::CAnimationData& data, const std::string& name, float x, float y,
                      const std::string& hosted) {
    THolder<controltest::BoxData> host(new controltest::BoxData(name, 0.0f, 0.0f));
    animtest::AddKey(host->offset, TPoint<float>(x, y), 0.0f);
    const size_t dot = hosted.find('.');
    host->AddChild(hosted.substr(0, dot), hosted.substr(dot + 1));
    data.AddObjectData(THolder<IObjectData>(host.Get()));
  }

  // The animations of the scene made from data of that name.
  size_t CountInScene(const std::string& name) const {
    size_t count = 0;
    for (const auto& animation : scene->GetAnimations()) {
      if (animation->GetName() && name == animation->GetName()) ++count;
    }
    return count;
  }

 private:
  std::map<std::string, THolder<HGENS::CAnimationModule>> m_modules;
};

}  // namespace playtest
