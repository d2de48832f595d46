// Layouts built in code for the control tests, a screen that creates and
// runs controls as a screen does, and a headless run that feeds them
// scripted mouse buttons and keys with the pointer placed per frame.
//
// Every visual gets the same table of parts, each at its own time, so the
// part an animation last played can be read back from its start time.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/animation/sprite.h"
#include "framework/core/mouse.h"
#include "framework/services/controls/base_control.h"
#include "framework/services/controls/button_control.h"
#include "framework/services/controls/check_box_control.h"
#include "framework/services/controls/edit_control.h"
#include "framework/services/controls/list_box_control.h"
#include "framework/services/controls/slider_control.h"
#include "framework/services/resources/animation_data_records.h"
#include "framework/services/resources/font.h"
#include "framework/services/resources/text_table.h"
#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/framework/null_font.h"
#include "tests/support/framework/null_screen.h"

namespace controltest {

using namespace ZQ;
using namespace ZQ::HGENS;

// The parts of every visual; "all" runs 0 to 1000, the others follow it.
inline const std::vector<std::string>& PartNames() {
  static const std::vector<std::string> names = {"all",
                                                 "_up",
                                                 "_over",
                                                 "_leave",
                                                 "_down",
                                                 "_disabled",
                                                 "_enabled",
                                                 "_idle",
                                                 "_selected",
                                                 "_unselected",
                                                 "_checked",
                                                 "_unchecked",
                                                 "_over_checked",
                                                 "_over_unchecked",
                                                 "_disabled_checked",
                                                 "_disabled_unchecked",
                                                 "_show",
                                                 "_hide"};
  return names;
}
inline float PartStart(size_t index) { return index == 0 ? 0.0f : 1000.0f + 100.0f * index; }

// The part whose start time the animation shows; "?" when none.
inline std::string PartOf(const IAnimationPtr& animation) {
  if (!animation) return "(none)";
  const auto& names = PartNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (animation->GetStartTime() == PartStart(i)) return names[i];
  }
  return "?";
}

// Widths per character; a character not listed has no glyph.
class FakeFont : public testsupport::NullFont {
 public:
  std::map<char16_t, int> widths;

  float GetLineWidth(const char16_t* text) const override {
    if (!text) return 0.0f;
    float width = 0.0f;
    for (const char16_t* at = text; *at; ++at) {
      if (at[0] == u'\\' && at[1] == u'n') break;
      const auto it = widths.find(*at);
      if (it != widths.end()) width += static_cast<float>(it->second);
    }
    return width;
  }
  float GetHeight() const override { return 10.0f; }
  const hgeColor* GetColors() const override { return &m_color; }

 private:
  hgeColor m_color{1.0f, 1.0f, 1.0f, 1.0f};
};

class FakeTextDescription : public ITextDescrition {
 public:
  explicit FakeTextDescription(int align) : m_align(align) {}
  int GetHorizontalAlign() const override { return m_align; }
  int GetVerticalAlign() const override { return 0; }
  int GetFontId() const override { return 0; }
  int GetTracking() const override { return 0; }
  int GetLineSpacing() const override { return 0; }
  const char* GetName() const override { return "text"; }
  const char16_t* GetDefaultText() const override { return u""; }

 private:
  int m_align;
};

// A drawable covering width x height from its position; a text drawable
// also answers ITextSprite with the font and alignment of its data.
class BoxDrawable : public CDrawableAbstract, public ITextSprite, public CBaseObject {
 public:
  BoxDrawable(float width, float height, bool text, THolder<IFont> font, int align)
      : m_width(width),
        m_height(height),
        m_isText(text),
        m_font(std::move(font)),
        m_description(new FakeTextDescription(align)) {}

  bool QueryInterface(const int& id, void** result) override {
    if (id == IID_IObjectAnimation) return Answer<IObjectAnimation>(result);
    if (id == IID_IDrawable) return Answer<IDrawable>(result);
    if (id == IID_ISubstitutedContainer) return Answer<ISubstitutedContainer>(result);
    if (id == IID_ITextSprite && m_isText) return Answer<ITextSprite>(result);
    return CBaseObject::QueryInterface(id, result);
  }
  void Render() override {}
  void ApplyModifiers() override {}
  CRect GetBoundingRect() override {
    if (m_width <= 0.0f || m_height <= 0.0f) return {};
    const TPoint<float>& p = m_transform.position;
    return CRect{static_cast<int32_t>(p.x), static_cast<int32_t>(p.y),
                 static_cast<int32_t>(p.x + m_width), static_cast<int32_t>(p.y + m_height)};
  }

