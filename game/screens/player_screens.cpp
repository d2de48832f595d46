/*
 * Lets the player pick, add and remove profiles, and checks a new name before a profile is made
 * from it. In the list screen the box holds only names: a command reads the selected name and
 * hands it to the profile functions, and a change of the items comes back through OnListChanged to
 * switch buttons and keys. In the name screen each edit runs through OnTextChanged, which keeps
 * "ok" and Enter in step with the text, while OnCommand makes the last checks against the stored
 * names.
 */
#include "game/screens/player_screens.h"

#include <algorithm>
#include <vector>

#include "framework/core/animation/animation.h"
#include "framework/core/engine_ref.h"
#include "framework/services/controls/button_control.h"
#include "framework/services/controls/edit_control.h"
#include "framework/services/controls/list_box_control.h"
#include "framework/services/game_manager.h"
#include "framework/services/keyset.h"
#include "framework/services/resources/text_table.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/screens/menu_helpers.h"

namespace {

using ZQ::HGENS::KC_FLOW_EXIT;

// Gives null both for an empty holder and for a control of another type, so callers test the
// result once and need no check of the holder.
ZQ::HGENS::CListBoxControl* AsList(const ZQ::CControlHolder& control) {
  return dynamic_cast<ZQ::HGENS::CListBoxControl*>(control.Get());
}

void SetEnabled(const ZQ::CControlHolder& control, bool enabled) {
  if (control) control->SetEnabled(enabled);
}

}  // namespace

// ---- CChangePlayerScreen ----

ZQ::THolder<ZQ::IScreen> CChangePlayerScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CChangePlayerScreen());
}

void CChangePlayerScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  AddMenuItem("new", "new", false, kOverlayExitFlags);
  AddMenuItem("ok", "back", false, KC_FLOW_EXIT);
  AddMenuItem("remove", "remove", false, kOverlayExitFlags);
  m_okButton = GetControl("ok");
  m_removeButton = GetControl("remove");
  m_listBox = CreateListBox("listbox", true);
  if (m_listBox) {
    m_listBox->SetEnabled(true);
    if (ZQ::HGENS::CListBoxControl* list = AsList(m_listBox)) {
      // Bound before any name is added, so the fill in OnActivated already reports to
      // OnListChanged.
      ZQ::AddDelegate(list->GetItemsChangedEvent(),
                      ZQ::CreateDelegate(this, &CChangePlayerScreen::OnListChanged));
    }
  }
  // Runs even when no list box was made; "ok" and "remove" are then disabled, and neither Enter
  // nor Escape is bound.
  UpdateButtons();
}

void CChangePlayerScreen::OnActivated() {
  if (ZQ::HGENS::CListBoxControl* list = AsList(m_listBox)) {
    std::vector<std::u16string> names;
    GetPlayerNames(names);
    if (names.size() != list->GetItems().size()) {
      list->Clear();
      for (const std::u16string& name : names) list->AddItem(name);
    }
    SelectCurrentPlayer();
  }
  UpdateButtons();
  CMenuScreenAbstract::OnActivated();
}

void CChangePlayerScreen::OnListChanged(ZQ::CControlHolder /*list*/) { UpdateButtons(); }

void CChangePlayerScreen::UpdateButtons() {
  const ZQ::HGENS::CListBoxControl* list = AsList(m_listBox);
  const bool players = list && !list->GetItems().empty();
  // Both keys are unbound first because this runs again on every list change and activation;
  // adding alone would bind the same key repeatedly.
  RemoveKeyCommand(GK_ENTER);
  RemoveKeyCommand(GK_ESCAPE);
  if (players) {
    AddKeyCommand(GK_ENTER, "back", 0, KC_FLOW_EXIT);
    AddKeyCommand(GK_ESCAPE, "back", 0, KC_FLOW_EXIT);
  }
  SetEnabled(m_okButton, players);
  SetEnabled(m_removeButton, players);
}

void CChangePlayerScreen::SelectCurrentPlayer() {
  // A name missing from the list leaves the selection where it is.
  if (ZQ::HGENS::CListBoxControl* list = AsList(m_listBox)) {
    list->SetSelectedIndex(list->IndexOf(GetCurrentPlayer().name));
  }
}

std::u16string CChangePlayerScreen::SelectedName() const {
  const ZQ::HGENS::CListBoxControl* list = AsList(m_listBox);
  const char16_t* selected = list ? list->GetSelectedText() : nullptr;
  return selected ? std::u16string(selected) : std::u16string();
}

void CChangePlayerScreen::OnCommand(const std::string& command) {
  if (command == "new") {
    ZQ::HGENS::GetGameManager()->CreateScreenInScene(kNewPlayerScreen, kNewPlayerLayout, m_scene,
                                                     nullptr);
  } else if (command == "remove") {
    // Nothing is removed yet: the question only shows the name, and OnConfirmClosed does the work
    // once an answer is in.
    AskConfirmation(*this, FormatPlayerText(kRemoveQuestionKey, SelectedName()),
                    ZQ::CreateDelegate(this, &CChangePlayerScreen::OnConfirmClosed));
  } else if (command == "back") {
    const std::u16string chosen = SelectedName();
    // With nothing selected the current player and the stored window mode stay as they are.
    if (chosen.empty()) return;
    // The player being left keeps the window mode the game runs in now.
    const ZQ::CEngineRef hge;
    // A missing engine counts as windowed, so 0 is stored.
    const bool windowed = !hge || hge->System_GetStateBool(HGE_WINDOWED);
    // Must come before SelectPlayer: afterwards GetCurrentPlayer would give the chosen player, and
    // the mode would be written to the wrong record.
    GetCurrentPlayer().GetNumVar(PNV_FULL_SCREEN) = windowed ? 0.0f : 1.0f;
    SelectPlayer(chosen, true);
  }
}

