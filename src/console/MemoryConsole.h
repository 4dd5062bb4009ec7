#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/InputReader.h"
#include "console/LineReader.h"
#include "console/ModelConsole.h"
#include "console/StringInput.h"

namespace vm {

// An in-memory console of 122 x 61 cells for tests and benchmarks: keys and
// answers come from a string, read through the same input path as a piped
// standard input is; pauses are recorded, not waited.
class MemoryConsole : public ModelConsole {
 public:
  // `clicks`: mouse reports in the input are clicks (InputReader).
  explicit MemoryConsole(std::string input = {}, bool clicks = false);

  // Appends bytes to the scripted input.
  void feed(std::string_view bytes) { script_.append(bytes); }

  int readKey() override { return input_.key(); }
  ClickedCell clickedCell() const override { return input_.clickedCell(); }
  void takenFromClick(int key) override { input_.takenFromClick(key); }
  void sleep(int ms) override { sleeps_.push_back(ms); }
  LineReader& answers() override { return answers_; }

  const std::vector<int>& sleeps() const { return sleeps_; }
  // Bytes of the script not read yet.
  std::string_view unread() const { return script_.unread(); }

 private:
  StringInput script_;
  InputReader input_;
  LineReader answers_;
  std::vector<int> sleeps_;
};

}  // namespace vm