  const std::u16string& GetText() const override { return m_text; }
  void SetText(const std::u16string& text) override { m_text = text; }
  void SetTextW(const char16_t* text) override { m_text = text ? text : u""; }
  void SetNumber(int number) override {
    const std::string digits = std::to_string(number);
    m_text.assign(digits.begin(), digits.end());
  }
  DWORD GetColor() override { return 0xFFFFFFFF; }
  void SetColor(DWORD) override {}
  THolder<ITextDescrition> GetTextDescription() const override { return m_description; }
  THolder<IFont> GetFont() const override { return m_font; }

 private:
  float m_width, m_height;
  bool m_isText;
  THolder<IFont> m_font;
  THolder<ITextDescrition> m_description;
  std::u16string m_text;
};

class BoxData : public animtest::FakeDrawableData {
 public:
  BoxData(std::string name, float width, float height)
      : FakeDrawableData(std::move(name)), width(width), height(height) {}
  THolder<IObjectAnimation> CreateObject() override {
    THolder<BoxDrawable> object(new BoxDrawable(width, height, text, font, align));
    object->Init(THolder<IObjectData>(this));
    return THolder<IObjectAnimation>(object.Get());
  }
  float width, height;
  bool text = false;
  THolder<IFont> font;
  int align = 0;
};

// Animation data built in code, registered under module "test".
class LayoutBuilder {
 public:
  // A new animation with every part of PartNames.
  THolder<animtest::FakeAnimationData> Animation(const std::string& name) {
    THolder<animtest::FakeAnimationData> data(new animtest::FakeAnimationData(name));
    const auto& names = PartNames();
    for (size_t i = 0; i < names.size(); ++i) {
      const float start = PartStart(i);
      data->AddPart(names[i], start, start + (i == 0 ? 1000.0f : 50.0f), 1);
    }
    m_source.Add("test", THolder<IAnimationData>(data.Get()));
    return data;
  }
  // A drawable at (x, y) of the given size, optionally hosting `hosted`.
  THolder<BoxData> Box(animtest::FakeAnimationData& in, const std::string& name, float x, float y,
                       float width = 0.0f, float height = 0.0f, const std::string& hosted = "") {
    THolder<BoxData> box(new BoxData(name, width, height));
    animtest::AddKey(box->offset, TPoint<float>(x, y), 0.0f);
    if (!hosted.empty()) box->AddChild("test", hosted);
    in.AddObject(THolder<IObjectData>(box.Get()));
    return box;
  }
  // The same box moving linearly from (x0, y0) at time 0 to (x1, y1) at the
  // end of "all".
  THolder<BoxData> MovingBox(animtest::FakeAnimationData& in, const std::string& name,
                             TPoint<float> from, TPoint<float> to, float width, float height,
                             const std::string& hosted) {
    THolder<BoxData> box(new BoxData(name, width, height));
    animtest::AddKey(box->offset, from, 999.0f, KK_Linear);
    animtest::AddKey(box->offset, to, 1.0f);
    if (!hosted.empty()) box->AddChild("test", hosted);
    in.AddObject(THolder<IObjectData>(box.Get()));
    return box;
  }
  void Text(animtest::FakeAnimationData& in, const std::string& name, THolder<IFont> font,
            int align = 0) {
    THolder<BoxData> box(new BoxData(name, 0.0f, 0.0f));
    box->text = true;
    box->font = std::move(font);
    box->align = align;
    in.AddObject(THolder<IObjectData>(box.Get()));
  }
  // A button visual of the given size with a caption sprite, hosted by
  // "_item_" + name at (x, y) of `layout`.
  THolder<animtest::FakeAnimationData> Button(animtest::FakeAnimationData& layout,
                                              const std::string& name, float x, float y,
                                              float width, float height) {
    THolder<animtest::FakeAnimationData> visual = Animation(name + "_visual");
    Box(*visual, "_face", 0.0f, 0.0f, width, height);
    Text(*visual, "_text", THolder<IFont>());
    Box(layout, "_item_" + name, x, y, 0.0f, 0.0f, name + "_visual");
    return visual;
  }

 private:
  animtest::FakeDataSource m_source;
};

