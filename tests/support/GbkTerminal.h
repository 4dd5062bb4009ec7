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

}  // namespace vm::test
