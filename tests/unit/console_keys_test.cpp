// The Windows console's input records, translated into the bytes a terminal
// sends, reach the same key decoder and line editor as on POSIX. The
// translation needs no Windows header, so it is tested on every system.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/KeyDecoder.h"
#include "console/Keys.h"
#include "console/StringInput.h"
#include "platform/windows/ConsoleKeys.h"

namespace vm::test {
namespace {

using platform::windows::ConsoleEvent;
using platform::windows::ConsoleKeyTranslator;
namespace con = platform::windows::console;

// Builds a key press with the given virtual key, UTF-16 unit and modifier flags; repeatCount is
// left at its default.
ConsoleEvent keyDown(std::uint16_t virtualKey, char16_t character, std::uint32_t controlState = 0) {
  ConsoleEvent e;
  e.kind = ConsoleEvent::Kind::Key;
  e.keyDown = true;
  e.virtualKey = virtualKey;
  e.character = character;
  e.controlState = controlState;
  return e;
}

// A release keeps the same key and character; the Alt-and-digits case relies on the character
// arriving with a release.
ConsoleEvent keyUp(std::uint16_t virtualKey, char16_t character) {
  ConsoleEvent e = keyDown(virtualKey, character);
  e.keyDown = false;
  return e;
}

// Row and column are 0-based window cells; the translator reports them 1-based, so a press at row
// 1, column 23 becomes "\x1b[<0;24;2M" (column first).
ConsoleEvent mouse(int row, int col, std::uint32_t buttons, std::uint32_t flags = 0) {
  ConsoleEvent e;
  e.kind = ConsoleEvent::Kind::Mouse;
  e.mouseRow = row;
  e.mouseCol = col;
  e.buttons = buttons;
  e.mouseFlags = flags;
  return e;
}

ConsoleEvent resize() {
  ConsoleEvent e;
  e.kind = ConsoleEvent::Kind::Resize;
  return e;
}

// resizes counts the events for which the translator's add returned true.
struct Translated {
  std::string bytes;
  int resizes = 0;
};

// One translator takes every event in turn, so state held between events, such as the first half
// of a surrogate pair or the left button being down, carries from one to the next.
Translated translate(const std::vector<ConsoleEvent>& events) {
  ConsoleKeyTranslator t;
  Translated out;
  for (const ConsoleEvent& e : events) out.resizes += t.add(e, out.bytes) ? 1 : 0;
  return out;
}

// Reads keys with the typed delivery until the decoder reports the end of input, which is not
// itself kept.
std::vector<int> decodeAll(const std::string& bytes) {
  StringInput in(bytes, StringInput::Delivery::Typed);
  std::vector<int> keys;
  for (int k = decodeKey(in); k != key::EndOfInput; k = decodeKey(in)) keys.push_back(k);
  return keys;
}

// A letter key's virtual key code is its upper-case ASCII code.
constexpr std::uint16_t kVkA = 'A';
constexpr std::uint16_t kVkB = 'B';
constexpr std::uint16_t kVkC = 'C';
constexpr std::uint16_t kVkShift = 0x10;
constexpr std::uint16_t kVkReturn = 0x0D;
constexpr std::uint16_t kVkBack = 0x08;
constexpr std::uint16_t kVkF1 = 0x70;
constexpr std::uint16_t kVkProcessKey = 0xE5;  // what an input method sends typed text with

struct KeyCase {
  const char* what;
  std::vector<ConsoleEvent> events;
  std::vector<int> keys;
};

TEST(ConsoleKeysTest, RecordsDecodeToTheGamesKeys) {
  // Control state 0x0010 marks Shift as held; the arrow's sequence does not change with it.
  const KeyCase cases[] = {
      {"arrows",
       {keyDown(con::kUp, 0), keyDown(con::kDown, 0), keyDown(con::kLeft, 0), keyDown(con::kRight, 0)},
       {key::Up, key::Down, key::Left, key::Right}},
      {"an arrow with Shift held is still the arrow", {keyDown(kVkShift, 0), keyDown(con::kUp, 0, 0x0010)}, {key::Up}},
      {"letters of either case", {keyDown(kVkA, u'a'), keyDown(kVkB, u'B')}, {key::A, key::B}},
      {"releases type nothing", {keyUp(kVkA, u'a'), keyUp(con::kUp, 0)}, {}},
      {"a held key repeats",
       {[] {
         // A repeat count of 3 yields the same key three times.
         ConsoleEvent e = keyDown(con::kLeft, 0);
         e.repeatCount = 3;
         return e;
       }()},
       {key::Left, key::Left, key::Left}},
      {"Ctrl-C is the interrupt", {keyDown(kVkC, 0x03, con::kLeftCtrl)}, {key::Interrupt}},
      {"Ctrl-C from a layout that gives no character", {keyDown(kVkC, 0, con::kRightCtrl)}, {key::Interrupt}},
      {"a function key is one unknown key, not letters", {keyDown(kVkF1, 0)}, {key::Unknown}},
      {"Alt with a letter is an unknown key and then the letter",
       {keyDown(kVkA, u'a', con::kLeftAlt)},
       {key::Unknown, key::A}},
      {"a key that types nothing and has no sequence brings nothing", {keyDown(kVkShift, 0)}, {}},
      {"a resize brings no key", {resize()}, {}},
  };
  // Each case goes through the translator and then the key decoder, so the expected keys are those
  // the game itself would see.
  for (const KeyCase& c : cases) EXPECT_EQ(decodeAll(translate(c.events).bytes), c.keys) << c.what;
}

struct BytesCase {
  const char* what;
  std::vector<ConsoleEvent> events;
  std::string bytes;
};

// What the answer reader and the line editor get: UTF-8 and the control
// bytes of a terminal.
TEST(ConsoleKeysTest, TypedCharactersBecomeTheBytesATerminalSends) {
  // A surrogate pair becomes one UTF-8 character; a half with no partner is dropped and the next
  // character still comes through.
  const BytesCase cases[] = {
      {"Enter is a carriage return", {keyDown(kVkReturn, u'\r')}, "\r"},
      {"Backspace", {keyDown(kVkBack, 0x08)}, "\x08"},
      {"an ideograph from an input method", {keyDown(kVkProcessKey, u'勇'), keyDown(kVkProcessKey, u'者')}, "勇者"},
      {"a character in two halves", {keyDown(0, 0xD83D), keyDown(0, 0xDE00)}, "😀"},
      {"a lone second half is dropped", {keyDown(0, 0xDE00), keyDown(kVkA, u'a')}, "a"},
      {"a first half followed by another character is dropped", {keyDown(0, 0xD83D), keyDown(kVkA, u'a')}, "a"},
      {"Alt and digits: the character comes with the release of Alt",
       {keyDown(con::kMenu, 0, con::kLeftAlt), keyUp(con::kMenu, u'é')},
       "é"},
      {"AltGr (right Alt with Ctrl) types its character without an escape",
       {keyDown('Q', u'@', con::kRightAlt | con::kLeftCtrl)},
       "@"},
      {"an arrow as xterm sends it", {keyDown(con::kRight, 0)}, "\x1b[C"},
  };
  // Compares raw bytes, before any decoding.
  for (const BytesCase& c : cases) EXPECT_EQ(translate(c.events).bytes, c.bytes) << c.what;
}

// The left button's press and release are xterm's SGR reports, numbered
// from 1, which the key decoder reads as a click with --mouse; nothing else
// the mouse does sends a byte.
TEST(ConsoleKeysTest, TheLeftButtonIsReportedAsATerminalReportsIt) {
  // Flag and button values for the mouse records that only these cases use.
  constexpr std::uint32_t kMoved = 0x0001;
  constexpr std::uint32_t kWheeled = 0x0004;
  constexpr std::uint32_t kRightButton = 0x0002;
  // A press ends its report with "M" and a release with "m"; a press is reported where it happened
  // and a release where the button came up, so a drag gives a press at column 2 and a release at
  // column 10 with nothing between them.
  const BytesCase cases[] = {
      {"a click", {mouse(1, 23, con::kLeftButton), mouse(1, 23, 0)}, "\x1b[<0;24;2M\x1b[<0;24;2m"},
      {"a double click: a press, a release, and the second press flagged",
       {mouse(3, 4, con::kLeftButton), mouse(3, 4, 0), mouse(3, 4, con::kLeftButton, con::kDoubleClick),
        mouse(3, 4, 0)},
       "\x1b[<0;5;4M\x1b[<0;5;4m\x1b[<0;5;4M\x1b[<0;5;4m"},
      {"moves, held or not, send nothing",
       {mouse(1, 1, 0, kMoved), mouse(1, 1, con::kLeftButton), mouse(1, 9, con::kLeftButton, kMoved), mouse(1, 9, 0)},
       "\x1b[<0;2;2M\x1b[<0;10;2m"},
      {"the wheel sends nothing", {mouse(1, 1, 0x00780000, kWheeled)}, ""},
      {"the right button sends nothing", {mouse(1, 1, kRightButton), mouse(1, 1, 0)}, ""},
      {"the right button pressed while the left is held changes nothing",
       {mouse(2, 2, con::kLeftButton), mouse(2, 2, con::kLeftButton | kRightButton), mouse(2, 2, 0)},
       "\x1b[<0;3;3M\x1b[<0;3;3m"},
      {"a cell left of or above the window sends nothing", {mouse(-1, 5, con::kLeftButton), mouse(-1, 5, 0)}, ""},
  };
  for (const BytesCase& c : cases) EXPECT_EQ(translate(c.events).bytes, c.bytes) << c.what;

  // The decoder turns the 1-based report back into the 0-based cell of the record, and reads the
  // release as no key.
  StringInput in(translate({mouse(1, 23, con::kLeftButton), mouse(1, 23, 0)}).bytes, StringInput::Delivery::Typed);
  ClickedCell cell;
  EXPECT_EQ(decodeKey(in, &cell), key::Click);
  EXPECT_EQ(cell, (ClickedCell{1, 23}));
  EXPECT_EQ(decodeKey(in, &cell), key::NoKey) << "the release";
}

TEST(ConsoleKeysTest, AResizeRecordIsReportedAndOnlyIt) {
  EXPECT_EQ(translate({resize()}).resizes, 1);
  EXPECT_EQ(translate({keyDown(kVkA, u'a'), resize(), keyDown(con::kUp, 0), resize()}).resizes, 2);
  // A default record counts as no resize.
  EXPECT_EQ(translate({keyDown(kVkA, u'a'), ConsoleEvent{}}).resizes, 0);  // a focus or menu record
}

}  // namespace
}  // namespace vm::test
