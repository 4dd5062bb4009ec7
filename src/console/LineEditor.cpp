#include "console/LineEditor.h"

#include <vector>

#include "console/ControlBytes.h"
#include "console/LineReader.h"
#include "text/Gbk.h"

namespace vm {

namespace {

// Hands the decoder an Escape already taken, then the rest of the input.
class AfterEscape : public ByteSource {
 public:
  explicit AfterEscape(ByteSource& in) : in_(in) {}
  int next() override { return taken_ ? in_.next() : (taken_ = true, kEscape); }
  int peekFollowing() override { return taken_ ? in_.peekFollowing() : kEscape; }

 private:
  ByteSource& in_;
  bool taken_ = false;
};

int utf8Length(int lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

bool isDigit(int b) { return b >= '0' && b <= '9'; }

// A UTF-8 character from its lead byte `b`, converted.
std::string takeUtf8(ByteSource& in, int b) {
  std::string typed(1, static_cast<char>(b));
  for (int i = 1; i < utf8Length(b); ++i) {
    int c = in.peekFollowing();
    if (c < 0x80 || c >= 0xC0) break;  // a cut-off sequence: convert what came
    typed.push_back(static_cast<char>(in.next()));
  }
  return b < 0x80 ? typed : gbk(typed);
}

// A GBK character from its lead byte `b`, as it came. A GB18030 terminal
// sends four bytes for a character GBK lacks, the second and the fourth
// digits: the whole sequence is one "?", not a "?" and two digits.
std::string takeGbk(ByteSource& in, int b) {
  if (b < 0x80) return std::string(1, static_cast<char>(b));
  const int second = in.peekFollowing();
  if (b != 0x80 && b != 0xFF && isDigit(second)) {
    in.next();
    const int third = in.peekFollowing();
    if (third >= 0x81 && third <= 0xFE) {
      in.next();
      if (isDigit(in.peekFollowing())) in.next();
    }
    return "?";
  }
  const char pair[2] = {static_cast<char>(b), static_cast<char>(second)};
  if (second < 0 || gbkCharLength(std::string_view(pair, 2), 0) != 2) return "?";  // a stray byte
  in.next();
  return std::string(pair, 2);
}

// Where an echoed character went, to take it back.
struct Echo {
  int row;
  int col;
  size_t bytes;
};

}  // namespace

std::optional<std::string> LineEditor::read() {
  std::string line;
  std::vector<Echo> echoed;
  for (;;) {
    show();
    int b = in.next();
    if (b < 0) return line.empty() ? std::nullopt : std::optional<std::string>(line);
    if (b == kCtrlC) interrupt();
    if (b == kCtrlZ) {
      suspend();
      continue;
    }
    if (b == '\r' || b == '\n') {
      screen.write("\n");
      show();
      return line + '\n';
    }
    if (b == kBackspace || b == kDelete) {
      if (echoed.empty()) continue;
      const Echo e = echoed.back();
      echoed.pop_back();
      line.resize(line.size() - e.bytes);
      screen.moveTo(e.row, e.col);
      screen.write(std::string(e.bytes, ' '));
      screen.moveTo(e.row, e.col);
      continue;
    }
    if (b == kEscape) {  // an arrow or function key: no meaning in an answer
      AfterEscape rest(in);
      const int k = decodeKey(rest);
      if (k == key::Interrupt) interrupt();
      if (k == key::Suspend) suspend();
      continue;
    }
    if (b < 0x20) continue;
    const std::string ch = encoding == TerminalEncoding::Gbk ? takeGbk(in, b) : takeUtf8(in, b);
    if (line.size() + ch.size() > kAnswerLineBytes) continue;  // neither kept nor echoed
    const int row = screen.row();
    const int col = screen.col();
    screen.write(ch);
    // A character that wrapped starts the new row.
    echoed.push_back(screen.row() == row ? Echo{row, col, ch.size()} : Echo{screen.row(), 0, ch.size()});
    line += ch;
  }
}

}  // namespace vm
