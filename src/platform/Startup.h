#pragma once

#include <string>
#include <vector>

namespace vm::platform {

// Readies the process before it reads its command line or writes a byte,
// and gives its arguments (the program's name first) in UTF-8. On Windows
// the standard streams are switched to binary, so that every byte goes out
// as the game wrote it, and the arguments come from the wide command line;
// on POSIX the arguments are the bytes given.
std::vector<std::string> startProcess(int argc, char** argv);

// True when those arguments are UTF-8 whatever the terminal's encoding
// (Windows, whose command line is Unicode); false when they are the bytes
// typed, in the terminal's encoding (POSIX).
bool argumentsInUtf8();

}  // namespace vm::platform
