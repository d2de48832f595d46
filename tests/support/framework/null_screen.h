// A screen that does nothing: every operation is empty, gives an empty holder,
// zero, or true where true keeps a screen running. Test screens derive from
// it and override only what the code under test must see.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/scene.h"
#include "framework/services/screens/screen.h"

namespace testsupport {

// The operations are independent stubs: none calls another or raises an event, so a derived screen
// has to connect whatever a test relies on. The only state is the empty text and the events, which
// the getters hand out by reference.
class NullScreen : public ZQ::IScreen {
 public:
  // The create calls add nothing, so GetControlCount stays 0 and GetControl finds nothing
  // afterwards. Code that uses the returned control needs an override.
  ZQ::CControlHolder CreateListBox(const std::string&, bool) override { return {}; }
  ZQ::CControlHolder CreateEdit(const std::string&, int) override { return {}; }
  ZQ::CControlHolder CreateSlider(const std::string&, int, int, int, bool) override { return {}; }
  ZQ::CControlHolder CreateRadioGroup(const std::string&, int) override { return {}; }
  ZQ::CControlHolder CreateCheckBox(const std::string&, bool) override { return {}; }
  ZQ::CControlHolder CreateButton(const std::string&) override { return {}; }
  ZQ::CControlHolder GetControl(const std::string&) override { return {}; }
  int GetControlCount() override { return 0; }

  ZQ::THolder<ZQ::IScene> GetScene() override { return {}; }
  void ExitWithCommand(const std::string&, int) override {}
  void AddMenuItem(const std::string&, const std::string&, bool, int) override {}
  void AddKeyCommand(int, const std::string&, uint8_t, unsigned) override {}

  void Init(const std::string&, ZQ::THolder<ZQ::IScene>, const char*) override {}
  void Render() override {}
  ZQ::CAnimationPtr GetAnimation() override { return {}; }
  // Shares its text with GetName. SetName drops its argument, so a test that tells screens apart
  // by name must override GetName.
  const std::string& GetExitCommand() override { return m_noText; }
  const std::string& GetName() override { return m_noText; }
  void SetName(const std::string&) override {}

  // Each getter has its own slot in m_events, so a handler added to one event is not attached to
  // another.
  ZQ::CScreenEvent& GetActivatedEvent() override { return m_events[0]; }
  ZQ::CScreenEvent& GetClosedEvent() override { return m_events[1]; }
  ZQ::CScreenEvent& GetInitializedEvent() override { return m_events[2]; }
  ZQ::CScreenEvent& GetDestroyedEvent() override { return m_events[3]; }
  ZQ::CScreenEvent& GetAuxEvent1() override { return m_events[4]; }
  ZQ::CScreenEvent& GetAuxEvent2() override { return m_events[5]; }

  bool Update(const float&) override { return true; }
  // Neither raises the activated event nor calls OnActivated; the same goes for Close and Destroy
  // with theirs. A test that waits for such an event must raise it itself.
  void Activate() override {}
  void Close() override {}
  void Destroy() override {}
  // Leaves the event from GetAuxEvent1 untouched, so its handlers are not called.
  void RaiseAuxEvent1() override {}
  void RaiseAuxEvent2() override {}
  bool IsSceneShared() override { return false; }
  // The flag is not stored: IsSceneShared still gives false after SetSceneShared(true).
  void SetSceneShared(bool) override {}

  void OnActivated() override {}
  void OnClosed() override {}
  void OnInitialized() override {}
  void OnDestroyed() override {}
  void OnAuxEvent1() override {}
  void OnAuxEvent2() override {}

  void RemoveKeyCommand(int) override {}

  void StartShow() override {}
  // Gives true however much time passes, as UpdateIdle and UpdateHide do, so no phase ends by
  // itself; a test that needs an end overrides the one concerned.
  bool UpdateShow(const float&) override { return true; }
  void StartIdle() override {}
  bool UpdateIdle(const float&) override { return true; }
  void StartHide() override {}
  bool UpdateHide(const float&) override { return true; }

  void OnCommand(const std::string&) override {}

 private:
  // A member rather than a local, because the getters return references that must stay valid after
  // the call.
  const std::string m_noText;
  // The getters use indexes 0 to 5, so another event needs a larger array as well as its own
  // index.
  ZQ::CScreenEvent m_events[6];
};

}  // namespace testsupport
