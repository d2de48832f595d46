// The script interface: every method of the reader, its unit conversions,
// the object data each one targets, the key-merge rule, and the numbering
// of the declarations.
#include <cmath>
#include <string>

#include "framework/services/resources/object_data.h"
#include "tests/framework/services/resources/script_fixture.h"
#include "tools/writers/png_writer.h"

namespace scripttest {
namespace {

using namespace ZQ;
using namespace ZQ::HGENS;

// The keys of a track as (value, kind, span) for comparison.
template <class K>
std::vector<std::tuple<typename K::value_type, int, float>> Keys(const THolder<TKeyList<K>>& t) {
  // The value type comes from the key type, so one helper serves whole numbers, floats and points.
  // Tuples compare exactly, without a tolerance, so expected floats have to be computed to the
  // same bits as the reader's.
  std::vector<std::tuple<typename K::value_type, int, float>> out;
  for (const K& key : t->data) out.emplace_back(key.value, key.kind, key.span);
  return out;
}
using IntKeys = std::vector<std::tuple<int, int, float>>;
using FloatKeys = std::vector<std::tuple<float, int, float>>;
using PointKeys = std::vector<std::tuple<TPoint<float>, int, float>>;

TPoint<float> P(float x, float y) { return TPoint<float>(x, y); }

// Each test builds a script with ScriptWriter, and Run saves it, compiles it where needed and
// executes it through CResourceReader; the results are then read from registry_ and the cache
// singleton. The script works on a current target: CreateModule, CreateAnimationData and the
// Create calls for object data each set what the following calls apply to, so the order of the
// calls is part of the test.
class ScriptInterface : public ScriptTest {};

TEST_F(ScriptInterface, DeclarationsAreNumberedPerKindInCallOrder) {
  tools::ScriptWriter script;
  // The kinds are interleaved to show separate counters: "sky", "grass" and "sea" become textures
  // 0, 1 and 2, while "small", "big" and "title" become fonts 0, 1 and 2.
  script.AddTexture("sky").AddFont("small").AddTexture("grass").AddFont("big");
  script.AddTexture("sea").AddFont("title");
  script.AddHGESpriteInfo("icon", 2, 1.5f, 2.0f, 16.0f, 8.25f)
      .AddHGESpriteInfo("bar", 0, 0, 0, 1, 1);
  // 0x21 carries both alignments in one number. It is read back below as horizontal 1 and vertical
  // 32, and 32 + 1 = 0x21.
  script.AddTextInfo("caption", 1, -2, 3, 0x21, 7).AddTextInfo("note", 0, 0, 0, 0, 0);
  script.AddSoundInfo("click").AddSoundInfo("bell").AddSoundInfo("horn");
  // This call is accepted but leaves no log line and takes no number from the other kinds.
  script.AddTextFile("ignored.txt");
  // Raw script lines pass a variable instead of a literal; r is the reader's name inside the
  // script.
  script.Line("string local = \"lake\";").Line("r.AddSoundInfo(local);");
  Run(script);
  EXPECT_TRUE(NewLogLines().empty());

  // Textures declared by a script land in the cache singleton, not in registry_, so the fixture's
  // teardown has to clear them.
  const THolder<CResourceCache> cache = CResourceCache::GetInstance();
  EXPECT_EQ(cache->GetTextureCount(), 3);
  std::string png;
  const uint32_t pixel = 0xFF00FF00u;
  ASSERT_TRUE(tools::EncodePng(&pixel, 1, 1, png));
  // Number 2 is the one picture written, so a handle for "sea" proves its number.
  data_.write("Texture/2.png", png);
  EXPECT_NE(cache->GetTextureByName("sea"), 0u);  // the third texture reads "Texture\2"
  EXPECT_EQ(NewLogLines(), Lines{"Texture 2 now loading"});

  const auto& fonts = registry_->GetFontNames();
  // Fatal, because the lines below index up to fonts[2].
  ASSERT_EQ(fonts.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(fonts[i].id, i);
  EXPECT_EQ(fonts[2].name, "title");

  const THolder<CHGESpriteInfo> icon = registry_->GetSpriteInfo(0);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->name, "icon");
  EXPECT_EQ(icon->texture, 2);
  EXPECT_EQ(icon->x, 1.5f);
  EXPECT_EQ(icon->y, 2.0f);
  EXPECT_EQ(icon->width, 16.0f);
  EXPECT_EQ(icon->height, 8.25f);
  EXPECT_EQ(registry_->GetSpriteInfo(1)->name, "bar");

  ASSERT_EQ(registry_->GetTextDescriptionCount(), 2);
  const auto* caption = dynamic_cast<CTextDescription*>(registry_->GetTextDescription(0).Get());
  ASSERT_NE(caption, nullptr);
  EXPECT_STREQ(caption->GetName(), "caption");
  EXPECT_EQ(caption->GetFontId(), 1);
  EXPECT_EQ(caption->GetTracking(), -2);
  EXPECT_EQ(caption->GetLineSpacing(), 3);
  EXPECT_EQ(caption->GetHorizontalAlign(), 1);
  EXPECT_EQ(caption->GetVerticalAlign(), 32);
  EXPECT_EQ(caption->GetTextNumber(), 7);

  EXPECT_EQ(registry_->GetSoundNames(), (Lines{"click", "bell", "horn", "lake"}));
}

TEST_F(ScriptInterface, SpriteKeysAreConvertedFromScriptUnits) {
  tools::ScriptWriter script;
  script.CreateModule("m").CreateAnimationData("a").CreateSpriteObjectData("pic");
  // Opacity runs from 0 to 255 in the script and from 0 to 1 in the track: 51 becomes 51 / 255 =
  // 0.2. The other two arguments are the key's kind and its span.
  script.AddOpaque(255, 0, 100).AddOpaque(51, 1, 0);
  script.AddRotate(90.0f, 1, 0).AddRotate(-45.0f, 0, 20);
  // Zoom is given in percent: 50 and 200 become 0.5 and 2.0.
  script.AddZoom(50, 200, 0, 10);
  // The channels come in the order alpha, red, green, blue, each divided by 255.
  script.AddColor(255, 255, 0, 0, 0, 500).AddColor(128, 0, 255, 51, 1, 5);
  script.AddOffset(3, -4, 1, 7).AddHotspot(10, 20, 1, 30).AddFlip(2, 40);
  script.AddLayer(5, 50).AddSpriteIDResource(3, 60).AddBlendMode(4, 70);
  script.AddCommandSubstAnimation("star.all", 80).AddSubstAnimation("fx", "glow");
  // The arguments are target, mode, harmonic count, the two bounds and the two periods. Periods
  // are divided by 1000, so 1000 and 2000 become 1.0 and 2.0; the bounds of target 1 go from
  // degrees to radians.
  script.AddParamModifier(1, 1, 3, 180.0f, -180.0f, 1000.0f, 2000.0f);
  script.AddParamModifier(2, 1, 1, -5.0f, 5.0f, 500.0f, 250.0f);
  script.AddParamModifier(0, 1, 1, 1.0f, 1.0f, 1.0f, 1.0f);  // kind 0: nothing
  script.AddSkew(1, 2, 3, 4);
  // Not for drawables.
  script.AddActionSound(1, 0).AddSndIDResource(1, 0).AddParamSound(1, 2, 0);
  // These calls have no track on a sprite and must pass without a log line.
  script.AddParticleCommand(1, 0).AddParticleID(1, 0).AddParticleIDSprite(1, 0);
  Run(script);
  EXPECT_TRUE(NewLogLines().empty());

  auto* sprite = ObjectData<CSpriteObjectData>("m", "a", 0);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetName(), "pic");
  // The expected 0.2 is divided in double and then narrowed, because the comparison is exact. The
  // second key has span 0 and is kept all the same.
  EXPECT_EQ(Keys(sprite->GetOpaqueTrack()),
            (FloatKeys{{1.0f, 0, 100.0f}, {static_cast<float>(51 / 255.0), 1, 0.0f}}));
  // Degrees become radians using the single-precision value of pi: 90 / 180 x 3.14159274 =
  // 1.57079637. A more precise pi could differ in the last bit and fail the exact comparison.
  EXPECT_EQ(Keys(sprite->GetRotateTrack()),
            (FloatKeys{{1.5707963705062866f, 1, 0.0f},
                       {static_cast<float>(-45.0 / 180.0 * 3.1415927410125732), 0, 20.0f}}));
  EXPECT_EQ(Keys(sprite->GetScaleTrack()), (PointKeys{{P(0.5f, 2.0f), 0, 10.0f}}));

