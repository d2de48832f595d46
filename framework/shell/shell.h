// The program's entry: refuses what it must, runs the resource-script
// compiler as a tool, or creates and configures the engine, lets the game
// create its application and runs the engine loop.
#pragma once

namespace ZQ::HGENS {

// Gives 0 on every path.
int ShellMain(int argc, const char* const* argv);

// The frame-rate state for a frame-rate setting: 1000 / n above 0, 0 for 0,
// -1 below 0.
int FrameRateState(int frameRate);

}  // namespace ZQ::HGENS
