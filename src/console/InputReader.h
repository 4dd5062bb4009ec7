#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/ByteSource.h"
#include "console/Keys.h"
#include "console/ScreenModel.h"
#include "text/TerminalEncoding.h"

namespace vm {

// Where a typed answer is echoed, and what the console does meanwhile
// (see LineEditor).
struct AnswerEcho {
  ScreenModel& screen;
  TerminalEncoding encoding;
  std::function<void()> show;       // sends the echo to the terminal
  std::function<void()> interrupt;  // Ctrl-C; does not return
  std::function<void()> suspend;    // Ctrl-Z; returns when the game goes on
};

// Keys and answer lines from a ByteSource, as every console reads them:
// one key decoder (decodeKey) and one answer reader, whose lines keep at
// most kAnswerLineBytes bytes. Typed bytes (a terminal) give Ctrl-C and
// Ctrl-Z as keys, and their answers are edited and echoed when the console
// gives an echo; in a stream (a pipe, a string, a recording) those are
// bytes like others and an answer is the next line as it stands. The
// source is told before each key or answer and after each one taken.
class InputReader {
 public:
  InputReader(ByteSource& bytes, bool viKeys, bool clicks = false) : bytes_(&bytes), viKeys_(viKeys), clicks_(clicks) {}

  // Reads from another source from now on (a wrapper of this one).
  void readFrom(ByteSource& bytes) { bytes_ = &bytes; }
  ByteSource& source() const { return *bytes_; }

  // One key: its scan code, key::EndOfInput once input has ended, and from
  // typed bytes key::Interrupt or key::Suspend, which are the console's to
  // act on and are not taken as the game's input. With vi keys, h j k l are
  // the arrows. With clicks, a press of the left button on a cell is
  // key::Click (its cell in clickedCell()) and every other mouse report is
  // passed over; neither is taken as input: the keys a click stands for are
  // (takenFromClick).
  int key();
  ClickedCell clickedCell() const { return click_; }
  // A key the game made of a click, taken as if typed: a recording holds
  // it as the key.
  void takenFromClick(int key);
  // One answer line with its '\n' (a last line may lack it), or nothing at
  // end of input.
  std::optional<std::string> answer(const AnswerEcho* echo);

 private:
  int decoded();

  ByteSource* bytes_;
  bool viKeys_;
  bool clicks_;
  ClickedCell click_;
};

}  // namespace vm
