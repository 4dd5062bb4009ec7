#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "console/Gbk.h"
#include "console/LineEditor.h"

namespace vm::test {
namespace {

// Typed bytes as a raw terminal delivers them.
class Typed : public ByteSource {
 public:
  explicit Typed(std::string bytes) : bytes_(std::move(bytes)) {}
  int next() override { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : -1; }
  int peekFollowing() override { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_]) : -1; }

 private:
  std::string bytes_;
  size_t pos_ = 0;
};

struct Interrupted : std::runtime_error {
  Interrupted() : std::runtime_error("Ctrl-C") {}
};

struct EditCase {
  const char* name;
  TerminalEncoding encoding;        // of the terminal
  std::string typed;                // as the terminal sends it
  std::optional<std::string> line;  // UTF-8, as read (the editor keeps GBK)
  std::string echo;                 // the prompt row afterwards, UTF-8
};

constexpr TerminalEncoding kUtf8 = TerminalEncoding::Utf8;
constexpr TerminalEncoding kGbk = TerminalEncoding::Gbk;

TEST(TerminalLineEditorTest, TypedLinesAreEditedAndEchoed) {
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
       "a\x01\x1a"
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
    Typed in(c.typed);
    ScreenModel screen(122, 61);
    screen.moveTo(0, 5);
    screen.write("? ");
    int shown = 0;
    LineEditor editor{in, screen, c.encoding, [&] { ++shown; }, [] { throw Interrupted(); }};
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
  Typed in("5\r");
  ScreenModel screen(122, 61);
  screen.moveTo(0, 5);
  screen.write("? ");
  LineEditor editor{in, screen, TerminalEncoding::Utf8, [] {}, [] { throw Interrupted(); }};
  editor.read();
  EXPECT_EQ(screen.row(), 6);
  EXPECT_EQ(screen.col(), 0);
}

TEST(TerminalLineEditorTest, CtrlCEndsTheGame) {
  Typed in(
      "1\x03"
      "2\r");
  ScreenModel screen(122, 61);
  LineEditor editor{in, screen, TerminalEncoding::Utf8, [] {}, [] { throw Interrupted(); }};
  EXPECT_THROW(editor.read(), Interrupted);
}

}  // namespace
}  // namespace vm::test