// A screen that makes its controls as the framework's screens do: Init,
// Reset, the kind's set-up, then the control vector.
class TestScreen : public testsupport::NullScreen {
 public:
  explicit TestScreen(IAnimationPtr layout) : m_layout(std::move(layout)) {}
  ~TestScreen() override = default;

  std::vector<CControlHolder> controls;

  // The idle walk: by index over the controls present when it began.
  void UpdateControls(float dt) {
    const size_t count = controls.size();
    for (size_t i = 0; i < count; ++i) {
      const CControlHolder control = controls[i];
      control->Update(dt);
    }
  }
  void UpdateHitRects() {
    const size_t count = controls.size();
    for (size_t i = 0; i < count; ++i) controls[i]->UpdateHitRect();
  }
  void DestroyControls() {
    const size_t count = controls.size();
    for (size_t i = 0; i < count; ++i) controls[i]->Destroy();
  }

  CControlHolder CreateListBox(const std::string& name, bool withSlider) override;
  CControlHolder CreateEdit(const std::string& name, int maxLength) override;
  CControlHolder CreateSlider(const std::string& name, int value, int minimum, int maximum,
                              bool horizontal) override;
  CControlHolder CreateRadioGroup(const std::string& name, int selected) override;
  CControlHolder CreateCheckBox(const std::string& name, bool checked) override;
  CControlHolder CreateButton(const std::string& name) override;
  CControlHolder GetControl(const std::string& name) override {
    for (const auto& control : controls) {
      if (control->GetName() == name) return control;
    }
    return {};
  }
  int GetControlCount() override { return static_cast<int>(controls.size()); }
  CAnimationPtr GetAnimation() override { return m_layout; }

 private:
  template <class C, class SetUp>
  CControlHolder Make(const std::string& name, SetUp setUp) {
    const THolder<C> control(new C());
    const CScreenHolder self(this);
    control->Init(name, self);
    control->Reset(CControlHolder(control.Get()), self);
    setUp(*control);
    controls.push_back(CControlHolder(control.Get()));
    return CControlHolder(control.Get());
  }

  IAnimationPtr m_layout;
};

// Writes every event of a control into a journal: "over", "leave",
// "down x,y mask", "up x,y mask", "click x,y mask", "reset", "visible",
// "enabled", "destroyed", each prefixed with the control's name when asked.
class EventJournal {
 public:
  std::vector<std::string> lines;
  bool withNames = false;

  void Watch(const CControlHolder& control) {
    control->GetOverEvent().Add(CreateDelegate(this, &EventJournal::Over));
    control->GetLeaveEvent().Add(CreateDelegate(this, &EventJournal::Leave));
    control->GetDownEvent().Add(CreateDelegate(this, &EventJournal::Down));
    control->GetUpEvent().Add(CreateDelegate(this, &EventJournal::Up));
    control->GetClickEvent().Add(CreateDelegate(this, &EventJournal::Click));
    control->GetResetEvent().Add(CreateDelegate(this, &EventJournal::Reset));
    control->GetVisibleChangedEvent().Add(CreateDelegate(this, &EventJournal::Visible));
    control->GetEnabledChangedEvent().Add(CreateDelegate(this, &EventJournal::Enabled));
    control->GetDestroyedEvent().Add(CreateDelegate(this, &EventJournal::Destroyed));
  }
  // Adds a named line for any control event of the one-holder form.
  auto Named(const std::string& what) {
    m_named.push_back(std::make_unique<NamedSink>(NamedSink{this, what}));
    return CreateDelegate(m_named.back().get(), &NamedSink::Call);
  }
  void Add(const CControlHolder& control, const std::string& what) {
    lines.push_back(withNames ? control->GetName() + " " + what : what);
  }

 private:
  struct NamedSink {
    EventJournal* journal;
    std::string what;
    void Call(CControlHolder control) { journal->Add(control, what); }
  };
  static std::string At(const TPoint<int>& p, int mask) {
    return std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(mask);
  }
  void Over(CControlHolder c) { Add(c, "over"); }
  void Leave(CControlHolder c) { Add(c, "leave"); }
  void Down(CControlHolder c, const TPoint<int>& p, int m) { Add(c, "down " + At(p, m)); }
  void Up(CControlHolder c, const TPoint<int>& p, int m) { Add(c, "up " + At(p, m)); }
  void Click(CControlHolder c, const TPoint<int>& p, int m) { Add(c, "click " + At(p, m)); }
  void Reset(CControlHolder c, CScreenHolder) { Add(c, "reset"); }
  void Visible(CControlHolder c) { Add(c, "visible"); }
  void Enabled(CControlHolder c) { Add(c, "enabled"); }
  void Destroyed(CControlHolder c) { Add(c, "destroyed"); }

