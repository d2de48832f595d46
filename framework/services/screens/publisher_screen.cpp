/*
 * Runs a sequence of splash pictures and leaves when it is over. Init parses the display times and
 * puts the drawable into the scene. Update advances it before the base update, so an idle phase
 * handler sees the issued command in the same frame.
 */
#include "framework/services/screens/publisher_screen.h"

#include <cstdlib>

#include "framework/core/animation/scene.h"

namespace ZQ::HGENS {

THolder<IScreen> CPublisherScreen::Create() { return THolder<IScreen>(new CPublisherScreen()); }

void CPublisherScreen::Init(const std::string& layout, THolder<IScene> scene,
                            const char* parameter) {
  CScreenAbstract::Init(layout, scene, parameter);
  const THolder<CSpalshDrawable> splash(new CSpalshDrawable());
  m_splash = splash.Get();
  if (parameter) {
    const std::vector<std::string> pieces = SplitString(parameter, ",", -1);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // "2000,,3000" sets picture 1 to 2000, picture 2 to 0, since atoi turns an empty piece into
      // 0, and picture 3 to 3000.
      m_splash->SetDisplayTime(static_cast<int>(i) + 1, std::atoi(pieces[i].c_str()));
    }
  }
  m_splash->LoadImages();
  if (m_scene) m_scene->AddDrawable(THolder<IDrawable>(splash.Get()));
}

bool CPublisherScreen::Update(const float& dt) {
  const THolder<IScreen> self(this);
  if (m_splash) {
    m_splash->Advance(dt);
    // The test of the exit command keeps "starting" from being issued again on later frames.
    if (m_splash->IsPastLastName() && m_splash->GetState() == CSpalshDrawable::FadeOut &&
        m_splash->GetBrightness() == 0.0f && m_exitCommand != "starting") {
      ExitWithCommand("starting", KC_FLOW_EXIT);
    }
  }
  return CScreenAbstract::Update(dt);
}

std::vector<std::string> SplitString(const std::string& text, const std::string& separator,
                                     int maximum) {
  std::vector<std::string> pieces;
  if (maximum == 0) return pieces;
  std::size_t position = 0;
  // An empty separator would be found at the same position forever; the text comes back whole
  // instead.
  if (!separator.empty()) {
    // "a,b,c" with maximum 1 gives "a" and "b,c"; -1 is never counted down.
    for (std::size_t found = text.find(separator, position);
         found != std::string::npos && maximum != 0; found = text.find(separator, position)) {
      pieces.push_back(text.substr(position, found - position));
      position = found + separator.size();
      if (maximum > 0) --maximum;
    }
  }
  pieces.push_back(text.substr(position));
  return pieces;
}

}  // namespace ZQ::HGENS
