#pragma once

#include <string_view>

#include "console/Console.h"
#include "console/ScreenModel.h"

namespace vm {

// A console whose picture is a ScreenModel; the implementations differ only
// in where keys and answers come from and whether the picture is sent on.
class ModelConsole : public Console {
 public:
  ModelConsole(int width, int height) : screen_(width, height) {}

  void clear() override { screen_.clear(); }
  void requestSize(int, int) override {}
  void hideCursor() override { cursorHidden_ = true; }
  void writeAt(int row, int col, std::string_view text) override {
    screen_.moveTo(row, col);
    screen_.write(text);
  }
  void setColour(int fg, int bg) override { screen_.setColor(fg, bg); }
  void print(std::string_view text) override { screen_.write(text); }

  const ScreenModel& screen() const { return screen_; }
  ScreenModel& screen() { return screen_; }
  bool cursorHidden() const { return cursorHidden_; }

 protected:
  ScreenModel screen_;
  bool cursorHidden_ = false;
};

}  // namespace vm