  // Colours are checked channel by channel, so that fractions such as 128 / 255 can have a small
  // tolerance while 0 and 1 stay exact.
  const auto& colors = sprite->GetColorTrack()->data;
  ASSERT_EQ(colors.size(), 2u);
  EXPECT_EQ(colors[0].value.a, 1.0f);
  EXPECT_EQ(colors[0].value.r, 1.0f);
  EXPECT_EQ(colors[0].value.g, 0.0f);
  EXPECT_EQ(colors[0].value.b, 0.0f);
  EXPECT_EQ(colors[0].kind, 0);
  EXPECT_EQ(colors[0].span, 500.0f);
  EXPECT_FLOAT_EQ(colors[1].value.a, 128 / 255.0f);
  EXPECT_EQ(colors[1].value.r, 0.0f);
  EXPECT_EQ(colors[1].value.g, 1.0f);
  EXPECT_FLOAT_EQ(colors[1].value.b, 0.2f);
  EXPECT_EQ(colors[1].kind, 1);

  EXPECT_EQ(Keys(sprite->GetOffsetTrack()), (PointKeys{{P(3, -4), 1, 7.0f}}));
  EXPECT_EQ(Keys(sprite->GetHotspotTrack()), (PointKeys{{P(10, 20), 1, 30.0f}}));
  // The script gives no kind for flip, layer, resource and blend keys; they are stored with kind
  // 0.
  EXPECT_EQ(Keys(sprite->GetFlipTrack()), (IntKeys{{2, 0, 40.0f}}));
  EXPECT_EQ(Keys(sprite->GetLayerTrack()), (IntKeys{{5, 0, 50.0f}}));
  EXPECT_EQ(Keys(sprite->GetIDResourceTrack()), (IntKeys{{3, 0, 60.0f}}));
  EXPECT_EQ(Keys(sprite->GetBlendTrack()), (IntKeys{{4, 0, 70.0f}}));

