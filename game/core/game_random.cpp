/*
 * Routes the game's random picks through one replaceable source. The free functions ask Source
 * anew on each call, so an installed source takes effect with the next pick. RandomBelow and
 * Random_Int force the result into range themselves, whatever the source gives.
 */
#include "game/core/game_random.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/engine_ref.h"

namespace {

class CDefaultRandom final : public IGameRandom {
 public:
  int Rand() override { return std::rand(); }
  int RandomInt(int min, int max) override {
    const ZQ::CEngineRef hge;
    return hge ? hge->Random_Int(min, max) : min;
  }
};

CDefaultRandom g_default;
IGameRandom* g_source = nullptr;

IGameRandom& Source() { return g_source ? *g_source : g_default; }

}  // namespace

IGameRandom* SetGameRandom(IGameRandom* source) {
  IGameRandom* const previous = g_source;
  g_source = source;
  return previous;
}

void ResetGameRandom() { g_source = nullptr; }

int GameRand() { return Source().Rand(); }

int RandomBelow(int n) {
  if (n <= 0) return 0;
  // The remainder takes the sign of the value: -7 % 5 is -2, which the next step lifts to 3.
  const int value = Source().Rand() % n;
  // A scripted source may give negative values; the result stays in range.
  return value < 0 ? value + n : value;
}

int Random_Int(int min, int max) {
  // std::clamp needs min <= max, so reversed bounds must leave here.
  if (max < min) return min;
  return std::clamp(Source().RandomInt(min, max), min, max);
}

int CScriptedGameRandom::Next() {
  // Counts calls on an empty script too.
  ++m_taken;
  if (m_values.empty()) return 0;
  const int value = m_values.front();
  m_values.pop_front();
  return value;
}

int CScriptedGameRandom::RandomInt(int min, int max) { return std::clamp(Next(), min, max); }
