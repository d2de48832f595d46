// Key commands of a screen and the confirmation a key command can ask for.
#include <algorithm>

#include "framework/core/accessors.h"
#include "framework/services/accessors.h"
#include "framework/services/game_manager.h"
#include "framework/services/keyset.h"
#include "framework/services/screens/screen_abstract.h"

namespace ZQ::HGENS {

void CScreenAbstract::AddKeyCommand(int key, const std::string& command, uint8_t kind,
                                    unsigned flags) {
  // A key without a pressed flag could never fire.
  if (key < 0 || key >= CKeyset::kKeyCount) return;
  // Several records may share a key. The order of adding matters, since CheckKeyCommands takes the
  // first match.
  m_keyCommands.push_back(SKeyCommand{kind, flags, key, command});
}

void CScreenAbstract::RemoveKeyCommand(int key) {
  std::erase_if(m_keyCommands, [key](const SKeyCommand& record) { return record.key == key; });
}

// Handles at most one record per call: the search stops at the first one whose flags share a bit
// with `phase` and whose key reads as pressed. A deferred key or an opened confirmation also gives
// false, because no command was issued yet.
bool CScreenAbstract::CheckKeyCommands(unsigned phase) {
  const THolder<CKeyset> keyset = GetKeyset();
  const auto found =
      std::find_if(m_keyCommands.begin(), m_keyCommands.end(), [&](const SKeyCommand& record) {
        // The phase test has to come first: the read clears the key, so a key bound only to
        // another phase would lose its press here.
        return (record.flags & phase) != 0 && keyset->ReadAndClear(record.key);
      });
  if (found == m_keyCommands.end()) return false;
  // A copy: the handlers below may change the vector.
  const SKeyCommand record = *found;
  const int index = static_cast<int>(found - m_keyCommands.begin());

  // Flags 0x0B masked with 0x09 give 0x09, so the key is only remembered; flags 0x03 give 0x01 and
  // the command goes on at once.
  if (phase == KC_SHOW && (record.flags & (KC_DEFER | KC_SHOW)) == (KC_DEFER | KC_SHOW)) {
    m_deferredKey = record.key;
    return false;
  }

  if (record.kind != 0) {
    const THolder<IScreen> self(this);
    if (OpenConfirmation("confirm_" + record.command,
                         CreateDelegate(this, &CScreenAbstract::OnConfirmClosed))) {
      // Set only once the dialog is open; it leads OnConfirmClosed back to the record that asked.
      m_confirmIndex = index;
    }
    return false;
  }

  m_showAgain = (record.flags & KC_SHOW_AGAIN) != 0;
  m_exitCommand = record.command;
  // In the show and hide phases the pending command and the hide flag keep their values.
  if (phase == KC_IDLE) {
    m_pendingCommand = record.command;
    m_hideFlag = (record.flags & KC_PLAY_HIDE) != 0;
  }
  // The exit command and flags are stored by now, so the handlers can read them through the
  // screen.
  const THolder<IScreen> self(this);
  OnCommand(m_exitCommand);
  GetGameManager()->FireScreenCommand(self);
  return true;
}

bool CScreenAbstract::OpenConfirmation(const std::string& parameter,
                                       THolder<CScreenDelegate> onClosed) {
  const THolder<IGameManager> manager = GetGameManager();
  manager->CreateScreenInScene(kConfirmScreenName, kConfirmLayout, m_scene, parameter.c_str());
  const THolder<IScreen> top = manager->GetTopScreen();
  // Without the dialog on top the asker would be subscribing to itself.
  if (!top || top.Get() == this || top->GetName() != kConfirmScreenName) return false;
  AddDelegate(top->GetClosedEvent(), onClosed);
  return true;
}

void CScreenAbstract::OnConfirmClosed(THolder<IScreen> confirmation) {
  const THolder<IScreen> self(this);
  // Any answer other than "yes" leaves the command fields alone; the dialog is destroyed either
  // way.
  const bool yes = confirmation && confirmation->GetExitCommand() == "yes";
  // A record removed while the dialog was open is not answered.
  if (yes && m_confirmIndex >= 0 && m_confirmIndex < static_cast<int>(m_keyCommands.size())) {
    const SKeyCommand& record = m_keyCommands[static_cast<size_t>(m_confirmIndex)];
    m_showAgain = false;
    // A record with flags 0x32 leaves m_showAgain false here, with m_confirmedShowAgain and
    // m_hideFlag both true.
    m_confirmedShowAgain = (record.flags & KC_SHOW_AGAIN) != 0;
    m_pendingCommand = m_exitCommand = record.command;
    m_hideFlag = (record.flags & KC_PLAY_HIDE) != 0;
    m_keyConfirmed = true;
  }
  GetGameManager()->DestroyScreen(kConfirmScreenName);
}

}  // namespace ZQ::HGENS
