#include "framework/shell/shell_state.h"

#include "framework/shell/application.h"

namespace ZQ::HGENS {

namespace {

std::unique_ptr<SShellState>& StateHolder() {
  static std::unique_ptr<SShellState> state;
  return state;
}

}  // namespace

SShellState::SShellState() = default;

// The application goes first: its destructor gives the lock back.
SShellState::~SShellState() { application.reset(); }

SShellState& Shell() {
  auto& state = StateHolder();
  if (!state) state = std::make_unique<SShellState>();
  return *state;
}

void ResetShellState() {
  auto& state = StateHolder();
  if (state) state->application.reset();
  state = std::make_unique<SShellState>();
}

}  // namespace ZQ::HGENS
