#include "support/Emulator.h"

#include <vterm.h>

#include <memory>
#include <stdexcept>

namespace vm::test {

namespace {

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The palette index of an SGR colour (30-37 and 90-97 give 0-15), -1 for
// the terminal's default and -2 for a direct RGB colour, which the game
// never sends.
int paletteIndex(const VTermColor& c) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  return -2;
}

// The cells of both screens, kept from libvterm's state layer: it parses the
// stream and moves the cursor; this writes the glyphs, erases and scrolls.
// libvterm's own screen layer is not used because it keeps half of a wide
// character that a later write cut in two, where a terminal shows a blank.
class Terminal {
 public:
  Terminal(int cols, int rows) : cols_(cols), rows_(rows), vt_(vterm_new(rows, cols)) {
    if (!vt_) throw std::runtime_error("emulate: libvterm could not make a terminal");
    vterm_set_utf8(vt_.get(), 1);
    const EmulatedCell blank{"", 1, -1, -1};
    for (auto& screen : screens_)
      screen.assign(static_cast<size_t>(rows), std::vector<EmulatedCell>(static_cast<size_t>(cols), blank));
    state_ = vterm_obtain_state(vt_.get());
    vterm_state_set_callbacks(state_, &kCallbacks, this);
    vterm_state_reset(state_, 1);
  }

  void write(std::string_view bytes) { vterm_input_write(vt_.get(), bytes.data(), bytes.size()); }

  EmulatedScreen picture() const {
    EmulatedScreen s;
    s.cols = cols_;
    s.rows = rows_;
    s.cells = screens_[alternate_ ? 1 : 0];
    s.alternateBuffer = alternate_;
    s.cursorHidden = cursorHidden_ ? 1 : 0;
    VTermPos cursor;
    vterm_state_get_cursorpos(state_, &cursor);
    s.cursorCol = cursor.col;
    s.cursorRow = cursor.row;
    return s;
  }

 private:
  struct VTermDeleter {
    void operator()(VTerm* vt) const { vterm_free(vt); }
  };

  static Terminal& self(void* user) { return *static_cast<Terminal*>(user); }

  EmulatedCell& cell(int row, int col) {
    return screens_[alternate_ ? 1 : 0][static_cast<size_t>(row)][static_cast<size_t>(col)];
  }
  int pen(VTermAttr attr) const {
    VTermValue value;
    vterm_state_get_penattr(state_, attr, &value);
    return paletteIndex(value.color);
  }
  // An erased cell keeps only the background of the pen: it shows no glyph.
  EmulatedCell erased() const { return {"", 1, -1, pen(VTERM_ATTR_BACKGROUND)}; }
  // What is left of a wide character cut in two shows as a blank: in the
  // colours of the glyph or erase that cut it, as xterm does.
  void blankHalf(int row, int col, int fg, int bg) { cell(row, col) = {"", 1, fg, bg}; }

  static int putGlyph(VTermGlyphInfo* info, VTermPos pos, void* user) {
    Terminal& t = self(user);
    const int width = info->width == 2 && pos.col + 1 < t.cols_ ? 2 : 1;
    EmulatedCell glyph{"", width, t.pen(VTERM_ATTR_FOREGROUND), t.pen(VTERM_ATTR_BACKGROUND)};
    if (t.cell(pos.row, pos.col).width == 0 && pos.col > 0) t.blankHalf(pos.row, pos.col - 1, glyph.fg, glyph.bg);
    const int last = pos.col + width - 1;
    if (t.cell(pos.row, last).width == 2 && last + 1 < t.cols_) t.blankHalf(pos.row, last + 1, glyph.fg, glyph.bg);
    for (int i = 0; info->chars[i] != 0; ++i) appendUtf8(glyph.ch, info->chars[i]);
    t.cell(pos.row, pos.col) = glyph;
    if (width == 2) t.cell(pos.row, pos.col + 1) = {"", 0, glyph.fg, glyph.bg};
    return 1;
  }

  static int erase(VTermRect rect, int /*selective*/, void* user) {
    Terminal& t = self(user);
    const EmulatedCell blank = t.erased();
    for (int r = rect.start_row; r < rect.end_row; ++r) {
      if (rect.start_col > 0 && t.cell(r, rect.start_col).width == 0)
        t.blankHalf(r, rect.start_col - 1, blank.fg, blank.bg);
      if (rect.end_col < t.cols_ && t.cell(r, rect.end_col).width == 0)
        t.blankHalf(r, rect.end_col, blank.fg, blank.bg);
      for (int c = rect.start_col; c < rect.end_col; ++c) t.cell(r, c) = blank;
    }
    return 1;
  }

  // Moves the cells of `rect` up by `down` rows and left by `right`
  // columns (down or right when negative); what is uncovered is erased.
  static int scrollRect(VTermRect rect, int down, int right, void* user) {
    Terminal& t = self(user);
    const EmulatedCell blank = t.erased();
    std::vector<std::vector<EmulatedCell>> moved(static_cast<size_t>(rect.end_row - rect.start_row));
    for (int r = rect.start_row; r < rect.end_row; ++r) {
      auto& row = moved[static_cast<size_t>(r - rect.start_row)];
      for (int c = rect.start_col; c < rect.end_col; ++c) {
        const int fromRow = r + down;
        const int fromCol = c + right;
        const bool inside =
            fromRow >= rect.start_row && fromRow < rect.end_row && fromCol >= rect.start_col && fromCol < rect.end_col;
        row.push_back(inside ? t.cell(fromRow, fromCol) : blank);
      }
    }
    for (int r = rect.start_row; r < rect.end_row; ++r)
      for (int c = rect.start_col; c < rect.end_col; ++c)
        t.cell(r, c) = moved[static_cast<size_t>(r - rect.start_row)][static_cast<size_t>(c - rect.start_col)];
    return 1;
  }

  static int setTermProp(VTermProp prop, VTermValue* value, void* user) {
    Terminal& t = self(user);
    if (prop == VTERM_PROP_ALTSCREEN) t.alternate_ = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORVISIBLE) t.cursorHidden_ = value->boolean == 0;
    return 1;
  }

  static constexpr VTermStateCallbacks kCallbacks = {putGlyph, nullptr,     scrollRect, nullptr, erase,  nullptr,
                                                     nullptr,  setTermProp, nullptr,    nullptr, nullptr};

  int cols_;
  int rows_;
  std::unique_ptr<VTerm, VTermDeleter> vt_;
  VTermState* state_ = nullptr;
  std::vector<std::vector<EmulatedCell>> screens_[2];  // normal, alternate
  bool alternate_ = false;
  bool cursorHidden_ = false;
};

}  // namespace

std::string EmulatedScreen::text(int col, int row, int count) const {
  std::string out;
  for (int c = col; c < col + count && c < cols; ++c) {
    const EmulatedCell& cell = at(c, row);
    if (cell.width == 0) continue;  // drawn by the wide character left of it
    out += cell.ch.empty() ? " " : cell.ch;
  }
  return out;
}

std::string EmulatedScreen::rowText(int row) const {
  std::string out = text(0, row, cols);
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

EmulatedScreen emulate(std::string_view bytes, int cols, int rows) {
  if (cols <= 0 || rows <= 0) throw std::invalid_argument("emulate: empty screen");
  Terminal terminal(cols, rows);
  terminal.write(bytes);
  return terminal.picture();
}

}  // namespace vm::test
