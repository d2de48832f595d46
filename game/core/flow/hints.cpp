/*
 * Works on two float variables of the current player, read as whole numbers and written through
 * the reference that GetNumVar gives. HasHint is the gate: UseHint asks it before spending and
 * AddHintParticle before showing its effect. ShowHintButton only reads the counters and brings the
 * button in line with them, frame by frame. The two kept integers link SaveHintCounters to
 * RestoreHintCounters, so a save has to come first.
 */
#include "game/core/flow/hints.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/hge.h"
#include "framework/core/animation/sprite.h"
#include "framework/core/render/particle_object.h"
#include "framework/core/truncate.h"
#include "framework/services/controls/button_control.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"

namespace {

constexpr const char* kHintParticleFile = "Particle\\hint_hint.vzp";
constexpr float kHintParticleSeconds = 1.3f;
constexpr const char* kColorObject = "_color";
constexpr int kPulseBlend = BLEND_COLORADD | BLEND_ALPHABLEND;

// Kept between SaveHintCounters and RestoreHintCounters.
int g_keptHints = 0;
int g_keptBonusHints = 0;

int Hints() { return ZQ::TruncateToInt(GetCurrentPlayer().GetNumVar(PNV_HINTS)); }
int BonusHints() { return ZQ::TruncateToInt(GetCurrentPlayer().GetNumVar(PNV_BONUS_HINTS)); }

using CSpritePtr = ZQ::TSmartIPtr<ZQ::ISprite, ZQ::IID_ISprite>;

// Cyan at the period's start, through magenta at a quarter to yellow at
// three quarters; the sprite's alpha stays.
DWORD PulseColor(float blinkMs, DWORD current) {
  // The sine is lifted by 1, so p runs from 0 to 2 and the two branches meet in cyan at p = 1
  // without a jump. At 2900 ms, a quarter of the period, p is 2, x is 0 and the result is magenta.
  const double p = std::sin(2.0 * std::numbers::pi * blinkMs / kHintPulsePeriodMs) + 1.0;
  int red = 0;
  int green = 0;
  int blue = 0;
  if (p < 1.0) {
    const int x = ZQ::TruncateToInt(p * 255.0);
    red = 255 - x;
    green = 255;
    blue = x;
  } else {
    const int x = ZQ::TruncateToInt((2.0 - p) * 255.0);
    red = 255 - x;
    green = x;
    blue = 255;
  }
  return (current & 0xFF000000u) | (static_cast<DWORD>(red) << 16) |
         (static_cast<DWORD>(green) << 8) | static_cast<DWORD>(blue);
}

}  // namespace

int GetHintCount() { return BonusHints() + Hints(); }

// The second test matters when the ordinary counter is negative: with -3 hints and 1 bonus hint
// the sum is -2, yet a hint can be spent.
bool HasHint() { return GetHintCount() > 0 || BonusHints() > 0; }

bool UseHint() {
  if (!HasHint()) return false;
  CPlayerRecord& player = GetCurrentPlayer();
  // The truncated value decides, so a remainder of 0.5 bonus hints counts as none and an ordinary
  // hint is spent.
  if (BonusHints() != 0) {
    player.GetNumVar(PNV_BONUS_HINTS) -= 1.0f;
  } else {
    player.GetNumVar(PNV_HINTS) -= 1.0f;
  }
  return true;
}

void AddBonusHints(int n) {
  GetCurrentPlayer().GetNumVar(PNV_BONUS_HINTS) += static_cast<float>(n);
}

void SaveHintCounters() {
  // Whole numbers are kept, so a fraction in either variable is gone after a restore.
  g_keptHints = Hints();
  g_keptBonusHints = BonusHints();
}

void RestoreHintCounters() {
  // The values go to whichever player is current now; without an earlier save both counters become
  // 0.
  CPlayerRecord& player = GetCurrentPlayer();
  player.GetNumVar(PNV_HINTS) = static_cast<float>(g_keptHints);
  player.GetNumVar(PNV_BONUS_HINTS) = static_cast<float>(g_keptBonusHints);
}

void ShowHintButton(float& blinkMs, const ZQ::CControlHolder& control, const float& dt) {
  // Advanced ahead of the checks, so the pulse keeps its phase while the button is missing or
  // disabled.
  blinkMs += dt;
  auto* button = dynamic_cast<ZQ::HGENS::CButtonControl*>(control.Get());
  if (!button) return;

  const int count = GetHintCount();
  std::u16string caption;
  FloatToWString(caption, static_cast<float>(count));
  const char16_t* shown = button->GetText();
  // The text is set only when it differs, which spares the button a new caption in each frame.
  if (!shown || caption != shown) button->SetText(caption);

  const bool enabled = count != 0;
  if (button->IsEnabled() != enabled) button->SetEnabled(enabled);

  // A disabled button's sprite keeps its last colour.
  const ZQ::IAnimationPtr visual = button->GetVisual();
  if (!visual || !button->IsEnabled()) return;
  const CSpritePtr sprite(visual->FindObject(kColorObject));
  if (sprite) sprite->SetColor(PulseColor(blinkMs, sprite->GetColor()), kPulseBlend);
}

void AddHintParticle(const ZQ::THolder<ZQ::IScene>& scene, const ZQ::CControlHolder& control) {
  if (!HasHint()) return;
  auto* button = dynamic_cast<ZQ::HGENS::CButtonControl*>(control.Get());
  const ZQ::IAnimationPtr visual = button ? button->GetVisual() : ZQ::IAnimationPtr();
  if (!visual || !scene) return;
  const ZQ::THolder<ZQ::HGENS::CVZParticle> effect =
      ZQ::HGENS::CVZParticle::Create(kHintParticleFile, kHintParticleSeconds, true);
  effect->layer = visual->GetLayer() + kHintParticleLayerOffset;
  effect->SetScene(scene);
  // The position is read once, at the start; nothing here moves the effect along with the button
  // later.
  const ZQ::TPoint<float>& position = visual->GetPosition();
  effect->MoveTo(position.x, position.y);
}
