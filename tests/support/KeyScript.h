#pragma once

#include <string>
#include <string_view>

namespace vm::test {

// Byte sequences of the arrow keys, as a terminal sends them and a piped
// standard input carries them.
inline const std::string kUp = "\x1b[A";
inline const std::string kDown = "\x1b[B";
inline const std::string kRight = "\x1b[C";
inline const std::string kLeft = "\x1b[D";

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
    const std::string one = m == 'U'   ? kUp
                            : m == 'D' ? kDown
                            : m == 'R' ? kRight
                            : m == 'L' ? kLeft
                                       : std::string(1, m);
    for (int i = 0; i < (repeat == 0 ? 1 : repeat); ++i) bytes += one;
    repeat = 0;
  }
  return bytes;
}

}  // namespace vm::test