  const auto& commands = sprite->GetCommandSubstTrack()->data;
  ASSERT_EQ(commands.size(), 1u);
  // The command keeps its path as one string, while AddSubstAnimation creates a child that holds
  // module and animation name separately.
  EXPECT_EQ(commands[0].name, "star.all");
  EXPECT_EQ(commands[0].time, 80.0f);
  ASSERT_EQ(sprite->GetChildCount(), 1);
  EXPECT_EQ(sprite->GetChild(0)->GetModuleName(), "fx");
  EXPECT_EQ(sprite->GetChild(0)->GetAnimationName(), "glow");

  const auto& modifiers = sprite->GetParamModifiers()->data;
  // Three modifiers were scripted, and the one with target 0 was dropped.
  ASSERT_EQ(modifiers.size(), 2u);
  EXPECT_EQ(modifiers[0].target, 1);
  EXPECT_EQ(modifiers[0].mode, 1);
  EXPECT_EQ(modifiers[0].harmonicCount, 3);
  EXPECT_FLOAT_EQ(modifiers[0].min, static_cast<float>(M_PI));
  // The bounds stay in the order given, even though the minimum is larger than the maximum here.
  EXPECT_FLOAT_EQ(modifiers[0].max, -static_cast<float>(M_PI));
  EXPECT_EQ(modifiers[0].periodMin, 1.0f);
  EXPECT_EQ(modifiers[0].periodMax, 2.0f);
  EXPECT_EQ(modifiers[1].target, 2);
  EXPECT_EQ(modifiers[1].min, -5.0f);  // only angles are converted
  EXPECT_EQ(modifiers[1].max, 5.0f);
  EXPECT_EQ(modifiers[1].periodMin, 0.5f);
  EXPECT_EQ(modifiers[1].periodMax, 0.25f);
}

TEST_F(ScriptInterface, TextSpriteSoundParticleAndClippingTakeTheirOwnKeys) {
  tools::ScriptWriter script;
  // One animation data receives four objects. Each Create call moves the target on, and the
  // objects are numbered 0 to 3 in that order.
  script.CreateModule("m").CreateAnimationData("a");
  script.CreateTextSpriteObjectData("label").AddTextSpriteIDResource(4, 10).AddOpaque(0, 0, 1);
  script.CreateSoundObjectData("bell").AddSndIDResource(2, 5).AddActionSound(1, 6);
  // The offset, zoom and layer calls are not meant for a sound; they must neither log nor disturb
  // the sound's own tracks.
  script.AddParamSound(7, -8, 9).AddOffset(1, 1, 0, 1).AddZoom(1, 1, 0, 1).AddLayer(1, 1);
  script.CreateParticleSystem("sparks").AddParticleID(11, 1).AddParticleIDSprite(12, 2);
  script.AddParticleCommand(3, 4).AddBlendMode(1, 5).AddLayer(6, 7).AddOffset(8, 9, 1, 10);
  script.AddOpaque(255, 1, 11).AddParamModifier(3, 1, 1, 1.0f, 2.0f, 3000.0f, 4000.0f);
  // The particle ignores these four calls too, without a warning.
  script.AddHotspot(1, 1, 0, 1)
      .AddZoom(1, 1, 0, 1)
      .AddRotate(1.0f, 0, 1)
      .AddColor(1, 1, 1, 1, 0, 1);
  script.CreateClippingObjectData("clip").AddHotspot(2, 3, 1, 4).AddLayer(5, 6);
  script.AddOffset(7, 8, 0, 9).AddZoom(150, 25, 1, 10).AddParamModifier(1, 0, 2, 90.0f, 0, 0, 0);
  // Blend, flip and sprite id do not apply to a clipping object; the empty resource track is
  // checked at the end.
  script.AddBlendMode(1, 1).AddFlip(1, 1).AddSpriteIDResource(1, 1);
  Run(script);

  auto* text = ObjectData<CTextSpriteObjectData>("m", "a", 0);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetName(), "label");
  EXPECT_EQ(Keys(text->GetIDResourceTrack()), (IntKeys{{4, 0, 10.0f}}));
  EXPECT_EQ(Keys(text->GetOpaqueTrack()), (FloatKeys{{0.0f, 0, 1.0f}}));

