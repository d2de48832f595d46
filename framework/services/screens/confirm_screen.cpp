/*
 * Asks a yes/no question and ends with the answer as its exit command. The base Init builds the
 * layout and calls OnInitialized, which binds the two buttons and keys; the phrases follow,
 * because they are written into that layout. Clicks and hovers reach both the base class's item
 * handlers and the sound handlers here.
 */
#include "framework/services/screens/confirm_screen.h"

#include <cstdio>

#include "framework/core/animation/animation.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/controls/base_control.h"
#include "framework/services/keyset.h"
#include "framework/services/resources/text_table.h"

namespace ZQ::HGENS {

void PlayMenuSound(const char* name) {
  CGameSound::GetInstance()->Play(name, 1, 0.0f, 0.0f, 0.0f, -1);
}

THolder<IScreen> CConfirmMenuScreen::Create() { return THolder<IScreen>(new CConfirmMenuScreen()); }

void CConfirmMenuScreen::Init(const std::string& layout, THolder<IScene> scene,
                              const char* parameter) {
  CScreenAbstract::Init(layout, scene, parameter);
  FillPhrases(parameter);
}

void CConfirmMenuScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  for (const auto& [item, key] : {std::pair{"yes", GK_ENTER}, std::pair{"no", GK_ESCAPE}}) {
    // The item's name doubles as its command, so the exit command is the "yes" that
    // OnConfirmClosed looks for, or "no". This call also creates the button, so it must come
    // before GetControl.
    AddMenuItem(item, item, false, KC_FLOW_EXIT);
    AddKeyCommand(key, item, 0, KC_FLOW_EXIT);
    if (const CControlHolder button = GetControl(item)) {
      AddDelegate(button->GetClickEvent(),
                  CreateDelegate(this, &CConfirmMenuScreen::OnButtonClick));
      AddDelegate(button->GetOverEvent(), CreateDelegate(this, &CConfirmMenuScreen::OnButtonOver));
    }
  }
}

// The answer is published because the asking menu reads the exit command, not the pending one.
bool CConfirmMenuScreen::UpdateIdle(const float& dt) { return UpdateIdleOrAnswer(dt, "yes", true); }

void CConfirmMenuScreen::FillPhrases(const char* phraseKey) {
  if (!m_layout) return;
  const std::string key = phraseKey ? phraseKey : "";
  for (int n = 1; n <= 3; ++n) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "_%02d", n);
    const std::string element = "_phrase_" + std::to_string(n);
    // Key "confirm_quit" with n = 2 looks up "confirm_quit_02" for "_phrase_2".
    const std::u16string text = GetTextTable().GetText(key + suffix);
    if (!text.empty()) {
      m_layout->SetObjectText(element, text);
      m_layout->SetObjectVisible(element.c_str(), true);
    } else {
      m_layout->SetObjectVisible(element.c_str(), false);
    }
  }
}

void CConfirmMenuScreen::OnButtonOver(CControlHolder) { PlayMenuSound("mouse_over"); }

void CConfirmMenuScreen::OnButtonClick(CControlHolder, const TPoint<int>&, int) {
  PlayMenuSound("click_menu");
}

}  // namespace ZQ::HGENS
