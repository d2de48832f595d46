/*
 * Builds texts around a player's name and opens or closes the overlays that menus lay over
 * themselves. An overlay's text goes into a game property before its screen is created, and a
 * question's answer comes back through the delegate on its closed event, after which the opener
 * calls CloseConfirmation.
 */
#include "game/screens/menu_helpers.h"

#include "framework/core/format.h"
#include "framework/core/game_properties.h"
#include "framework/services/game_manager.h"
#include "framework/services/resources/text_table.h"

std::u16string FormatPlayerText(const std::string& key, const std::u16string& name) {
  const char16_t* format = ZQ::HGENS::GetTextTable().GetText(key);
  std::u16string text = ZQ::HGENS::FormatString(format ? format : u"", name);
  // A text of 1100 units keeps its first 1023; one within the limit passes unchanged.
  if (text.size() > kMaxPlayerTextUnits) text.resize(kMaxPlayerTextUnits);
  return text;
}

bool AskConfirmation(ZQ::IScreen& opener, const std::u16string& question,
                     ZQ::THolder<ZQ::CScreenDelegate> onClosed) {
  ZQ::CGameProperties::GetInstance()->Value(kConfirmTextProperty) = question;
  const ZQ::THolder<ZQ::IGameManager> manager = ZQ::HGENS::GetGameManager();
  manager->CreateScreenInScene(kConfirmScreen, kConfirmLayout, opener.GetScene(), nullptr);
  // The question is fetched as the top screen, because the delegate has to go on its own closed
  // event.
  const ZQ::THolder<ZQ::IScreen> top = manager->GetTopScreen();
  // Without the question on top the opener would hear its own closing.
  if (!top || top.Get() == &opener || top->GetName() != kConfirmScreen) return false;
  ZQ::AddDelegate(top->GetClosedEvent(), onClosed);
  return true;
}

void CloseConfirmation() {
  const ZQ::THolder<ZQ::IGameManager> manager = ZQ::HGENS::GetGameManager();
  if (manager->GetScreen(kConfirmScreen)) manager->DestroyScreen(kConfirmScreen);
}

void ShowWarning(ZQ::IScreen& opener, const std::u16string& message) {
  ZQ::CGameProperties::GetInstance()->Value(kWarningTextProperty) = message;
  ZQ::HGENS::GetGameManager()->CreateScreenInScene(kWarningScreen, kWarningLayout,
                                                   opener.GetScene(), nullptr);
}
