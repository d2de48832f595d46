#include "game/core/flow/cheat.h"

#include <string>

#include "framework/core/log.h"
#include "framework/core/utf.h"
#include "framework/services/accessors.h"
#include "framework/services/keyset.h"
#include "framework/shell/application.h"

namespace {

// It guards nothing beyond a single-player game's own state.
constexpr std::u16string_view kCodeWord = u"plonkravestumbejoxy";
constexpr float kScaleStep = 10.0f;

}  // namespace

void CCheatClass::OnChar(char16_t c) {
  if (m_matchPosition >= static_cast<int>(kCodeWord.size())) return;
  if (c == kCodeWord[m_matchPosition]) {
    ZQ::HGENS::Log("%s", ZQ::Utf16ToUtf8(std::u16string_view(&c, 1)).c_str());
    if (++m_matchPosition == static_cast<int>(kCodeWord.size())) {
      m_active = !m_active;
      m_matchPosition = 0;
    }
    return;
  }
  // A digit does not break the match; the letter that did is not tried as
  // the word's first one.
  if (m_active && c >= u'0' && c <= u'9') {
    m_pendingNumber = static_cast<int16_t>(c - u'0');
  } else {
    m_matchPosition = 0;
  }
}

ZQ::THolder<CCheatClass::CCharDelegate> CCheatClass::MakeCharDelegate(CCheatClass* object) {
  return ZQ::CreateDelegate(object, &CCheatClass::OnChar);
}

int CCheatClass::TakePendingNumber() {
  const int number = m_pendingNumber;
  m_pendingNumber = -1;
  return number;
}

bool CCheatClass::RunFrame(ZQ::HGENS::CApplication& app, float ms) {
  if (m_active) {
    const ZQ::THolder<ZQ::CKeyset> keys = ZQ::HGENS::GetKeyset();
    if (keys->ReadAndClear(GK_UP) && app.GetTimeScale() < kMaxTimeScale) {
      app.SetTimeScale(app.GetTimeScale() * kScaleStep);
    }
    if (keys->ReadAndClear(GK_DOWN) && app.GetTimeScale() > kMinTimeScale) {
      app.SetTimeScale(app.GetTimeScale() / kScaleStep);
    }
    if (keys->ReadAndClear(GK_LEFT)) app.SetTimeScale(1.0f);
    // Held, not consumed: every frame advances by the same amount. A frame
    // without time has no scale that would do that.
    if (keys->IsPressed(GK_RIGHT) && ms > 0.0f) {
      const float kept = app.GetTimeScale();
      app.SetTimeScale(kFastForwardMs / ms);
      const bool result = app.ZQ::HGENS::CApplication::Update(ms);
      app.SetTimeScale(kept);
      return result;
    }
  }
  return app.ZQ::HGENS::CApplication::Update(ms);
}

void CCheatClass::Reset() { *this = CCheatClass(); }

CCheatClass* GetCheat() {
  static CCheatClass cheat;
  return &cheat;
}
