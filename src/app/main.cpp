// vellmarch: a maze and role-playing game for the text terminal.

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Manual.h"
#include "app/Play.h"
#include "app/Replay.h"
#include "app/SetName.h"
#include "platform/Startup.h"

int main(int argc, char** argv) {
  // The arguments come back as owned strings; the pointers built below point into them, so args
  // must outlive utf8Argv.
  std::vector<std::string> args = vm::platform::startProcess(argc, argv);
  std::vector<char*> utf8Argv;
  for (std::string& a : args) utf8Argv.push_back(a.data());
  // Ends with a null pointer, as argv does.
  utf8Argv.push_back(nullptr);
  vm::ParsedCommandLine commandLine = vm::parseCommandLine(static_cast<int>(args.size()), utf8Argv.data());
  // No options means the parser has already settled the run's exit status.
  if (!commandLine.options) return commandLine.exitStatus;
  const vm::Options& options = *commandLine.options;
  switch (options.action) {
    case vm::Action::Manual: return vm::printManual(options);
    case vm::Action::Replay: return vm::replay(options);
    case vm::Action::SetName: return vm::setName(options);
    // Play leaves the switch and runs the game below; every other action returns its own status.
    case vm::Action::Play: break;
  }
  return vm::play(options);
}
