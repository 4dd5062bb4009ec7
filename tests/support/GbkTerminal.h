#pragma once

#include <string>
#include <string_view>

namespace vm::test {

// A byte stream written for a GBK terminal, made into one for the UTF-8
// emulator that shows what the GBK terminal would: each double-byte
// character converted to UTF-8 and given two cells, as a terminal in a
// double-byte code page gives every one (both cells in the current
// background, the cursor two cells on), whatever width the emulator itself
// gives the character. Everything else passes as it is; a pair that does not
// convert becomes "?" in two cells.
std::string gbkStreamForEmulator(std::string_view gbk);

// UTF-8 text in GBK, by the C library (independent of the game's
// conversion), for what a test expects the game to write.
std::string toGbk(std::string_view utf8);

}  // namespace vm::test
