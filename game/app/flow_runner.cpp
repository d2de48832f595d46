// The flow members of the game's application: which steps a screen's
// command fires, what their actions change, and what a finished screen
// leads to.
#include <string>

#include "framework/core/log.h"
#include "framework/core/smooth_show.h"
#include "framework/services/game_manager.h"
#include "framework/services/screens/screen_abstract.h"
#include "game/app/application.h"
#include "game/core/data/game_data.h"
#include "game/core/flow/conditions.h"
#include "game/core/flow/expression.h"
#include "game/core/flow/music_playlist.h"
#include "game/core/profiles.h"

namespace {

// Wildcards: events are matched by "none", screens by "None".
constexpr const char* kAnyEvent = "none";
constexpr const char* kAnyScreen = "None";
constexpr const char* kNoTarget = "None";
constexpr float kCrossFadeMs = 1000.0f;
constexpr float kMusicFadeMs = 2000.0f;

bool Matches(const std::string& filter, const char* wildcard, const std::string& value) {
  return filter == wildcard || filter == value;
}

// Framework screens such as "confirm_screen" are never the previous screen.
bool CanBePreviousScreen(const std::string& name) { return name.find('_') == std::string::npos; }

const CGameFlowStep* StepAt(std::size_t index) {
  const std::vector<CGameFlowStep>& steps = GetGameData().GetSteps();
  return index < steps.size() ? &steps[index] : nullptr;
}

}  // namespace

const CGameFlowStep* CApplication::GetCurrentStep() const {
  return m_currentStep ? StepAt(*m_currentStep) : nullptr;
}

void CApplication::OnScreenCommand(ZQ::THolder<ZQ::IScreen> screen) { RunFlow("", screen); }

void CApplication::RunFlow(const std::string& event, ZQ::THolder<ZQ::IScreen> screen) {
  // Copies: nested runs change the screen's exit command.
  const std::string screenName = screen ? screen->GetName() : std::string();
  const std::string command =
      !event.empty() ? event : (screen ? screen->GetExitCommand() : std::string());
  if (m_flowDepth >= kMaxFlowNesting) {
    ZQ::HGENS::Log("Flow nested too deep: event \"%s\" of screen \"%s\" fires no step",
                   command.c_str(), screenName.c_str());
    return;
  }
  ++m_flowDepth;
  // By index: a nested run may not keep a reference either.
  for (std::size_t i = 0; i < GetGameData().GetSteps().size(); ++i) {
    const CGameFlowStep& step = GetGameData().GetSteps()[i];
    if (!step.enabled || !Matches(step.screenFilter, kAnyScreen, screenName) ||
        !Matches(step.previousScreenFilter, kAnyScreen, m_previousScreen) ||
        !Matches(step.eventFilter, kAnyEvent, command)) {
      continue;
    }
    // Evaluated now: a step sees the variables as the steps before it left them.
    if (FlowConditionsHold(GetCurrentPlayer(), step.conditions)) ApplyFlowStep(screen, i);
  }
  --m_flowDepth;
}

void CApplication::ApplyFlowStep(const ZQ::THolder<ZQ::IScreen>& screen, std::size_t stepIndex) {
  const CGameFlowStep* step = StepAt(stepIndex);
  if (!step) return;
  for (const CGameFlowItem& item : step->actions) {
    CPlayerRecord& player = GetCurrentPlayer();
    if (!item.expression.children.empty()) {
      // Only the assignments inside count.
      EvaluateCondition(player, item);
    } else if (item.variableKind == 1) {
      float& variable = player.GetNumVar(item.variableId);
      variable = item.op == FO_ADD ? variable + item.numberValue : item.numberValue;
    } else {
      if (screen && item.variableId == PSV_SCREEN_COMMAND) {
        // Runs the flow again, nested, before the next action.
        screen->ExitWithCommand(item.stringValue, ZQ::HGENS::KC_FLOW_EXIT);
      }
      GetCurrentPlayer().GetStrVar(item.variableId) = item.stringValue;
    }
  }
  if (step->targetScreen != kNoTarget) {
    m_currentStepScreen = screen ? screen->GetName() : std::string();
    m_currentStep = stepIndex;
  }
}

void CApplication::OnScreenFinished(ZQ::THolder<ZQ::IScreen> screen) {
  if (!m_gameManager) return;
  const std::string name = screen ? screen->GetName() : std::string();
  // Only the screen that issued the command shows the step's target.
  if (m_currentStep && screen && name != m_currentStepScreen) {
    m_currentStep.reset();
    m_currentStepScreen.clear();
  }

  if (m_currentStep) {
    const CGameFlowStep* current = StepAt(*m_currentStep);
    m_currentStep.reset();
    m_currentStepScreen.clear();
    if (CanBePreviousScreen(name)) m_previousScreen = name;
    if (current) {
      // Copies: showing a screen destroys screens and runs their handlers.
      const CGameFlowStep step = *current;
      const CFlowScreenParams& params = step.screenParams;
      // Without a screen there is no scene to open an overlay in.
      if (!params.overlay || !screen) {
        ShowScreen(screen, step.targetScreen, params.layoutName, step.fade);
      } else {
        const ZQ::THolder<ZQ::IScene> scene = screen->GetScene();
        if (screen->IsSceneShared() && params.closeCurrent) {
          if (const ZQ::THolder<ZQ::IScreen> top = m_gameManager->GetTopScreen()) {
            m_gameManager->DestroyScreen(top->GetName());
          }
        }
        m_gameManager->CreateScreenInScene(step.targetScreen, params.layoutName, scene,
                                           params.overlayArgument.c_str());
      }
    }
  } else if (screen) {
    const std::string result = screen->GetExitCommand();
    if (result == "back") {
      // The finished screen is still on top.
      if (const ZQ::THolder<ZQ::IScreen> top = m_gameManager->GetTopScreen()) {
        m_gameManager->DestroyScreen(top->GetName());
      }
    } else if (result == "force_quit") {
      m_gameManager->DestroyAllScreens();
    } else if (result == "reloadgamedata") {
      ReloadGameData();
    }
  }

  if (const ZQ::THolder<ZQ::IScreen> top = m_gameManager->GetTopScreen()) {
    GetMusicPlaylist().OnScreenChanged(top->GetName());
  } else {
    GetMusicPlaylist().FadeOut(kMusicFadeMs);
  }
}

void CApplication::ShowScreen(const ZQ::THolder<ZQ::IScreen>& old, const std::string& target,
                              const std::string& layout, bool fade) {
  if (fade && old) {
    const ZQ::THolder<ZQ::HGENS::CSmoothShow> show(new ZQ::HGENS::CSmoothShow());
    show->Start(kCrossFadeMs, old->GetScene());
    m_gameManager->SetShowEffect(ZQ::THolder<ZQ::HGENS::IGfxEffect>(show.Get()));
  }
  m_gameManager->DestroyAllScreens();
  m_gameManager->CreateScreen(target, layout, ZQ::THolder<ZQ::IScene>(), nullptr);
}
