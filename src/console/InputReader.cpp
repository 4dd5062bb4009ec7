#include "console/InputReader.h"

#include "console/KeyDecoder.h"
#include "console/LineEditor.h"
#include "console/LineReader.h"

namespace vm {

namespace {

// The bytes the decoder takes for one key, kept for the form it is
// recorded in.
class TakenBytes : public ByteSource {
 public:
  explicit TakenBytes(ByteSource& in) : in_(in) {}
  int next() override {
    const int b = in_.next();
    if (b >= 0) bytes.push_back(static_cast<char>(b));
    return b;
  }
  int peekFollowing() override { return in_.peekFollowing(); }

  std::string bytes;

 private:
  ByteSource& in_;
};

// The bytes up to and including the next '\n', at most kAnswerLineBytes of
// them before it (the rest of the line is read and dropped); a last line
// without one counts; nothing at end of input.
std::optional<std::string> streamLine(ByteSource& in) {
  std::string line;
  bool any = false;
  for (int b = in.next(); b >= 0; b = in.next()) {
    any = true;
    if (b == '\n') {
      line.push_back('\n');
      return line;
    }
    if (line.size() < kAnswerLineBytes) line.push_back(static_cast<char>(b));
  }
  if (!any) return std::nullopt;
  return line;
}

}  // namespace

int InputReader::key() {
  bytes_->beforeInput();
  for (;;)
    if (const int k = decoded(); k != key::NoKey) return k;
}

int InputReader::decoded() {
  ClickedCell* click = clicks_ ? &click_ : nullptr;
  if (!bytes_->listensToTaken()) {
    int k = decodeKey(*bytes_, click);
    if (!bytes_->typed()) k = pipedKey(k);
    if (viKeys_) k = viKey(k);
    return k;
  }
  TakenBytes taken(*bytes_);
  int k = decodeKey(taken, click);
  if (!bytes_->typed()) k = pipedKey(k);
  if (k == key::Interrupt || k == key::Suspend || k == key::Click || k == key::NoKey) return k;
  if (viKeys_) k = viKey(k);
  if (k != key::EndOfInput) bytes_->taken(scriptedForm(k, taken.bytes));
  return k;
}

void InputReader::takenFromClick(int key) {
  if (bytes_->listensToTaken()) bytes_->taken(scriptedForm(key, {}));
}

std::optional<std::string> InputReader::answer(const AnswerEcho* echo) {
  bytes_->beforeInput();
  std::optional<std::string> line;
  if (bytes_->typed() && echo) {
    LineEditor editor{*bytes_, echo->screen, echo->encoding, echo->show, echo->interrupt, echo->suspend};
    line = editor.read();
  } else {
    line = streamLine(*bytes_);
  }
  if (line) bytes_->taken(*line);
  return line;
}

}  // namespace vm
