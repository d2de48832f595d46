// The framework's logo screen, registered as "PublisherScreen": it shows
// the splash pictures one after the other and ends with "starting" (flags
// KC_FLOW_EXIT) once the last one has faded out.
#pragma once

#include <string>
#include <vector>

#include "framework/services/screens/menu_screen.h"
#include "framework/services/screens/splash_drawable.h"

namespace ZQ::HGENS {

class CPublisherScreen : public CMenuScreenAbstract {
 public:
  static THolder<IScreen> Create();

  CPublisherScreen() = default;
  ~CPublisherScreen() override = default;

  // The parameter: the pictures' display times in ms, separated by ",",
  // the first for "splash_1"; null for none.
  void Init(const std::string& layout, THolder<IScene> scene, const char* parameter) override;
  bool Update(const float& dt) override;
  // Builds nothing; the initialised event of this screen never fires.
  void OnInitialized() override {}

  CSpalshDrawable* GetSplash() const { return m_splash; }

 private:
  CSpalshDrawable* m_splash = nullptr;  // held by the scene
};

// The pieces of `text` between the separators, the rest last (even when
// empty); at most `maximum` splits, -1 for no limit, 0 for no pieces.
std::vector<std::string> SplitString(const std::string& text, const std::string& separator,
                                     int maximum);

}  // namespace ZQ::HGENS
