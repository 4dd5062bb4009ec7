#pragma once

#include "console/Keys.h"

namespace vm {

// A stream of input bytes for the decoder.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte, blocking; -1 at end of input.
  virtual int next() = 0;
  // The byte that follows within an escape sequence, without taking it;
  // -1 when none follows (end of input, or on a terminal a lone Escape).
  virtual int peekFollowing() = 0;
};

// Scan code of a letter of either case, or key::Unknown.
int letterScanCode(int byte);

// Reads one key: ESC [ A..D and ESC O A..D are the arrows (modifier
// parameters are ignored), other escape sequences are swallowed whole as
// key::Unknown, a letter is its scan code, byte 3 (Ctrl-C) is
// key::Interrupt and byte 26 (Ctrl-Z) key::Suspend, also where either cuts
// an escape sequence short; any other byte is key::Unknown.
int decodeKey(ByteSource& in);

}  // namespace vm
