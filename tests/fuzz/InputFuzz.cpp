#include <algorithm>
#include <array>

#include "console/InputReader.h"
#include "console/KeyDecoder.h"
#include "console/LineReader.h"
#include "console/ScreenModel.h"
#include "console/StringInput.h"
#include "fuzz/FuzzTargets.h"
#include "support/GameChecks.h"

namespace vm::fuzz {

namespace {

// Ctrl-C in the line editor: the game exits there, the fuzzer stops reading.
struct Interrupted {};

bool knownKey(int k) {
  static constexpr std::array kFixed = {key::Up,      key::Down,       key::Left,      key::Right,
                                        key::Unknown, key::EndOfInput, key::Interrupt, key::Suspend};
  if (std::find(kFixed.begin(), kFixed.end(), k) != kFixed.end()) return true;
  for (int letter = 'a'; letter <= 'z'; ++letter)
    if (letterScanCode(letter) == k) return true;
  return false;
}

enum Read { Key, Int, Word, Char };

constexpr unsigned kReadCountBits = 0x3F;
constexpr unsigned kGbkBit = 0x40;
constexpr unsigned kTerminalBit = 0x80;
constexpr unsigned kMouseBit = 0x04;  // of the first read's byte, above the read's kind

}  // namespace

// The input: one byte whose low six bits count the reads that follow, whose
// bit 7 chooses the line editor of a raw terminal over a pipe and whose bit
// 6 makes that terminal a GBK one rather than UTF-8, then that many bytes, each naming a read (modulo 4: key, number,
// word, character; used over and over; bit 2 of the first one reads mouse
// reports as clicks), then the byte stream.
std::string fuzzInput(std::string_view input) {
  const unsigned head = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
  input.remove_prefix(std::min<size_t>(input.size(), 1));
  std::string_view reads = input.substr(0, std::min<size_t>(head & kReadCountBits, input.size()));
  input.remove_prefix(reads.size());
  if (reads.empty()) reads = std::string_view("\0", 1);  // keys only
  const bool terminal = (head & kTerminalBit) != 0;
  const TerminalEncoding encoding = (head & kGbkBit) ? TerminalEncoding::Gbk : TerminalEncoding::Utf8;

  // The game's own input path: the decoder, and the answer reader with the
  // line editor of a raw terminal or the line splitter of a pipe.
  StringInput bytes(std::string(input), terminal ? StringInput::Delivery::Typed : StringInput::Delivery::Piped);
  const bool mouse = (static_cast<unsigned char>(reads[0]) & kMouseBit) != 0;
  InputReader reader(bytes, false, mouse);
  ScreenModel screen(122, 61);
  const AnswerEcho echo{screen, encoding, [] {}, [] { throw Interrupted(); }, [] {}};
  std::string lone;  // the first orphaned half an echo left
  LineReader answers([&] {
    std::optional<std::string> line = reader.answer(&echo);
    if (lone.empty()) lone = test::orphanedHalf(screen);
    return line;
  });

  // Every read takes at least one byte or finds the end, so the stream
  // runs out within as many reads as it has bytes.
  std::string broken = "reads went on past the end of the input";
  try {
    for (size_t n = 0; n <= input.size() && !broken.empty(); ++n) {
      switch (static_cast<Read>(static_cast<unsigned char>(reads[n % reads.size()]) % 4)) {
        case Key: {
          const int k = reader.key();
          if (k == key::Click) {
            const ClickedCell c = reader.clickedCell();
            if (!mouse) return "a click read without the mouse";
            if (c.row < 0 || c.col < 0 || c.row > 9998 || c.col > 9998) return "a click off every screen";
            break;
          }
          if (!knownKey(k)) return "unknown key code " + std::to_string(k);
          if (k == key::EndOfInput) broken.clear();
          break;
        }
        case Int: {
          int value = 0;
          if (!answers.readInt(value) && answers.atEnd()) broken.clear();
          break;
        }
        case Word: {
          std::string word;
          if (!answers.readWord(word))
            broken.clear();
          else if (word.empty())
            return "an empty word read";
          break;
        }
        case Char:
          if (answers.get() < 0) broken.clear();
          break;
      }
    }
  } catch (const Interrupted&) {
    broken.clear();
  }
  return lone.empty() ? broken : lone + " after an echo";
}

std::string inputFuzzInput(std::string_view reads, Answers answers, std::string_view stream) {
  const unsigned how = answers == Answers::Pipe           ? 0
                       : answers == Answers::Utf8Terminal ? kTerminalBit
                                                          : kTerminalBit | kGbkBit;
  std::string input(1, static_cast<char>(reads.size() | how));
  for (char r : reads) input += static_cast<char>(r - '0');
  input += stream;
  return input;
}

}  // namespace vm::fuzz
