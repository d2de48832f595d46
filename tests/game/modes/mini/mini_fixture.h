// The mini-game tests' set-up: the play-kit fixture on an 800 x 600 screen
// with the light "Minigame.lightnig", a screen layout holding the two texts,
// level objects with their library records built in code, and what the
// modes' field tests share: a fresh player, the five sounds of the mode by
// name, the game manager with the profile writer on its save event and a
// stand-in registered as "TutorialScreen" that records what it was opened
// with.
//
// An object "name" is the animation "test.name", a sprite of the given size
// whose top-left corner is the object's position, with the parts
// "_showcaption" and "_shake"; its library record asks for pixel-precise
// clicks with a mask that covers the whole sprite unless a test cuts a hole.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/core/accessors.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/modes/mini/mini_game_field.h"
#include "tests/game/modes/mode_fixture.h"

namespace minitest {

using namespace ZQ;

constexpr int kObjectLayer = 10;
constexpr char kStage[] = "Stage1_2";
// Where the parts the field plays start, so a test sees which one runs.
constexpr float kShowCaptionStart = 5000.0f;
constexpr float kShakeStart = 6000.0f;
constexpr float kPartLength = 50.0f;

inline const std::vector<std::string>& SoundNames() {
  static const std::vector<std::string> names = {"Money lost_2", "4 Item select", "1 Drop 1",
                                                 "8 Wrong drop", "1 lightof"};
  return names;
}

using playtest::Narrow;
using playtest::TutorialStub;

class MiniTest : public playtest::TModeTest<playtest::LayoutTest> {
 protected:
  void SetUp() override {
    TModeTest::SetUp();
    if (HasFatalFailure()) return;
    if (m_defineLight) DefineSpriteAt(CMiniGameField::kLightPath, 40, 40);
    THolder<HGENS::CAnimationData> screen = Define("screen");
    AddText(*screen, CMiniGameField::kMoneyTextObject);
    AddText(*screen, CMiniGameField::kTimeTextObject);
  }
  void TearDown() override {
    field.Reset();
    layout.Reset();
    TModeTest::TearDown();
  }

  static std::string Key(const std::string& name) { return Path(name); }

  // A test fixture deriving from this one may leave the light undefined.
  explicit MiniTest(bool defineLight = true)
      : TModeTest(SoundNames()), m_defineLight(defineLight) {}

