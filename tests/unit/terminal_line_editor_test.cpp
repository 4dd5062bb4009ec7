#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "console/Gbk.h"
#include "console/LineEditor.h"
#include "console/LineReader.h"
#include "support/TypedBytes.h"

namespace vm::test {
namespace {

struct Interrupted : std::runtime_error {
  Interrupted() : std::runtime_error("Ctrl-C") {}
};

struct EditCase {
  const char* name;
  std::string typed;                // UTF-8, as typed
  std::optional<std::string> line;  // UTF-8, as read
  std::string echo;                 // the prompt row afterwards, UTF-8
};

TEST(TerminalLineEditorTest, TypedLinesAreEditedAndEchoed) {
  const EditCase cases[] = {
      {"digits", "12\r", "12\n", "? 12"},
      {"line feed ends a line too", "7\n", "7\n", "? 7"},
      {"backspace",
       "1\x7f"
       "2\r",
       "2\n", "? 2"},
      {"control-H backspace", "ab\bc\r", "ac\n", "? ac"},
      {"backspace on nothing",
       "\x7f\x7f"
       "b\r",
       "b\n", "? b"},
      {"Chinese typed in UTF-8", "中文\r", "中文\n", "? 中文"},
      {"backspace takes a whole character", "中文\x7f\r", "中\n", "? 中"},
      {"arrow keys are ignored", "a\x1b[Db\r", "ab\n", "? ab"},
      {"other control bytes are ignored",
       "a\x01\x02"
       "b\r",
       "ab\n", "? ab"},
      {"end of input after text", "xy", "xy", "? xy"},
      {"end of input at once", "", std::nullopt, "?"},
  };
  for (const EditCase& c : cases) {
    TypedBytes in(c.typed);
    ScreenModel screen(122, 61);
    screen.moveTo(0, 5);
    screen.write("? ");
    int shown = 0;
    LineEditor editor{in, screen, [&] { ++shown; }, [] { throw Interrupted(); }, [] {}};
    std::optional<std::string> line = editor.read();
    ASSERT_EQ(line.has_value(), c.line.has_value()) << c.name;
    if (line) {
      EXPECT_EQ(utf8(*line), *c.line) << c.name;
    }
    EXPECT_EQ(screen.rowText(5), c.echo) << c.name;
    EXPECT_GT(shown, 0) << c.name;
  }
}

TEST(TerminalLineEditorTest, EnterMovesTheOutputToTheNextRow) {
  TypedBytes in("5\r");
  ScreenModel screen(122, 61);
  screen.moveTo(0, 5);
  screen.write("? ");
  LineEditor editor{in, screen, [] {}, [] { throw Interrupted(); }, [] {}};
  editor.read();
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
  const std::string fits(kAnswerLineBytes, 'x');
  const LongLineCase cases[] = {
      {"fits exactly", fits + "\r", fits + "\n"},
      {"far too long", fits + std::string(100000, 'y') + "\r", fits + "\n"},
      {"a double-byte character across the end", fits.substr(1) + "中\r", fits.substr(1) + "\n"},
  };
  for (const LongLineCase& c : cases) {
    TypedBytes in(c.typed);
    ScreenModel screen(122, 61);
    LineEditor editor{in, screen, [] {}, [] { throw Interrupted(); }, [] {}};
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
    TypedBytes in(c.typed);
    ScreenModel screen(122, 61);
    int suspended = 0;
    LineEditor editor{in, screen, [] {}, [] { throw Interrupted(); }, [&] { ++suspended; }};
    if (c.interrupted) {
      EXPECT_THROW(editor.read(), Interrupted) << c.name;
    } else {
      EXPECT_EQ(editor.read(), c.line) << c.name;
    }
    EXPECT_EQ(suspended, c.suspended) << c.name;
  }
}

}  // namespace
}  // namespace vm::test
