/*
 * Keys and answer lines of this console read one shared scripted string.
 */
#include "console/MemoryConsole.h"

namespace vm {

MemoryConsole::MemoryConsole(std::string input, bool clicks)
    : ModelConsole(122, 61),
      script_(std::move(input)),
      input_(script_, false, clicks),
      answers_([this] { return input_.answer(nullptr); }) {}

}  // namespace vm
