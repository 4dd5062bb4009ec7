#pragma once

#include <string>
#include <string_view>

namespace vm::test {

// A script of keys written short: U, D, L and R are the arrow keys as a
// terminal sends them, a number repeats the letter after it ("9R2D"), and
// any other character stands for itself.
inline std::string keyScript(std::string_view moves) {
  std::string bytes;
  int repeat = 0;
  for (char m : moves) {
    if (m >= '0' && m <= '9') {
      repeat = repeat * 10 + (m - '0');
      continue;
    }
    const std::string one = m == 'U'   ? "\x1b[A"
                            : m == 'D' ? "\x1b[B"
                            : m == 'R' ? "\x1b[C"
                            : m == 'L' ? "\x1b[D"
                                       : std::string(1, m);
    for (int i = 0; i < (repeat == 0 ? 1 : repeat); ++i) bytes += one;
    repeat = 0;
  }
  return bytes;
}

}  // namespace vm::test
