/*
 * Copies argv into strings unchanged, and reports them as not UTF-8.
 */
#include "platform/Startup.h"

namespace vm::platform {

std::vector<std::string> startProcess(int argc, char** argv) { return {argv, argv + argc}; }

bool argumentsInUtf8() { return false; }

}  // namespace vm::platform
