#pragma once

#include <string>
#include <string_view>

#include "console/ByteSource.h"
#include "console/Keys.h"

namespace vm {

// Scan code of a letter of either case, or key::Unknown.
int letterScanCode(int byte);

// Reads one key: ESC [ A..D and ESC O A..D are the arrows (modifier
// parameters are ignored), other escape sequences are swallowed whole as
// key::Unknown, a letter is its scan code, byte 3 (Ctrl-C) is
// key::Interrupt and byte 26 (Ctrl-Z) key::Suspend, also where either cuts
// an escape sequence short; any other byte is key::Unknown.
//
// Given `click`, xterm's SGR mouse reports (ESC [ < button ; column ; row,
// then M for a press or m for a release) are read as well: a press of the
// left button, with or without Shift, Alt or Ctrl, is key::Click with its
// cell in `click`; every other report (a release, a drag, the wheel, another
// button, a cell numbered 0 or past 9999, a report that does not parse) is
// key::NoKey. Without it a report is an escape sequence like any other.
int decodeKey(ByteSource& in, ClickedCell* click = nullptr);

// A key as it counts when it came through a pipe: Ctrl-C and Ctrl-Z are
// keys only on a terminal, and their bytes in a stream are unknown keys
// like any other.
int pipedKey(int key);

// With vi keys, h, j, k and l are the arrows left, down, up and right; any
// other key is itself.
int viKey(int key);

// The bytes that stand for a key in a piped input stream, from the bytes it
// was read from (`taken`): an arrow is ESC [ A to D however it came, a lone
// Escape, which only a terminal's pause tells from the start of a
// sequence, is the complete sequence ESC [ ~ that does nothing, and every
// other key is the bytes it came as.
std::string scriptedForm(int key, std::string_view taken);

}  // namespace vm
