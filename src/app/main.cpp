// vellmarch: a maze and role-playing game for the text terminal.

#include "app/CommandLine.h"
#include "app/Play.h"

int main(int argc, char** argv) {
  vm::ParsedCommandLine commandLine = vm::parseCommandLine(argc, argv);
  if (!commandLine.options) return commandLine.exitStatus;
  return vm::play(*commandLine.options);
}
