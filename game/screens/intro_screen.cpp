/*
 * Plays one video over the whole screen and leaves with "ok" when it is no longer playing. Init
 * picks the splash or the movie by a game property, OnKeyDown can close the player early, and
 * UpdateIdle sees either end through IsPlaying. m_skippable is set only for the movie; it governs
 * the key delegate, the prompt and the delegate's removal in OnDestroyed.
 */
#include "game/screens/intro_screen.h"

#include "framework/core/animation/scene.h"
#include "framework/core/game_properties.h"
#include "framework/services/game_manager.h"
#include "framework/services/keyset.h"
#include "game/core/play/fly_object.h"

namespace {

constexpr const char* kExitCommand = "ok";

}  // namespace

ZQ::THolder<ZQ::IScreen> CIntroScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CIntroScreen());
}

CIntroScreen::~CIntroScreen() { m_player.Reset(); }

// Used for both adding and removing, so the two calls name the same object and method.
ZQ::THolder<ZQ::IDelegate<void, int>> CIntroScreen::KeyDelegate() {
  return ZQ::CreateDelegate(this, &CIntroScreen::OnKeyDown);
}

void CIntroScreen::Init(const std::string& layout, ZQ::THolder<ZQ::IScene> scene,
                        const char* parameter) {
  CMenuScreenAbstract::Init(layout, scene, parameter);
  m_player = new CFVideoPlayer();
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::CGameProperties::GetInstance();
  const int volume = properties->GetInt(kVolumeProperty);
  // A video that does not open leaves the player closed: the screen then
  // leaves at its first idle update.
  if (properties->GetInt(kSplashShownProperty) == 0) {
    // Marked before the video opens, so a splash that fails to open is not tried again and the
    // next visit plays the movie.
    properties->SetInt(kSplashShownProperty, 1);
    m_player->Open(kSplashVideo, kSplashSound, volume);
  } else {
    m_player->Open(kMovie, kMovieSound, volume);
    m_skippable = true;
    m_promptDelay = kPromptDelay;
  }

  m_player->SetPosition(static_cast<float>(properties->ScreenWidth / 2),
                        static_cast<float>(properties->ScreenHeight / 2));
  m_player->UpdateRect();
  m_player->SetLayer(kVideoLayer);
  // Stretched over the whole screen, each axis on its own.
  const ZQ::CRect rect = m_player->GetBoundingRect();
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // Guards the division against a video without a size. A 1280 by 720 video on a 1024 by 768
  // screen is scaled by 0.8 across and about 1.07 down.
  if (width != 0 && height != 0) {
    m_player->SetScale({static_cast<float>(properties->ScreenWidth) / static_cast<float>(width),
                        static_cast<float>(properties->ScreenHeight) / static_cast<float>(height)});
  }
  if (m_scene) m_scene->AddDrawable(ZQ::THolder<ZQ::IDrawable>(m_player.Get()));
  if (m_skippable) ZQ::AddDelegate(ZQ::CKeyset::GetInstance()->KeyDownEvent, KeyDelegate());
}

void CIntroScreen::OnKeyDown(int /*key*/) {
  const ZQ::THolder<ZQ::IScreen> top = ZQ::HGENS::GetGameManager()->GetTopScreen();
  // Keys count only while the screen of this name is on top. Closing the player is enough, as
  // UpdateIdle then leaves.
  if (top && top->GetName() == kSkipScreenName && m_player && m_player->IsPlaying()) {
    m_player->Close();
  }
}

bool CIntroScreen::UpdateIdle(const float& dt) {
  if (!CMenuScreenAbstract::UpdateIdle(dt)) return false;
  m_player->Update(dt);
  // The positive-delay test comes first, so the prompt is not made again once the delay has run
  // out.
  if (m_skippable && m_promptDelay > 0.0f && !CountDown(m_promptDelay, dt) && m_scene) {
    if (const ZQ::IAnimationPtr prompt = m_scene->CreateAnimation(kPromptAnimation)) {
      const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::CGameProperties::GetInstance();
      prompt->SetX(static_cast<float>(properties->ScreenWidth) * 0.5f);
      prompt->SetY(static_cast<float>(properties->ScreenHeight) * 0.5f);
    }
  }
  if (!m_player->IsPlaying()) ExitWithCommand(kExitCommand, ZQ::HGENS::KC_FLOW_EXIT);
  return true;
}

void CIntroScreen::OnDestroyed() {
  // Must match the condition in Init; a delegate left behind would call a destroyed screen at the
  // next key.
  if (m_skippable) ZQ::RemoveDelegate(ZQ::CKeyset::GetInstance()->KeyDownEvent, KeyDelegate());
  if (m_player && m_player->IsPlaying()) m_player->Close();
  CMenuScreenAbstract::OnDestroyed();
}
