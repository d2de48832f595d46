// The screen interface that the game manager and the application see.
// Screens are always held through THolder<IScreen>; the framework's screen
// base implements every operation, in this order.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/delegates.h"
#include "framework/core/object_model.h"

namespace ZQ {

class IAnimation;
class IScene;
class IScreen;

namespace HGENS {
class CBaseControl;
}

using CScreenHolder = THolder<IScreen>;
using CScreenDelegate = IDelegate1<void, THolder<IScreen>>;
// The six events of a screen, fired with the screen itself.
using CScreenEvent = TEvent1<THolder<IScreen>>;
using CControlHolder = THolder<HGENS::CBaseControl>;
using CAnimationPtr = TSmartIPtr<IAnimation, IID_IAnimation>;

class IScreen : public CRefCount {
 public:
  // Controls on the screen, bound by name to the layout animation.
  virtual CControlHolder CreateListBox(const std::string& name, bool withSlider) = 0;
  virtual CControlHolder CreateEdit(const std::string& name, int maxLength) = 0;
  virtual CControlHolder CreateSlider(const std::string& name, int value, int minimum, int maximum,
                                      bool horizontal) = 0;
  virtual CControlHolder CreateRadioGroup(const std::string& name, int selected) = 0;
  virtual CControlHolder CreateCheckBox(const std::string& name, bool checked) = 0;
  virtual CControlHolder CreateButton(const std::string& name) = 0;
  virtual CControlHolder GetControl(const std::string& name) = 0;
  virtual int GetControlCount() = 0;

  virtual THolder<IScene> GetScene() = 0;
  virtual void ExitWithCommand(const std::string& command, int flags) = 0;
  virtual void AddMenuItem(const std::string& name, const std::string& command, bool confirm,
                           int flags) = 0;
  virtual void AddKeyCommand(int key, const std::string& command, uint8_t kind, unsigned flags) = 0;
  // `scene` may be empty: the screen then makes its own.
  virtual void Init(const std::string& layout, THolder<IScene> scene, const char* parameter) = 0;
  virtual void Render() = 0;
  virtual CAnimationPtr GetAnimation() = 0;
  virtual const std::string& GetExitCommand() = 0;
  virtual const std::string& GetName() = 0;
  virtual void SetName(const std::string& name) = 0;

  virtual CScreenEvent& GetActivatedEvent() = 0;
  virtual CScreenEvent& GetClosedEvent() = 0;
  virtual CScreenEvent& GetInitializedEvent() = 0;
  virtual CScreenEvent& GetDestroyedEvent() = 0;
  virtual CScreenEvent& GetAuxEvent1() = 0;
  virtual CScreenEvent& GetAuxEvent2() = 0;

  // dt in ms; false: the screen has finished.
  virtual bool Update(const float& dt) = 0;
  virtual void Activate() = 0;
  virtual void Close() = 0;
  virtual void Destroy() = 0;
  virtual void RaiseAuxEvent1() = 0;
  virtual void RaiseAuxEvent2() = 0;
  virtual bool IsSceneShared() = 0;
  virtual void SetSceneShared(bool shared) = 0;

  virtual void OnActivated() = 0;
  virtual void OnClosed() = 0;
  virtual void OnInitialized() = 0;
  virtual void OnDestroyed() = 0;
  virtual void OnAuxEvent1() = 0;
  virtual void OnAuxEvent2() = 0;

  virtual void RemoveKeyCommand(int key) = 0;

  // The three phases.
  virtual void StartShow() = 0;
  virtual bool UpdateShow(const float& dt) = 0;
  virtual void StartIdle() = 0;
  virtual bool UpdateIdle(const float& dt) = 0;
  virtual void StartHide() = 0;
  virtual bool UpdateHide(const float& dt) = 0;

  // Called when the screen issues a command.
  virtual void OnCommand(const std::string& command) = 0;
};

}  // namespace ZQ
