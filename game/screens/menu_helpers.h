// What the menus share: texts of the text table formatted with a player's
// name, and the two overlays they open over themselves, the yes/no question
// and the warning, each given its text through a game property.
#pragma once

#include <cstddef>
#include <string>

#include "framework/core/delegates.h"
#include "framework/services/screens/screen.h"
#include "framework/services/screens/screen_abstract.h"

// The exit flags of a menu's command that opens an overlay: through the
// hide part, but without the show part again, so the menu goes on as it
// was once the overlay is gone.
constexpr int kOverlayExitFlags = ZQ::HGENS::KC_IDLE | ZQ::HGENS::KC_PLAY_HIDE;

// Formatted texts are cut at this many UTF-16 units.
constexpr std::size_t kMaxPlayerTextUnits = 1023;

// The text-table entry `key` as a format whose one text argument is the
// player's name. The formatter never hands data to the C library: a
// conversion without its argument prints nothing, "%n" writes nothing, and
// a name holding '%' stays as typed. A missing entry gives the empty text.
std::u16string FormatPlayerText(const std::string& key, const std::u16string& name);

// The question overlay, its layout over the menus and its text property.
constexpr const char* kConfirmScreen = "ConfirmScreen";
constexpr const char* kConfirmLayout = "game_menu._confirmation";
constexpr const char* kConfirmTextProperty = "ConfirmText";
// The warning overlay, its layout and its text property.
constexpr const char* kWarningScreen = "WarningScreen";
constexpr const char* kWarningLayout = "game_menu.warning";
constexpr const char* kWarningTextProperty = "WarningText";

// Leaves `question` in "ConfirmText" and opens the question over `opener`
// in its scene; `onClosed` hears the answer on the overlay's closed event.
// False when the question is not the top screen afterwards (its name is
// not registered): nothing was subscribed then.
bool AskConfirmation(ZQ::IScreen& opener, const std::u16string& question,
                     ZQ::THolder<ZQ::CScreenDelegate> onClosed);

// Destroys the question once its answer has been read; nothing when it is
// gone already (the application closes one that answered "back").
void CloseConfirmation();

// Leaves `message` in "WarningText" and opens the warning over `opener` in
// its scene.
void ShowWarning(ZQ::IScreen& opener, const std::u16string& message);