  auto* sound = ObjectData<CSoundObjectData>("m", "a", 1);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetName(), "bell");
  EXPECT_EQ(Keys(sound->GetIDResourceTrack()), (IntKeys{{2, 0, 5.0f}}));
  EXPECT_EQ(Keys(sound->GetActionSoundTrack()), (IntKeys{{1, 0, 6.0f}}));
  const auto& params = sound->GetParamSoundTrack()->data;
  ASSERT_EQ(params.size(), 1u);
  // Sound parameters are stored as given, negative values included, with no change of unit.
  EXPECT_EQ(params[0].value.x, 7);
  EXPECT_EQ(params[0].value.y, -8);
  EXPECT_EQ(params[0].span, 9.0f);

  auto* particle = ObjectData<CParticleObjectData>("m", "a", 2);
  ASSERT_NE(particle, nullptr);
  EXPECT_TRUE(particle->GetName().empty());  // the name is not kept
  EXPECT_EQ(Keys(particle->GetIDResourceTrack()), (IntKeys{{11, 0, 1.0f}}));
  EXPECT_EQ(Keys(particle->GetSpriteIDTrack()), (IntKeys{{12, 0, 2.0f}}));
  EXPECT_EQ(Keys(particle->GetParticleCommandTrack()), (IntKeys{{3, 0, 4.0f}}));
  EXPECT_EQ(Keys(particle->GetBlendTrack()), (IntKeys{{1, 0, 5.0f}}));
  EXPECT_EQ(Keys(particle->GetLayerTrack()), (IntKeys{{6, 0, 7.0f}}));
  EXPECT_EQ(Keys(particle->GetOffsetTrack()), (PointKeys{{P(8, 9), 1, 10.0f}}));
  EXPECT_EQ(Keys(particle->GetOpaqueTrack()), (FloatKeys{{1.0f, 1, 11.0f}}));
  ASSERT_EQ(particle->GetParamModifiers()->data.size(), 1u);
  // The period conversion applies to particles as well: 4000 becomes 4.0.
  EXPECT_EQ(particle->GetParamModifiers()->data[0].periodMax, 4.0f);

  auto* clip = ObjectData<CClippingObjectData>("m", "a", 3);
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->GetName().empty());
  EXPECT_EQ(Keys(clip->GetHotspotTrack()), (PointKeys{{P(2, 3), 1, 4.0f}}));
  EXPECT_EQ(Keys(clip->GetLayerTrack()), (IntKeys{{5, 0, 6.0f}}));
  EXPECT_EQ(Keys(clip->GetOffsetTrack()), (PointKeys{{P(7, 8), 0, 9.0f}}));
  // The percent rule holds here too: 150 and 25 become 1.5 and 0.25.
  EXPECT_EQ(Keys(clip->GetScaleTrack()), (PointKeys{{P(1.5f, 0.25f), 1, 10.0f}}));
  ASSERT_EQ(clip->GetParamModifiers()->data.size(), 1u);
  // Target 1 is an angle for clipping objects as well: 90 degrees become pi / 2.
  EXPECT_FLOAT_EQ(clip->GetParamModifiers()->data[0].min, static_cast<float>(M_PI / 2));
  EXPECT_TRUE(clip->GetIDResourceTrack()->data.empty());

  // Every opacity above had a drawable or a particle to go to.
  EXPECT_EQ(NewLogLines(), Lines{});
}