  // A level object of "test.<name>" in the stage's level record, its sprite
  // and library record made on first use. Every object is added before the
  // level starts: the items keep pointers to their records. The reference
  // lasts until the next object is added.
  CLevelObjectRecord& Object(const std::string& name, int kind, float x, float y, int pairing,
                             int width = 20, int height = 20, int layer = kObjectLayer) {
    if (m_defined.insert(name).second) {
      DefineObject(name, width, height);
      Mask(name, width, height);
    }
    return Place(name, kind, x, y, pairing, layer);
  }
  // The same without a library record.
  CLevelObjectRecord& Unlisted(const std::string& name, int kind, float x, float y, int pairing,
                               int width = 20, int height = 20) {
    if (m_defined.insert(name).second) DefineObject(name, width, height);
    return Place(name, kind, x, y, pairing, kObjectLayer);
  }
  CLevelObjectRecord& Place(const std::string& name, int kind, float x, float y, int pairing,
                            int layer) {
    return GetLevelData().GetLevel(kStage).objects.emplace_back(
        MiniObject(name, kind, x, y, pairing, layer));
  }
  static CLevelObjectRecord MiniObject(const std::string& name, int kind, float x, float y,
                                       int pairing, int layer = kObjectLayer) {
    CLevelObjectRecord record = LevelObject(Key(name), kind, x, y, layer);
    record.objectId = pairing;
    return record;
  }
  CLevelObjectRecord& Item(const std::string& name, float x, float y, int pairing,
                           int layer = kObjectLayer) {
    return Object(name, CMiniItem::kItemKind, x, y, pairing, 20, 20, layer);
  }
  CLevelObjectRecord& Target(const std::string& name, float x, float y, int pairing, int width = 60,
                             int height = 60) {
    return Object(name, CMiniItem::kTargetKind, x, y, pairing, width, height);
  }
  // The sprite with the two parts the field plays.
  void DefineObject(const std::string& name, int width, int height) {
    THolder<HGENS::CAnimationData> sprite = DefineSprite(name, width, height);
    AddPart(*sprite, CMiniGameField::kTargetShowPart, kShowCaptionStart);
    AddPart(*sprite, CMiniGameField::kTargetHitPart, kShakeStart);
  }
  // A pixel-precise record whose mask covers width x height from the
  // object's origin (the hit test uses the rows before the last).
  CLibRecord& Mask(const std::string& name, int width, int height) {
    return GetObjectLibrary().FindOrCreate(Key(name)) = MaskedRecord(name, width, height);
  }
  static CLibRecord MaskedRecord(const std::string& name, int width, int height) {
    CLibRecord record;
    record.name = Key(name);
    record.pixelPrecise = true;
    record.mask.rows = height + 1;
    record.mask.rowLength = width;
    record.mask.bytes.assign(static_cast<size_t>(width * (height + 1)), 0);
    return record;
  }
  // Pixels of the object's mask from (x0, y0) to before (x1, y1) miss.
  void CutHole(const std::string& name, int x0, int y0, int x1, int y1) {
    CLibRecord& record = GetObjectLibrary().FindOrCreate(Key(name));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        record.mask.bytes[static_cast<size_t>(y * record.mask.rowLength + x)] = 1;
      }
    }
  }
  static void AddPart(HGENS::CAnimationData& data, const std::string& name, float start) {
    data.AddNamedPart(
        THolder<INamedPart>(new HGENS::CNamedPart(name, start, start + kPartLength, 1)));
  }

  // A new field on the scene and (unless told otherwise) the screen
  // layout, its level started.
  void StartLevel(const std::string& stage = kStage, bool withLayout = true) {
    field = CMiniGameFieldHolder(new CMiniGameField());
    field->SetScene(THolder<IScene>(scene.Get()));
    if (withLayout) {
      layout = Create("screen");
      field->SetLevelAnimation(layout);
    }
    ASSERT_TRUE(field->InitLevel(stage));
  }

  // One frame of the screen: the field, then the scene and the sound
  // service, as the game manager runs them.
  void Step(float dt) {
    spy->frame = ++frame;
    field->Update(dt);
    scene->Update(dt);
    UpdateSounds(dt);
  }
  void Steps(int count, float dt) {
    for (int i = 0; i < count; ++i) Step(dt);
  }
  // Engine frames 1 .. last with scripted input ("<frame> mouse x y",
  // "<frame> button down 1"), a field step of dt in each; `each` runs after
  // it.
  void Play(const std::string& script, long last, float dt,
            const std::function<void(long)>& each = {}) {
    Run(script, last, [&](long engineFrame) {
      frame = engineFrame - 1;
      Step(dt);
      if (each) each(engineFrame);
    });
  }
  // Moves the mouse and sets or clears the left button, as a frame does.
  void Mouse(int x, int y, bool down) {
    mouse->Set(static_cast<float>(x), static_cast<float>(y));
    keyset->SetPressed(GK_LBUTTON, down);
  }

  std::string Text(const std::string& object) const { return Narrow(layout->GetText(object)); }
  std::string Money() const { return Text(CMiniGameField::kMoneyTextObject); }
  std::string Time() const { return Text(CMiniGameField::kTimeTextObject); }

  // The field's item of that name, empty when it has left the list.
  CMiniItemHolder ItemNamed(const std::string& name) const {
    for (const CMiniItemHolder& item : field->GetItems()) {
      if (item->GetName() == Key(name)) return item;
    }
    return {};
  }
  CMiniItemHolder TargetNamed(const std::string& name) const {
    for (const CMiniItemHolder& target : field->GetTargets()) {
      if (target->GetName() == Key(name)) return target;
    }
    return {};
  }
  const IAnimationPtr& Light() const { return field->GetFlashlight()->GetLight(); }

  IAnimationPtr layout;
  CMiniGameFieldHolder field;
  long frame = 0;

 private:
  std::set<std::string> m_defined;
  bool m_defineLight;
};

}  // namespace minitest
