// A screen that shows nothing and runs until it is asked to exit; it keeps
// the start-up road running until the game's own screens exist.
#pragma once

#include <string>

#include "framework/services/screens/screen.h"

// Answers the whole screen interface with the least behaviour that lets a game manager run it:
// names, flags and events are stored and handed back, while menu items, key commands and the show,
// idle and hide phases are accepted and dropped. Leaving takes two steps, since a command is first
// recorded and the screen then ends from Update, after which the command can be read from outside.
// Calls such as Activate and Close forward to their On counterparts. The six events are members,
// so references to them are good for as long as the screen lives.
class CStandInScreen : public ZQ::IScreen {
 public:
  // Registration and creation must agree on this text, so the application takes it from here for
  // both.
  static constexpr const char* kName = "standin_screen";

  // Static and without parameters, so that its address can be registered as the factory for kName.
  static ZQ::THolder<ZQ::IScreen> Create();

  ZQ::CControlHolder CreateListBox(const std::string& name, bool withSlider) override;
  ZQ::CControlHolder CreateEdit(const std::string& name, int maxLength) override;
  ZQ::CControlHolder CreateSlider(const std::string& name, int value, int minimum, int maximum,
                                  bool horizontal) override;
  ZQ::CControlHolder CreateRadioGroup(const std::string& name, int selected) override;
  ZQ::CControlHolder CreateCheckBox(const std::string& name, bool checked) override;
  ZQ::CControlHolder CreateButton(const std::string& name) override;
  ZQ::CControlHolder GetControl(const std::string& name) override;
  // Stays 0 whatever the Create calls were given, so a loop over the controls makes no pass.
  int GetControlCount() override { return 0; }

  ZQ::THolder<ZQ::IScene> GetScene() override;
  // Any command ends the screen at its next update; the last one given is
  // its exit command.
  void ExitWithCommand(const std::string& command, int flags) override;
  void AddMenuItem(const std::string& name, const std::string& command, bool confirm,
                   int flags) override {}
  void AddKeyCommand(int key, const std::string& command, uint8_t kind, unsigned flags) override {}
  void Init(const std::string& layout, ZQ::THolder<ZQ::IScene> scene,
            const char* parameter) override;
  // A moving test pattern, so a person sees the engine draw.
  void Render() override;
  ZQ::CAnimationPtr GetAnimation() override;
  // A reference to the member: a later command changes the text and it goes with the screen, so
  // copy it to keep it longer.
  const std::string& GetExitCommand() override { return m_exitCommand; }
  const std::string& GetName() override { return m_name; }
  void SetName(const std::string& name) override { m_name = name; }

  // This getter and the five below hand out the member itself, not a copy, so a delegate added
  // through one lands on this screen's own event.
  ZQ::CScreenEvent& GetActivatedEvent() override { return m_activated; }
  ZQ::CScreenEvent& GetClosedEvent() override { return m_closed; }
  ZQ::CScreenEvent& GetInitializedEvent() override { return m_initialized; }
  ZQ::CScreenEvent& GetDestroyedEvent() override { return m_destroyed; }
  ZQ::CScreenEvent& GetAuxEvent1() override { return m_aux1; }
  ZQ::CScreenEvent& GetAuxEvent2() override { return m_aux2; }

  bool Update(const float& dt) override;
  void Activate() override { OnActivated(); }
  void Close() override { OnClosed(); }
  void Destroy() override { OnDestroyed(); }
  void RaiseAuxEvent1() override { OnAuxEvent1(); }
  void RaiseAuxEvent2() override { OnAuxEvent2(); }
  bool IsSceneShared() override { return m_sceneShared; }
  void SetSceneShared(bool shared) override { m_sceneShared = shared; }

  void OnActivated() override;
  void OnClosed() override;
  void OnInitialized() override;
  void OnDestroyed() override;
  void OnAuxEvent1() override;
  void OnAuxEvent2() override;

  void RemoveKeyCommand(int key) override {}
  void StartShow() override {}
  // True from the first call, with no timer behind it; UpdateIdle and UpdateHide answer alike.
  bool UpdateShow(const float& dt) override { return true; }
  void StartIdle() override {}
  bool UpdateIdle(const float& dt) override { return true; }
  void StartHide() override {}
  bool UpdateHide(const float& dt) override { return true; }
  void OnCommand(const std::string& command) override {}

  // The frame time summed over its updates, in ms.
  float GetUpdatedMs() const { return m_updatedMs; }
  int GetUpdateCount() const { return m_updates; }

 private:
  void Fire(ZQ::CScreenEvent& event);

  std::string m_name;
  std::string m_exitCommand;
  // Separate from m_exitCommand, whose text alone could not tell an empty command from none at
  // all.
  bool m_exitRequested = false;
  bool m_sceneShared = false;
  float m_updatedMs = 0.0f;
  int m_updates = 0;
  ZQ::CScreenEvent m_activated, m_closed, m_initialized, m_destroyed, m_aux1, m_aux2;
};