  std::vector<std::unique_ptr<NamedSink>> m_named;
};

// One headless engine per test. Frames run from 1; before each frame's
// controls update the pointer moves to the position given for that frame
// (it stays put otherwise), and scripted buttons and keys arrive with it.
class ControlRun {
 public:
  ControlRun() : m_engine(testsupport::HeadlessOptions{}) { CMouse::GetInstance()->Set(0, 0); }

  bool ok() const { return m_engine.ok(); }
  // "3 button down 1\n5 keydown 0x25\n"
  bool Script(const std::string& lines) { return m_engine.addScript(lines); }

  // Runs up to engine frame `last`; frame numbers are the engine's, as in
  // the script, and go on counting over several runs.
  void Run(TestScreen& screen, long last, const std::map<long, TPoint<int>>& pointer,
           const std::function<void(long)>& after = {}) {
    m_engine.start([&](long frame) {
      const auto at = pointer.find(frame);
      if (at != pointer.end()) {
        CMouse::GetInstance()->Set(static_cast<float>(at->second.x),
                                   static_cast<float>(at->second.y));
      }
      screen.UpdateControls(15.625f);
      if (const IAnimationPtr layout = screen.GetAnimation()) layout->Update(15.625f);
      if (after) after(frame);
      return frame >= last;
    });
  }

 private:
  testsupport::HeadlessEngine m_engine;
};

// Adds a text-table entry (keys repeat only with their first text).
inline void AddText(const std::string& key, const std::u16string& text) {
  std::u16string units = u"\xFEFF";
  units.append(key.begin(), key.end());
  units += u"\n########" + text + u"\n";
  std::vector<unsigned char> bytes;
  for (const char16_t unit : units) {
    bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
    bytes.push_back(static_cast<unsigned char>(unit >> 8));
  }
  GetTextTable().LoadFromMemory(bytes.data(), bytes.size());
}

// Downcasts a control holder.
template <class C>
THolder<C> As(const CControlHolder& control) {
  return THolder<C>(dynamic_cast<C*>(control.Get()));
}

inline CControlHolder TestScreen::CreateButton(const std::string& name) {
  return Make<CButtonControl>(name, [](CButtonControl&) {});
}
inline CControlHolder TestScreen::CreateCheckBox(const std::string& name, bool checked) {
  return Make<CCheckBoxControl>(name, [&](CCheckBoxControl& c) { c.SetChecked(checked); });
}
inline CControlHolder TestScreen::CreateRadioGroup(const std::string& name, int selected) {
  return Make<CRadioGroupControl>(name,
                                  [&](CRadioGroupControl& c) { c.SetSelectedIndex(selected); });
}
inline CControlHolder TestScreen::CreateEdit(const std::string& name, int maxLength) {
  return Make<CEditControl>(name, [&](CEditControl& c) { c.m_maxLength = maxLength; });
}
inline CControlHolder TestScreen::CreateSlider(const std::string& name, int value, int minimum,
                                               int maximum, bool horizontal) {
  return Make<CSliderControl>(name, [&](CSliderControl& c) {
    c.SetRange(minimum, maximum);
    c.m_horizontal = horizontal;
    c.SetValue(value, false);
  });
}
inline CControlHolder TestScreen::CreateListBox(const std::string& name, bool withSlider) {
  return Make<CListBoxControl>(
      name, [&](CListBoxControl& c) { c.SetScrollEnabled(withSlider, CScreenHolder(this)); });
}

// The tests of controls bound to a layout: a test's SetUp calls this SetUp,
// adds its items to `layoutData`, then opens the screen over the layout.
class LayoutControlTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.ok());
    layoutData = builder.Animation("layout");
  }
  void OpenScreen() {
    layout = IAnimationPtr(layoutData->CreateAnimation());
    layout->Refresh();
    screen = THolder<TestScreen>(new TestScreen(layout));
  }
  void TearDown() override {
    if (screen) screen->DestroyControls();
    if (layout) layout->Discard();
  }

  ControlRun run;
  LayoutBuilder builder;
  THolder<animtest::FakeAnimationData> layoutData;
  IAnimationPtr layout;
  THolder<TestScreen> screen;
  EventJournal journal;
};

}  // namespace controltest
