// The program's entry: the game's factory, then the framework's start-up road.
#include "framework/core/start_settings.h"
#include "framework/shell/shell.h"
#include "game/app/application.h"

int main(int argc, char** argv) {
  ZQ::HGENS::g_CreateApplication = &CreateApplication;
  return ZQ::HGENS::ShellMain(argc, argv);
}