void CChangePlayerScreen::OnConfirmClosed(ZQ::THolder<ZQ::IScreen> confirmation) {
  // Holds this screen until the handler returns, as closing the confirmation below may drop other
  // references to it.
  const ZQ::THolder<ZQ::IScreen> self(this);
  if (confirmation && confirmation->GetExitCommand() == "yes") {
    ZQ::HGENS::CListBoxControl* list = AsList(m_listBox);
    const std::u16string name = SelectedName();
    // The row goes only after DeletePlayer succeeds, so a failed deletion leaves the list matching
    // the store. The buttons are not refreshed here; that is left to the list's items-changed
    // event.
    if (list && !name.empty() && DeletePlayer(name)) {
      list->RemoveItem(list->GetSelectedIndex());
      // The removed row was the selected one, so the selection is set anew from whoever is current
      // now.
      SelectCurrentPlayer();
    }
  }
  // Reached for every answer, so "no" closes the question as well.
  CloseConfirmation();
}

// ---- CNewPlayerScreen ----

ZQ::THolder<ZQ::IScreen> CNewPlayerScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CNewPlayerScreen());
}

bool CNewPlayerScreen::HasCancelButton() const {
  return static_cast<bool>(ZQ::HGENS::FindHostedAnimation(m_layout, "_item_cancel"));
}

void CNewPlayerScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  AddMenuItem("ok", "ok", false, KC_FLOW_EXIT);
  AddKeyCommand(GK_ENTER, "ok", 0, KC_FLOW_EXIT);
  // Without the cancel button Escape is left unbound too, and "ok" is the one way out that this
  // method sets up.
  if (HasCancelButton()) {
    AddMenuItem("cancel", "back", false, KC_FLOW_EXIT);
    AddKeyCommand(GK_ESCAPE, "back", 0, KC_FLOW_EXIT);
  }
  m_okButton = GetControl("ok");
  m_edit = CreateEdit("edit", -1);
  if (auto* edit = dynamic_cast<ZQ::HGENS::CEditControl*>(m_edit.Get())) {
    edit->m_keepFocus = true;
    edit->m_maxLength = kMaxNameLength;
    edit->m_allowed = kAllowedCharacters;
    ZQ::AddDelegate(edit->GetTextChangedEvent(),
                    ZQ::CreateDelegate(this, &CNewPlayerScreen::OnTextChanged));
  }
  // Called by hand because nothing has been typed yet: the empty field disables "ok" and takes
  // back the Enter binding made above.
  OnTextChanged(m_edit);
}

std::u16string CNewPlayerScreen::EditText() const {
  const auto* edit = dynamic_cast<const ZQ::HGENS::CEditControl*>(m_edit.Get());
  return edit ? edit->GetString() : std::u16string();
}

void CNewPlayerScreen::OnTextChanged(ZQ::CControlHolder /*edit*/) {
  const std::u16string text = EditText();
  const std::size_t first = text.find_first_not_of(u' ');
  // An empty text also gives npos, which is not 0; the test for empty keeps it from being
  // rewritten to empty again and again.
  if (!text.empty() && first != 0) {
    // The rewritten text comes back through this handler.
    if (auto* edit = dynamic_cast<ZQ::HGENS::CEditControl*>(m_edit.Get())) {
      // "  Al" has its first letter at 2 and becomes "Al"; a text of spaces alone gives npos and
      // becomes empty. The return leaves buttons and keys to the call that this rewrite sets off,
      // which sees the final text.
      edit->SetText(first == std::u16string::npos ? std::u16string() : text.substr(first));
      return;
    }
  }
  const bool valid = !text.empty() && first != std::u16string::npos;
  SetEnabled(m_okButton, valid);
  // Unbound first, so that typing several valid letters in a row does not add Enter several times.
  RemoveKeyCommand(GK_ENTER);
  if (valid) AddKeyCommand(GK_ENTER, "ok", 0, KC_FLOW_EXIT);
}

void CNewPlayerScreen::OnCommand(const std::string& command) {
  if (command != "ok") return;
  std::u16string name = EditText();
  // OnTextChanged strips leading spaces only. Trimming before the search makes "Al " count as the
  // taken name "Al".
  TrimSpaces(name);
  std::vector<std::u16string> names;
  GetPlayerNames(names);
  const bool taken = std::find(names.begin(), names.end(), name) != names.end();
  // A refused name changes nothing: making a taken name current would go on
  // as that player without its options.
  if (name.empty() || taken || !CreatePlayer(name)) {
    ShowWarning(*this, ZQ::HGENS::GetTextTable().GetText(kRefusedKey));
  } else {
    // CreatePlayer made the player current without its options.
    ApplyPlayerOptions();
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER) = 0.0f;
  }
  // The flow and the application hear "back": over the profile screen the
  // overlay closes, and that screen's activation selects the new player.
  m_pendingCommand = m_exitCommand = "back";
}
