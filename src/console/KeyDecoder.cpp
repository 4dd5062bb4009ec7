#include "console/KeyDecoder.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/ControlBytes.h"

namespace vm {

int letterScanCode(int byte) {
  // a..z in set 1: the three letter rows of the PC keyboard.
  static constexpr std::array<int, 26> kCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (byte >= 'a' && byte <= 'z') return kCodes[static_cast<std::size_t>(byte - 'a')];
  if (byte >= 'A' && byte <= 'Z') return kCodes[static_cast<std::size_t>(byte - 'A')];
  return key::Unknown;
}

namespace {

int arrow(int final) {
  switch (final) {
    case 'A': return key::Up;
    case 'B': return key::Down;
    case 'C': return key::Right;
    case 'D': return key::Left;
    default: return key::Unknown;
  }
}

bool ctrlCOrZ(int b) { return b == kCtrlC || b == kCtrlZ; }
int ctrlKey(int b) { return b == kCtrlC ? key::Interrupt : key::Suspend; }

// The parameters of an SGR mouse report after its '<': three decimal
// numbers, each at most kMostDigits digits, parted by ';'.
constexpr int kMostDigits = 4;
constexpr int kLeftPressMask = ~(4 | 8 | 16);  // Shift, Alt and Ctrl do not matter

bool parseMouseParameters(std::string_view text, int (&numbers)[3]) {
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && (at >= text.size() || text[at++] != ';')) return false;
    int digits = 0;
    numbers[i] = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      if (++digits > kMostDigits) return false;
      numbers[i] = numbers[i] * 10 + (text[at] - '0');
    }
    if (digits == 0) return false;
  }
  return at == text.size();
}

int mouseReport(std::string_view parameters, int final, ClickedCell& click) {
  int n[3];
  if (final != 'M' && final != 'm') return key::NoKey;
  if (!parseMouseParameters(parameters, n)) return key::NoKey;
  const int button = n[0];
  const int col = n[1];
  const int row = n[2];
  if (final != 'M' || (button & kLeftPressMask) != 0 || col < 1 || row < 1) return key::NoKey;
  click = {row - 1, col - 1};
  return key::Click;
}

}  // namespace

int decodeKey(ByteSource& in, ClickedCell* click) {
  int b = in.next();
  if (b < 0) return key::EndOfInput;
  if (ctrlCOrZ(b)) return ctrlKey(b);
  if (b != kEscape) return letterScanCode(b);
  // Ctrl-C and Ctrl-Z act at once even where they cut an escape sequence
  // short: no prefix of a sequence may swallow them.
  int intro = in.peekFollowing();
  if (intro == 'O') {
    in.next();
    if (in.peekFollowing() < 0) return key::Unknown;
    const int final = in.next();
    return ctrlCOrZ(final) ? ctrlKey(final) : arrow(final);
  }
  if (intro != '[') return key::Unknown;
  in.next();
  // Control sequence: parameter and intermediate bytes, then a final byte.
  // A mouse report's parameters are kept, as many as a report can hold.
  const bool mouse = click && in.peekFollowing() == '<';
  std::string parameters;
  if (mouse) in.next();
  for (;;) {
    int c = in.peekFollowing();
    if (c < 0) return key::Unknown;
    in.next();
    if (ctrlCOrZ(c)) return ctrlKey(c);
    if (c >= 0x40 && c <= 0x7E) return mouse ? mouseReport(parameters, c, *click) : arrow(c);
    if (c < 0x20 || c > 0x3F) return key::Unknown;
    if (mouse && parameters.size() <= 3 * kMostDigits + 2) parameters.push_back(static_cast<char>(c));
  }
}

int pipedKey(int key) { return key == key::Interrupt || key == key::Suspend ? key::Unknown : key; }

int viKey(int key) {
  if (key == letterScanCode('h')) return key::Left;
  if (key == letterScanCode('j')) return key::Down;
  if (key == letterScanCode('k')) return key::Up;
  if (key == letterScanCode('l')) return key::Right;
  return key;
}

std::string scriptedForm(int key, std::string_view taken) {
  switch (key) {
    case key::Up: return "\x1b[A";
    case key::Down: return "\x1b[B";
    case key::Right: return "\x1b[C";
    case key::Left: return "\x1b[D";
    default: break;
  }
  if (taken == "\x1b") return "\x1b[~";
  return std::string(taken);
}

}  // namespace vm
