/*
 * Fills the menu once the base screen has initialised, then answers hover and click events with
 * sounds. The two menu items carry the commands that leave the screen, while the "sound" button
 * shares their handlers but has no command.
 */
#include "game/app/standin_menu_screen.h"

#include <string>

#include "framework/services/audio/game_sound.h"
#include "framework/services/controls/base_control.h"
#include "framework/services/controls/list_box_control.h"
#include "framework/services/resources/text_table.h"

namespace {

void PlayEffect(const char* name) {
  ZQ::HGENS::CGameSound::GetInstance()->Play(name, 1, 0.0f, 0.0f, 0.0f, -1);
}

}  // namespace

ZQ::THolder<ZQ::IScreen> CStandInMenuScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CStandInMenuScreen());
}

void CStandInMenuScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  AddMenuItem("play", kNewPlayerCommand, true, ZQ::HGENS::KC_FLOW_EXIT);
  // When no flow step is current, the application's OnScreenFinished answers "force_quit" by
  // destroying all screens.
  AddMenuItem("quit", "force_quit", false, ZQ::HGENS::KC_FLOW_EXIT);
  for (const ZQ::HGENS::SMenuItem& item : m_menuItems) {
    // An item without a button is passed over and simply stays silent.
    if (item.button) {
      ZQ::AddDelegate(item.button->GetOverEvent(),
                      ZQ::CreateDelegate(this, &CStandInMenuScreen::OnItemHover));
      ZQ::AddDelegate(item.button->GetClickEvent(),
                      ZQ::CreateDelegate(this, &CStandInMenuScreen::OnSoundClick));
    }
  }
  // A plain button outside the menu items: it only plays the click.
  if (const ZQ::CControlHolder sound = CreateButton("sound")) {
    ZQ::AddDelegate(sound->GetClickEvent(),
                    ZQ::CreateDelegate(this, &CStandInMenuScreen::OnSoundClick));
    ZQ::AddDelegate(sound->GetOverEvent(),
                    ZQ::CreateDelegate(this, &CStandInMenuScreen::OnItemHover));
  }
  CreateCheckBox("check", true);
  CreateRadioGroup("radio", 0);
  CreateSlider("volume", 50, 0, 100, true);
  // More items than the layout has rows, so its slider scrolls them.
  const ZQ::CControlHolder list = CreateListBox("rows", true);
  // The cast gives null for an empty holder or another kind of control, and the list is then left
  // unfilled.
  if (auto* rows = dynamic_cast<ZQ::HGENS::CListBoxControl*>(list.Get())) {
    for (int n = 1; n <= kListItems; ++n) {
      // The keys run from "row_1" to "row_6". A null text becomes an empty row, so the list still
      // gets six items.
      const char16_t* text = ZQ::HGENS::GetTextTable().GetText("row_" + std::to_string(n));
      rows->AddItem(text ? text : u"");
    }
  }
}

void CStandInMenuScreen::OnSoundClick(ZQ::CControlHolder, const ZQ::TPoint<int>&, int) {
  PlayEffect("click_menu");
}

void CStandInMenuScreen::OnItemHover(ZQ::CControlHolder) { PlayEffect("mouse_over"); }
