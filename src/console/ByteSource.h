#pragma once

#include <string_view>

namespace vm {

// The bytes a console reads its keys and answers from: a terminal, a pipe,
// a string, a recording. Every console reads through the same key decoder
// and answer reader (InputReader) over one of these; a wrapper around a
// source (a recording, a replay's pace) sees every key and answer whole.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The next byte, blocking; -1 at end of input.
  virtual int next() = 0;
  // The byte that follows within an escape sequence, without taking it;
  // -1 when none follows (end of input, or on a terminal a lone Escape).
  virtual int peekFollowing() = 0;
  // Whether the bytes are typed at a terminal as they come: Ctrl-C and
  // Ctrl-Z are then keys, and answers are edited and echoed. Otherwise they
  // are a stream (a pipe, a file, a recording) where every byte is data.
  virtual bool typed() const { return false; }

  // Told before each key or answer is read, once what it follows is shown.
  virtual void beforeInput() {}
  // Told after each key or answer line the game takes, in the form a piped
  // stream carries it (see scriptedForm), when it listens: working out that
  // form costs a little on every key, so only a source that wants it (a
  // recording) says so.
  virtual bool listensToTaken() const { return false; }
  virtual void taken(std::string_view asPiped) { static_cast<void>(asPiped); }
};

}  // namespace vm