TEST_F(ScriptInterface, MethodsWithoutTargetDoNothingButOpacityWarns) {
  tools::ScriptWriter script;
  script.AddOpaque(255, 0, 1);              // nothing current at all
  script.CreateAnimationData("no_module");  // no module yet
  script.CreateSpriteObjectData("orphan");  // no animation data
  script.AddOffset(1, 2, 0, 3).AddNamedPart("all", 0, 1, 1);
  script.CreateModule("m").CreateAnimationData("a").CreateClippingObjectData("c");
  // The clipping object has no opacity, so AddOpaque warns; colour and rotation do not apply
  // either but stay silent.
  script.AddOpaque(255, 0, 1).AddColor(1, 2, 3, 4, 0, 5).AddRotate(1.0f, 0, 1);
  Run(script);
  // One warning comes from the very first call and one from the clipping object. The orphaned
  // offset and named part logged nothing.
  EXPECT_EQ(NewLogLines(),
            (Lines{"Warning: CResourceReader::AddOpaque", "Warning: CResourceReader::AddOpaque"}));
  EXPECT_EQ(registry_->GetModuleNames(), Lines{"m"});
  const THolder<IAnimationData> data = registry_->GetAnimationData("m", "a");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->GetObjectDataCount(), 1);
  // The named part called without animation data was dropped and not saved up for the next one.
  EXPECT_FALSE(data->FindNamedPart("all"));
}

