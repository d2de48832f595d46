// The framework's screen base: a layout animation in a scene, played through
// a show, an idle and a hide phase ("_show", "_idle", "_hide") to an exit
// command; the idle phase runs the screen's controls and key commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/services/screens/screen.h"

namespace ZQ::HGENS {

// A game key bound to a command for some phases of a screen.
struct SKeyCommand {
  // 0: issue the command; anything else: ask for confirmation first.
  uint8_t kind = 0;
  unsigned flags = 0;
  int key = 0;
  std::string command;
};

// Bits of a key command's flags (and, for 0x10 and 0x20, of every exit).
enum EKeyCommandFlags : unsigned {
  KC_SHOW = 0x01,
  KC_IDLE = 0x02,
  KC_HIDE = 0x04,
  KC_DEFER = 0x08,       // a show-phase press waits for the idle phase
  KC_SHOW_AGAIN = 0x10,  // replay the show phase on reactivation
  KC_PLAY_HIDE = 0x20,   // end through the hide phase
  // The flow's ordinary exit: an idle-phase command that ends through the
  // hide phase and replays the show when the screen comes back.
  KC_FLOW_EXIT = KC_IDLE | KC_SHOW_AGAIN | KC_PLAY_HIDE,
};
static_assert(KC_FLOW_EXIT == 0x32);

class CScreenAbstract : public IScreen {
 public:
  // The screen name of the framework's yes/no dialog and its layout.
  static constexpr const char* kConfirmScreenName = "confirm_screen";
  static constexpr const char* kConfirmLayout = "main_menu.confirm_screen";

  CScreenAbstract();
  ~CScreenAbstract() override;
  CScreenAbstract(const CScreenAbstract&) = delete;
  CScreenAbstract& operator=(const CScreenAbstract&) = delete;

  CControlHolder CreateListBox(const std::string& name, bool withSlider) override;
  CControlHolder CreateEdit(const std::string& name, int maxLength) override;
  CControlHolder CreateSlider(const std::string& name, int value, int minimum, int maximum,
                              bool horizontal) override;
  CControlHolder CreateRadioGroup(const std::string& name, int selected) override;
  CControlHolder CreateCheckBox(const std::string& name, bool checked) override;
  CControlHolder CreateButton(const std::string& name) override;
  // The oldest control of exactly that name; empty when there is none.
  CControlHolder GetControl(const std::string& name) override;
  int GetControlCount() override;

  THolder<IScene> GetScene() override { return m_scene; }
  void ExitWithCommand(const std::string& command, int flags) override {}
  void AddMenuItem(const std::string& name, const std::string& command, bool confirm,
                   int flags) override {}
  // A key outside the key set's table (0 to 254) is refused.
  void AddKeyCommand(int key, const std::string& command, uint8_t kind, unsigned flags) override;
  void Init(const std::string& layout, THolder<IScene> scene, const char* parameter) override;
  void Render() override;
  CAnimationPtr GetAnimation() override { return m_layout; }
  const std::string& GetExitCommand() override { return m_exitCommand; }
  const std::string& GetName() override { return m_name; }
  void SetName(const std::string& name) override { m_name = name; }

  CScreenEvent& GetActivatedEvent() override { return m_activatedEvent; }
  CScreenEvent& GetClosedEvent() override { return m_closedEvent; }
  CScreenEvent& GetInitializedEvent() override { return m_initializedEvent; }
  CScreenEvent& GetDestroyedEvent() override { return m_destroyedEvent; }
  CScreenEvent& GetAuxEvent1() override { return m_auxEvent1; }
  CScreenEvent& GetAuxEvent2() override { return m_auxEvent2; }

  bool Update(const float& dt) override;
  void Activate() override;
  void Close() override { OnClosed(); }
  void Destroy() override;
  void RaiseAuxEvent1() override { OnAuxEvent1(); }
  void RaiseAuxEvent2() override;
  bool IsSceneShared() override { return m_sceneShared; }
  void SetSceneShared(bool shared) override { m_sceneShared = shared; }

  void OnActivated() override;
  void OnClosed() override;
  void OnInitialized() override;
  void OnDestroyed() override;
  void OnAuxEvent1() override;
  void OnAuxEvent2() override;

  // Removes every record of that key.
  void RemoveKeyCommand(int key) override;

  void StartShow() override;
  bool UpdateShow(const float& dt) override;
  void StartIdle() override;
  bool UpdateIdle(const float& dt) override;
  void StartHide() override;
  bool UpdateHide(const float& dt) override;

  void OnCommand(const std::string& command) override {}

  // Tests the key commands of one phase (KC_SHOW, KC_IDLE or KC_HIDE); true
  // when one issued its command.
  bool CheckKeyCommands(unsigned phase);
  // The answer of a confirmation opened by a key command.
  void OnConfirmClosed(THolder<IScreen> confirmation);

  // Read by the screens of the game and by tests.
  const std::string& GetPendingCommand() const { return m_pendingCommand; }
  const std::vector<SKeyCommand>& GetKeyCommands() const { return m_keyCommands; }
  bool GetShowAgain() const { return m_showAgain; }
  bool GetHideFlag() const { return m_hideFlag; }
  int GetDeferredKey() const { return m_deferredKey; }

 protected:
  using PhaseHook = bool (CScreenAbstract::*)(const float& dt);

  // Opens the framework's confirmation over this screen with `parameter`;
  // `onClosed` is subscribed to its closed event. False when the dialog is
  // not the top screen afterwards (not registered, say): nothing was
  // subscribed then.
  bool OpenConfirmation(const std::string& parameter, THolder<CScreenDelegate> onClosed);

  // Controls made by a create operation join the vector through here.
  CControlHolder AddControl(const CControlHolder& control);

  std::string m_name;
  std::string m_pendingCommand;
  CAnimationPtr m_layout;
  THolder<IScene> m_scene;
  CScreenEvent m_activatedEvent;
  CScreenEvent m_closedEvent;
  CScreenEvent m_initializedEvent;
  CScreenEvent m_destroyedEvent;
  CScreenEvent m_auxEvent1;
  CScreenEvent m_auxEvent2;
  std::vector<SKeyCommand> m_keyCommands;
  PhaseHook m_phase;
  bool m_showAgain = true;
  std::vector<CControlHolder> m_controls;
  std::string m_exitCommand;
  int m_deferredKey = -1;
  bool m_hideFlag = true;
  bool m_sceneShared = false;
  int m_confirmIndex = -1;
  bool m_keyConfirmed = false;
  // A confirmed command is published even when its record asks to replay
  // the show phase: the flag takes that bit only once the command ends the
  // idle phase, so the activation right after the answer keeps it.
  bool m_confirmedShowAgain = false;

 private:
  // The walks over the controls present when each walk begins; controls
  // created meanwhile wait for the next walk.
  void UpdateControls(const float& dt);
  void UpdateControlHitRects();
  void DestroyControls();
};

// Logs through the engine with the data passed as "%s" arguments.
void LogScreenLine(const char* format, const std::string& first, const std::string& second = {});

}  // namespace ZQ::HGENS
