/*
 * Drives LineEditor with scripted keystrokes from StringInput and checks the line read, the echo
 * left on a ScreenModel, and the handling of control keys, GBK bytes and overlong input. The
 * editor takes the input, the screen, the terminal encoding and three callbacks. The test counts
 * the first, makes the Ctrl-C one throw Interrupted so read never returns, and counts the Ctrl-Z
 * one. A fresh input, screen and editor are built for every case, so no state carries over between
 * cases.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "console/LineEditor.h"
#include "console/LineReader.h"
#include "console/StringInput.h"
#include "text/Gbk.h"

namespace vm::test {
namespace {

// Thrown by the Ctrl-C callback so a test can see through EXPECT_THROW that read was cut short.
struct Interrupted : std::runtime_error {
  Interrupted() : std::runtime_error("Ctrl-C") {}
};

struct EditCase {
  const char* name;
  TerminalEncoding encoding;        // of the terminal
  std::string typed;                // as the terminal sends it
  // Enter or line feed ends the line and appends a newline. End of input returns what was typed
  // without one, or nullopt if nothing was typed.
  std::optional<std::string> line;  // UTF-8, as read (the editor keeps GBK)
  std::string echo;                 // the prompt row afterwards, UTF-8
};

constexpr TerminalEncoding kUtf8 = TerminalEncoding::Utf8;
constexpr TerminalEncoding kGbk = TerminalEncoding::Gbk;

TEST(TerminalLineEditorTest, TypedLinesAreEditedAndEchoed) {
  // Backspace removes a whole character, not a byte, in both encodings, and does nothing on an
  // empty line. Escape sequences and other control bytes are dropped. In GBK, each of the
  // following comes out as a single "?": a byte that begins no character, a lead byte followed by
  // a blank or by end of input, and a four-byte sequence.
  const EditCase cases[] = {
      {"digits", kUtf8, "12\r", "12\n", "? 12"},
      {"line feed ends a line too", kUtf8, "7\n", "7\n", "? 7"},
      {"backspace", kUtf8,
       "1\x7f"
       "2\r",
       "2\n", "? 2"},
      {"control-H backspace", kUtf8, "ab\bc\r", "ac\n", "? ac"},
      {"backspace on nothing", kUtf8,
       "\x7f\x7f"
       "b\r",
       "b\n", "? b"},
      {"Chinese typed in UTF-8", kUtf8, "中文\r", "中文\n", "? 中文"},
      {"backspace takes a whole character", kUtf8, "中文\x7f\r", "中\n", "? 中"},
      {"arrow keys are ignored", kUtf8, "a\x1b[Db\r", "ab\n", "? ab"},
      {"other control bytes are ignored", kUtf8,
       "a\x01\x02"
       "b\r",
       "ab\n", "? ab"},
      {"end of input after text", kUtf8, "xy", "xy", "? xy"},
      {"end of input at once", kUtf8, "", std::nullopt, "?"},
      // A GBK terminal's characters are kept as they came.
      {"Chinese typed in GBK", kGbk, "\xD6\xD0\xCE\xC4\r", "中文\n", "? 中文"},
      {"a GBK second byte in the ASCII range", kGbk, "\x81\x40\r", "丂\n", "? 丂"},
      {"backspace takes a whole GBK character", kGbk, "\xD6\xD0\xCE\xC4\x7f\r", "中\n", "? 中"},
      {"digits and Chinese in GBK", kGbk,
       "1\xD6\xD0"
       "2\r",
       "1中2\n", "? 1中2"},
      // GB18030 sends four bytes for a character GBK lacks: one "?", not
      // "?" and two digits that would change a number typed.
      {"a four-byte GB18030 character", kGbk,
       "1\x81\x30\x89\x38"
       "2\r",
       "1?2\n", "? 1?2"},
      {"a GBK lead byte before a blank", kGbk, "\xD6 a\r", "? a\n", "? ? a"},
      {"bytes that start nothing in GBK", kGbk,
       "\x80\xFF"
       "b\r",
       "??b\n", "? ??b"},
      {"a GBK lead byte at the end of input", kGbk, "x\xD6", "x?", "? x?"},
  };
  for (const EditCase& c : cases) {
    StringInput in(c.typed, StringInput::Delivery::Typed);
    // The prompt sits at row 5, column 0, so the echo follows it on that row. The expected rows
    // carry no trailing blank, as the case with nothing typed yields just "?".
    ScreenModel screen(122, 61);
    screen.moveTo(5, 0);
    screen.write("? ");
    int shown = 0;
    // The first callback is only required to run at least once per read, which is checked below.
    LineEditor editor{in, screen, c.encoding, [&] { ++shown; }, [] { throw Interrupted(); }, [] {}};
    std::optional<std::string> line = editor.read();
    ASSERT_EQ(line.has_value(), c.line.has_value()) << c.name;
    if (line) {
      // On a GBK terminal the line holds GBK bytes, so it is converted to UTF-8 before comparing
      // with the expected text.
      EXPECT_EQ(utf8(*line), *c.line) << c.name;
    }
    EXPECT_EQ(screen.rowText(5), c.echo) << c.name;
    EXPECT_GT(shown, 0) << c.name;
  }
}

TEST(TerminalLineEditorTest, EnterMovesTheOutputToTheNextRow) {
  StringInput in("5\r", StringInput::Delivery::Typed);
  ScreenModel screen(122, 61);
  screen.moveTo(5, 0);
  screen.write("? ");
  LineEditor editor{in, screen, TerminalEncoding::Utf8, [] {}, [] { throw Interrupted(); }, [] {}};
  editor.read();
  // Enter leaves the cursor at the start of the row below the prompt.
  EXPECT_EQ(screen.row(), 6);
  EXPECT_EQ(screen.col(), 0);
}

// Typing goes on past kAnswerLineBytes, but only the start of the line is
// kept: a character that would not fit whole is dropped.
struct LongLineCase {
  const char* name;
  std::string typed;
  std::string line;
};

TEST(TerminalLineEditorTest, AnOverlongLineKeepsItsStart) {
  // A line of exactly kAnswerLineBytes bytes is kept whole. In the last case one byte is left and
  // the character needs two, so the character is dropped and only the newline follows.
  const std::string fits(kAnswerLineBytes, 'x');
  const LongLineCase cases[] = {
      {"fits exactly", fits + "\r", fits + "\n"},
      {"far too long", fits + std::string(100000, 'y') + "\r", fits + "\n"},
      {"a double-byte character across the end", fits.substr(1) + "中\r", fits.substr(1) + "\n"},
  };
  for (const LongLineCase& c : cases) {
    StringInput in(c.typed, StringInput::Delivery::Typed);
    ScreenModel screen(122, 61);
    LineEditor editor{in, screen, kUtf8, [] {}, [] { throw Interrupted(); }, [] {}};
    EXPECT_EQ(editor.read(), c.line) << c.name;
  }
}

// Ctrl-C ends the game and Ctrl-Z stops it wherever they come, also right
// behind the start of an escape sequence.
struct CtrlCase {
  const char* name;
  std::string typed;
  bool interrupted;
  int suspended;
  std::string line;  // when not interrupted
};

TEST(TerminalLineEditorTest, CtrlCAndCtrlZActAtOnce) {
  // The escape-sequence cases show Ctrl-C and Ctrl-Z are acted on even mid-sequence. After Ctrl-Z,
  // reading goes on and later bytes still join the line.
  const CtrlCase cases[] = {
      {"Ctrl-C",
       "1\x03"
       "2\r",
       true, 0, ""},
      {"Ctrl-C after ESC [",
       "1\x1b[\x03"
       "2\r",
       true, 0, ""},
      {"Ctrl-C after ESC [ and a parameter",
       "\x1b[1;\x03"
       "2\r",
       true, 0, ""},
      {"Ctrl-C after ESC O",
       "\x1bO\x03"
       "2\r",
       true, 0, ""},
      {"Ctrl-Z",
       "a\x1a"
       "b\r",
       false, 1, "ab\n"},
      {"Ctrl-Z after ESC [",
       "a\x1b[\x1a"
       "b\r",
       false, 1, "ab\n"},
      {"Ctrl-Z twice",
       "\x1a\x1a"
       "7\r",
       false, 2, "7\n"},
  };
  for (const CtrlCase& c : cases) {
    StringInput in(c.typed, StringInput::Delivery::Typed);
    ScreenModel screen(122, 61);
    int suspended = 0;
    LineEditor editor{in, screen, kUtf8, [] {}, [] { throw Interrupted(); }, [&] { ++suspended; }};
    if (c.interrupted) {
      EXPECT_THROW(editor.read(), Interrupted) << c.name;
    } else {
      // Ctrl-Z adds nothing to the line: the bytes around it form the line as if it had not been
      // typed.
      EXPECT_EQ(editor.read(), c.line) << c.name;
    }
    EXPECT_EQ(suspended, c.suspended) << c.name;
  }
}

}  // namespace
}  // namespace vm::test