TEST_F(ScriptInterface, EqualHoldKeysMergeIntoTheKeyBefore) {
  struct Case {
    const char* name;
    const char* calls;  // lines of the script after a fresh sprite
    IntKeys blend;
  };
  // When the last two keys both equal the new one, the last span is added to the key before it and
  // the last key takes the new span. Spans 1, 2, 4, 8 go from {1, 2} to {3, 4} to {7, 8}, so the
  // total of 15 is kept. With fewer than two equal keys before it, the new key is simply added.
  const Case cases[] = {
      {"three equal keys leave two",
       "r.AddBlendMode(2, 100); r.AddBlendMode(2, 100); r.AddBlendMode(2, 100);",
       {{2, 0, 200.0f}, {2, 0, 100.0f}}},
      {"a second equal key stays",
       "r.AddBlendMode(2, 100); r.AddBlendMode(2, 50);",
       {{2, 0, 100.0f}, {2, 0, 50.0f}}},
      {"four equal keys leave two",
       "r.AddBlendMode(1, 1); r.AddBlendMode(1, 2); r.AddBlendMode(1, 4); r.AddBlendMode(1, 8);",
       {{1, 0, 7.0f}, {1, 0, 8.0f}}},
      {"a different value stays",
       "r.AddBlendMode(1, 1); r.AddBlendMode(1, 2); r.AddBlendMode(3, 4);",
       {{1, 0, 1.0f}, {1, 0, 2.0f}, {3, 0, 4.0f}}},
  };
  tools::ScriptWriter script;
  script.CreateModule("m");
  for (const Case& c : cases) {
    // The case name serves as the animation data's name. Spaces do no harm, since it is looked up
    // by module and name and not by path.
    script.CreateAnimationData(c.name).CreateSpriteObjectData("s").Line(c.calls);
  }
  // Linear keys never merge, and the layer track does not merge at all.
  script.CreateAnimationData("kinds").CreateSpriteObjectData("s");
  // The third offset has the same value but another kind, so all three keys stay.
  script.AddOffset(1, 1, 0, 10).AddOffset(1, 1, 0, 20).AddOffset(1, 1, 1, 30);
  script.AddLayer(4, 1).AddLayer(4, 2).AddLayer(4, 3);
  script.AddOpaque(255, 0, 1).AddOpaque(255, 0, 2).AddOpaque(255, 0, 3);
  script.AddRotate(10.0f, 0, 1).AddRotate(10.0f, 0, 2).AddRotate(10.0f, 0, 3);
  script.AddZoom(10, 20, 0, 1).AddZoom(10, 20, 0, 2).AddZoom(10, 20, 0, 3);
  script.AddColor(1, 2, 3, 4, 0, 1).AddColor(1, 2, 3, 4, 0, 2).AddColor(1, 2, 3, 4, 0, 3);
  // Differs from the keys before it in blue alone, which is enough to start a new key.
  script.AddColor(1, 2, 3, 5, 0, 4);
  Run(script);

  for (const Case& c : cases) {
    auto* sprite = ObjectData<CSpriteObjectData>("m", c.name, 0);
    ASSERT_NE(sprite, nullptr) << c.name;
    EXPECT_EQ(Keys(sprite->GetBlendTrack()), c.blend) << c.name;
  }
  auto* sprite = ObjectData<CSpriteObjectData>("m", "kinds", 0);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(Keys(sprite->GetOffsetTrack()),
            (PointKeys{{P(1, 1), 0, 10.0f}, {P(1, 1), 0, 20.0f}, {P(1, 1), 1, 30.0f}}));
  EXPECT_EQ(sprite->GetLayerTrack()->data.size(), 3u);
  // Spans 1, 2, 3 end as 1 + 2 = 3 followed by 3.
  EXPECT_EQ(Keys(sprite->GetOpaqueTrack()), (FloatKeys{{1.0f, 0, 3.0f}, {1.0f, 0, 3.0f}}));
  EXPECT_EQ(sprite->GetRotateTrack()->data.size(), 2u);
  EXPECT_EQ(Keys(sprite->GetScaleTrack()),
            (PointKeys{{P(0.1f, 0.2f), 0, 3.0f}, {P(0.1f, 0.2f), 0, 3.0f}}));
  const auto& colors = sprite->GetColorTrack()->data;
  // Three equal colours leave two keys, and the fourth, different one makes three.
  ASSERT_EQ(colors.size(), 3u);
  EXPECT_EQ(colors[0].span, 3.0f);
  EXPECT_EQ(colors[2].span, 4.0f);
}

TEST_F(ScriptInterface, ModulesKeepTheirDataAndAnimationDataOfTheSameNameIsReplaced) {
  tools::ScriptWriter script;
  script.CreateModule("menu").CreateAnimationData("a").AddNamedPart("all", 0, 100, 1);
  script.CreateSpriteObjectData("first");
  script.CreateAnimationData("b").AddNamedPart("_show", 10, 20, 2);
  script.CreateModule("game").CreateAnimationData("a");
  script.CreateModule("menu");  // the existing module and its data stay
  // The current module is "menu" again, so this replaces the first "a" and leaves the one in
  // "game" alone.
  script.CreateAnimationData("a").CreateSoundObjectData("second");
  Run(script);

  EXPECT_EQ(registry_->GetModuleNames(), (Lines{"menu", "game"}));
  // The replaced "a" keeps its place before "b".
  EXPECT_EQ(registry_->GetAnimationNames("menu"), (Lines{"a", "b"}));
  const THolder<IAnimationData> a = registry_->GetAnimationData("menu", "a");
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->FindNamedPart("all"));  // the replaced data's part went with it
  ASSERT_EQ(a->GetObjectDataCount(), 1);
  EXPECT_EQ(a->GetObjectData(0)->GetName(), "second");
  const THolder<INamedPart> show = registry_->GetAnimationData("menu", "b")->FindNamedPart("_show");
  ASSERT_TRUE(show);
  EXPECT_EQ(show->GetStart(), 10.0f);
  EXPECT_EQ(show->GetEnd(), 20.0f);
  EXPECT_EQ(show->GetLoops(), 2);
  // Equal names in different modules are separate data: the sound object created last did not
  // reach this one.
  EXPECT_EQ(registry_->GetAnimationData("game", "a")->GetObjectDataCount(), 0);
}

}  // namespace
}  // namespace scripttest
