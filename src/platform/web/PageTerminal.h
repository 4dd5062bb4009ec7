#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vm::platform::web {

// The page's window: the game's 122 x 61 cells.
inline constexpr int kPageCols = 122;
inline constexpr int kPageRows = 61;

// The terminal the page shows. The game's renderer sends it what it sends a
// terminal (UTF-8 text, cursor motions, erases, the sixteen colours); this
// keeps the grid of cells those bytes make, as a terminal would, and notes
// each cell that changed, so that the page touches only those. Every
// character beyond ASCII takes two cells: the game's text is GBK, where each
// of them is a double-byte pair (■ and — too). Free of browser headers, so
// that its tests run natively.
class PageTerminal {
 public:
  enum class Kind : std::uint8_t { Single, Wide, Second };
  struct Cell {
    char32_t ch = U' ';
    std::uint8_t fg = 7;  // console colours: 0 black, 1 blue, 2 green, 4 red, ...
    std::uint8_t bg = 0;
    Kind kind = Kind::Single;
    bool operator==(const Cell&) const = default;
  };

  PageTerminal(int cols = kPageCols, int rows = kPageRows);

  void feed(std::string_view bytes);
  const Cell& at(int row, int col) const { return cells_[static_cast<size_t>(row * cols_ + col)]; }
  int cols() const { return cols_; }
  int rows() const { return rows_; }

  // The cells changed since the last call, each once, as row * cols + col.
  std::vector<int> takeChanges();

 private:
  void control(unsigned char b);
  void escapeFinal(unsigned char b);
  void sgr();
  void put(char32_t ch, int width);
  void set(int row, int col, Cell c);
  void blank(int row, int col);
  void mark(int index);
  void eraseCells(int row, int from, int to);
  void lineFeed();
  int param(size_t i, int fallback) const;

  int cols_;
  int rows_;
  std::vector<Cell> cells_;
  std::vector<std::uint8_t> dirty_;
  std::vector<int> changes_;
  int row_ = 0;
  int col_ = 0;
  bool pendingWrap_ = false;
  std::uint8_t fg_ = 7;
  std::uint8_t bg_ = 0;

  enum class State : std::uint8_t { Text, Escape, Csi };
  State state_ = State::Text;
  std::vector<int> params_;
  bool privateMode_ = false;
  char32_t utf8_ = 0;  // the character being decoded
  int utf8Left_ = 0;   // continuation bytes still to come
};

}  // namespace vm::platform::web
