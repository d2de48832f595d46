// The game's one source of random picks. By default it is the C library's
// generator (seeded by the framework at start-up, from TROVELLA_SEED or the
// clock) for the `rand() % n` picks and shuffles, and the engine's generator
// for the inclusive picks; tests install a source of their own and script
// what it gives.
#pragma once

#include <cstddef>
#include <deque>
#include <iterator>
#include <utility>

class IGameRandom {
 public:
  virtual ~IGameRandom() = default;
  // A value in 0 .. RAND_MAX, as rand() gives.
  virtual int Rand() = 0;
  // A value in min .. max, both included.
  virtual int RandomInt(int min, int max) = 0;
};

// Installs a source (not owned; it must outlive its use); null goes back to
// the default. Gives the source installed before (null for the default).
IGameRandom* SetGameRandom(IGameRandom* source);
// Back to the default source.
void ResetGameRandom();

// rand() of the current source.
int GameRand();
// rand() % n: a value in 0 .. n - 1; 0 when n <= 0.
int RandomBelow(int n);
// A value in min .. max, both included; min when max < min.
int Random_Int(int min, int max);

// The classic random shuffle: for each position i from the second on, swap
// it with the position RandomBelow(i + 1).
template <class It>
void RandomShuffle(It first, It last) {
  const auto size = std::distance(first, last);
  for (decltype(std::distance(first, last)) i = 1; i < size; ++i) {
    const int j = RandomBelow(static_cast<int>(i + 1));
    if (j != i) std::iter_swap(std::next(first, i), std::next(first, j));
  }
}

// A source that gives scripted values: Rand gives the next value as it is,
// RandomInt the next value kept inside its bounds; once the script is used
// up both give 0 (kept inside the bounds). Installed while it lives.
class CScriptedGameRandom final : public IGameRandom {
 public:
  CScriptedGameRandom() : m_previous(SetGameRandom(this)) {}
  explicit CScriptedGameRandom(std::initializer_list<int> values) : CScriptedGameRandom() {
    Add(values);
  }
  ~CScriptedGameRandom() override { SetGameRandom(m_previous); }
  CScriptedGameRandom(const CScriptedGameRandom&) = delete;
  CScriptedGameRandom& operator=(const CScriptedGameRandom&) = delete;

  void Add(std::initializer_list<int> values) { m_values.insert(m_values.end(), values); }
  int Rand() override { return Next(); }
  int RandomInt(int min, int max) override;
  // How many values were taken.
  int Taken() const { return m_taken; }
  std::size_t Left() const { return m_values.size(); }

 private:
  int Next();

  IGameRandom* m_previous;
  std::deque<int> m_values;
  int m_taken = 0;
};
