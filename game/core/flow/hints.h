// The player's hints: numeric variable 13 (the ordinary hints) and 14 (bonus
// hints, spent first), each read truncated toward zero. Counting, spending
// and granting them, keeping and restoring both counters around a sell
// level, the play screens' hint button and the particle effect over it.
#pragma once

#include "framework/core/animation/scene.h"
#include "framework/services/screens/screen.h"

// The pulse period of the hint button's "_color" sprite.
constexpr float kHintPulsePeriodMs = 11600.0f;
// The hint particle is drawn this far above the button's visual.
constexpr int kHintParticleLayerOffset = 100;

// Bonus hints plus hints.
int GetHintCount();
// A hint can be spent: the count is positive, or bonus hints are left.
bool HasHint();
// Spends a bonus hint, else an ordinary one; false (nothing spent) without.
bool UseHint();
void AddBonusHints(int n);
// Keeps both counters outside the player record (a sell level starts).
void SaveHintCounters();
// Writes the kept counters back (a sell level was lost).
void RestoreHintCounters();

// Every frame of a play screen: the caption shows the count, the button is
// enabled while the count is not 0, and an enabled button's "_color" sprite
// pulses through the colours over `blinkMs`, which this advances by `dt`.
// A missing button (or one that is not a push button) is skipped.
void ShowHintButton(float& blinkMs, const ZQ::CControlHolder& button, const float& dt);
// Starts the hint particle over the button's visual in `scene`, when a hint
// can be spent.
void AddHintParticle(const ZQ::THolder<ZQ::IScene>& scene, const ZQ::CControlHolder& button);
