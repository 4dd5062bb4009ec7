#include "platform/web/PageTerminal.h"

#include <algorithm>

namespace vm::platform::web {

namespace {

// SGR's colour order (black, red, green, yellow, blue, ...) to the console's
// (black, blue, green, cyan, red, ...).
constexpr std::uint8_t kConsoleOfSgr[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

PageTerminal::PageTerminal(int cols, int rows)
    : cols_(cols), rows_(rows), cells_(static_cast<size_t>(cols * rows)), dirty_(static_cast<size_t>(cols * rows), 0) {}

std::vector<int> PageTerminal::takeChanges() {
  for (int i : changes_) dirty_[static_cast<size_t>(i)] = 0;
  std::vector<int> taken;
  taken.swap(changes_);
  return taken;
}

void PageTerminal::feed(std::string_view bytes) {
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    switch (state_) {
      case State::Escape:
        state_ = State::Text;
        if (b == '[') {
          state_ = State::Csi;
          params_.assign(1, -1);
          privateMode_ = false;
        }
        continue;
      case State::Csi:
        if (b >= '0' && b <= '9') {
          int& p = params_.back();
          p = (p < 0 ? 0 : p) * 10 + (b - '0');
          if (p > 9999) p = 9999;
        } else if (b == ';') {
          params_.push_back(-1);
        } else if (b == '?') {
          privateMode_ = true;
        } else if (b >= 0x40 && b <= 0x7E) {
          state_ = State::Text;
          escapeFinal(b);
        } else if (b < 0x20 || b > 0x7E) {
          state_ = State::Text;  // not a sequence after all
        }
        continue;
      case State::Text: break;
    }
    if (utf8Left_ > 0) {
      if ((b & 0xC0) == 0x80) {
        utf8_ = (utf8_ << 6) | (b & 0x3F);
        if (--utf8Left_ == 0) put(utf8_, 2);
        continue;
      }
      utf8Left_ = 0;
      put(U'?', 1);  // a sequence cut short
    }
    if (b < 0x20 || b == 0x7F) {
      control(b);
    } else if (b < 0x80) {
      put(b, 1);
    } else if (b >= 0xC2 && b <= 0xF4) {
      utf8Left_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
      utf8_ = b & (0x3F >> utf8Left_);
    } else {
      put(U'?', 1);
    }
  }
}

void PageTerminal::control(unsigned char b) {
  switch (b) {
    case 0x1B: state_ = State::Escape; break;
    case '\r':
      col_ = 0;
      pendingWrap_ = false;
      break;
    case '\n':
      pendingWrap_ = false;
      lineFeed();
      break;
    case '\b':
      if (pendingWrap_)
        pendingWrap_ = false;
      else if (col_ > 0)
        --col_;
      break;
    default: break;  // a bell and the like show nothing
  }
}

int PageTerminal::param(size_t i, int fallback) const {
  return i < params_.size() && params_[i] > 0 ? params_[i] : fallback;
}

void PageTerminal::escapeFinal(unsigned char b) {
  if (privateMode_) return;  // cursor, synchronized updates, alternate screen: the grid stays as it is
  const int n = param(0, 1);
  const int erase = params_.empty() || params_[0] < 0 ? 0 : params_[0];
  switch (b) {
    case 'H':
    case 'f':
      row_ = std::clamp(param(0, 1) - 1, 0, rows_ - 1);
      col_ = std::clamp(param(1, 1) - 1, 0, cols_ - 1);
      break;
    case 'A': row_ = std::max(0, row_ - n); break;
    case 'B': row_ = std::min(rows_ - 1, row_ + n); break;
    case 'C': col_ = std::min(cols_ - 1, col_ + n); break;
    case 'D': col_ = std::max(0, col_ - n); break;
    case 'G': col_ = std::clamp(n - 1, 0, cols_ - 1); break;
    case 'd': row_ = std::clamp(n - 1, 0, rows_ - 1); break;
    case 'J':
      if (erase == 0 || erase == 1) {
        eraseCells(row_, erase == 0 ? col_ : 0, erase == 0 ? cols_ - 1 : col_);
        for (int r = erase == 0 ? row_ + 1 : 0; r < (erase == 0 ? rows_ : row_); ++r) eraseCells(r, 0, cols_ - 1);
      } else {
        for (int r = 0; r < rows_; ++r) eraseCells(r, 0, cols_ - 1);
      }
      break;
    case 'K':
      if (erase == 0) eraseCells(row_, col_, cols_ - 1);
      if (erase == 1) eraseCells(row_, 0, col_);
      if (erase == 2) eraseCells(row_, 0, cols_ - 1);
      break;
    case 'X': eraseCells(row_, col_, std::min(cols_ - 1, col_ + n - 1)); break;
    case 'm': sgr(); return;
    default: return;
  }
  pendingWrap_ = false;
}

void PageTerminal::sgr() {
  for (int p : params_) {
    if (p <= 0) {
      fg_ = 7;
      bg_ = 0;
    } else if (p >= 30 && p <= 37) {
      fg_ = kConsoleOfSgr[p - 30];
    } else if (p >= 90 && p <= 97) {
      fg_ = static_cast<std::uint8_t>(kConsoleOfSgr[p - 90] + 8);
    } else if (p >= 40 && p <= 47) {
      bg_ = kConsoleOfSgr[p - 40];
    } else if (p >= 100 && p <= 107) {
      bg_ = static_cast<std::uint8_t>(kConsoleOfSgr[p - 100] + 8);
    } else if (p == 39) {
      fg_ = 7;
    } else if (p == 49) {
      bg_ = 0;
    }
  }
}

// Deferred wrap, as a terminal does it: a character in the last column
// leaves the cursor there, and only the next character goes to the next
// row. A wide character that does not fit in the row goes to the next.
void PageTerminal::put(char32_t ch, int width) {
  if (pendingWrap_ || col_ + width > cols_) {
    pendingWrap_ = false;
    col_ = 0;
    lineFeed();
  }
  if (width == 2) {
    set(row_, col_, Cell{ch, fg_, bg_, Kind::Wide});
    set(row_, col_ + 1, Cell{U' ', fg_, bg_, Kind::Second});
  } else {
    set(row_, col_, Cell{ch, fg_, bg_, Kind::Single});
  }
  col_ += width;
  if (col_ >= cols_) {
    col_ = cols_ - 1;
    pendingWrap_ = true;
  }
}

// A cell written over one half of a wide character blanks the other half.
void PageTerminal::set(int row, int col, Cell c) {
  Cell& old = cells_[static_cast<size_t>(row * cols_ + col)];
  if (old.kind == Kind::Second && c.kind != Kind::Second && col > 0) blank(row, col - 1);
  if (old.kind == Kind::Wide && c.kind != Kind::Wide && col + 1 < cols_) blank(row, col + 1);
  if (old == c) return;
  old = c;
  mark(row * cols_ + col);
}

void PageTerminal::mark(int index) {
  if (dirty_[static_cast<size_t>(index)]) return;
  dirty_[static_cast<size_t>(index)] = 1;
  changes_.push_back(index);
}

// Only the half left over: its pair is being overwritten anyway.
void PageTerminal::blank(int row, int col) {
  Cell& c = cells_[static_cast<size_t>(row * cols_ + col)];
  c = Cell{U' ', c.fg, c.bg, Kind::Single};
  mark(row * cols_ + col);
}

// Erased cells take the current background.
void PageTerminal::eraseCells(int row, int from, int to) {
  for (int c = from; c <= to; ++c) set(row, c, Cell{U' ', fg_, bg_, Kind::Single});
}

void PageTerminal::lineFeed() {
  if (row_ + 1 < rows_) {
    ++row_;
    return;
  }
  // At the bottom the grid scrolls up a row.
  std::copy(cells_.begin() + cols_, cells_.end(), cells_.begin());
  for (int i = 0; i < (rows_ - 1) * cols_; ++i) mark(i);
  std::fill(cells_.end() - cols_, cells_.end(), Cell{U' ', fg_, bg_, Kind::Single});
  for (int i = (rows_ - 1) * cols_; i < rows_ * cols_; ++i) mark(i);
}

}  // namespace vm::platform::web
