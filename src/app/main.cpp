// vellmarch: a maze and role-playing game for the text terminal.

#include "app/CommandLine.h"
#include "app/Manual.h"
#include "app/Play.h"
#include "app/Replay.h"
#include "app/SetName.h"

int main(int argc, char** argv) {
  vm::ParsedCommandLine commandLine = vm::parseCommandLine(argc, argv);
  if (!commandLine.options) return commandLine.exitStatus;
  const vm::Options& options = *commandLine.options;
  switch (options.action) {
    case vm::Action::Manual: return vm::printManual(options);
    case vm::Action::Replay: return vm::replay(options);
    case vm::Action::SetName: return vm::setName(options);
    case vm::Action::Play: break;
  }
  return vm::play(options);
}
