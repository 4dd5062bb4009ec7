/*
 * Turns an emulated terminal screen into the text of an SVG picture. svgOf first decides how many
 * rows to draw: a fixed count from the layout, or the screen's height trimmed of bottom rows that
 * show neither a glyph nor a non-black background. It then writes a full-size black rectangle, one
 * rectangle per run of same-coloured background cells on each row, and a font group with one text
 * element per row and foreground colour. Colour numbers outside the 16-entry palette fall back to
 * the default colours through colour(), and every character goes through appendEscaped so that
 * markup characters cannot break the XML.
 */
#include "ScreenSvg.h"

#include <array>
#include <map>
#include <string_view>

namespace vm::tools {

namespace {

// Indexed by the cells' colour numbers; any number outside 0-15 gets the fallback that colour() is
// given.
constexpr std::array<std::string_view, 16> kPalette = {
    "#000000", "#cd0000", "#00cd00", "#cdcd00", "#3a5cff", "#cd00cd", "#00cdcd", "#e5e5e5",
    "#7f7f7f", "#ff0000", "#00ff00", "#ffff00", "#5c5cff", "#ff00ff", "#00ffff", "#ffffff",
};
constexpr std::string_view kDefaultForeground = "#e5e5e5";
constexpr std::string_view kDefaultBackground = "#000000";
constexpr std::string_view kFonts =
    "'DejaVu Sans Mono', 'Noto Sans Mono CJK SC', 'Noto Sans CJK SC', 'Source Han Sans SC', "
    "'WenQuanYi Zen Hei Mono', 'Microsoft YaHei', 'SimHei', monospace";

// Gives the palette entry for 0-15 and the caller's fallback otherwise, so one call site picks the
// default foreground and another the default background.
std::string_view colour(int index, std::string_view fallback) {
  return index >= 0 && index < static_cast<int>(kPalette.size()) ? kPalette[static_cast<size_t>(index)] : fallback;
}

// A cell of width 0 is the second half of a wide character, whose glyph its first cell already
// draws; empty and space cells draw nothing either.
bool showsGlyph(const vm::test::EmulatedCell& c) { return c.width != 0 && !c.ch.empty() && c.ch != " "; }

// A background drawn in the picture's own colour (the game paints the whole
// screen black) shows nothing.
bool showsBackground(int bg) { return colour(bg, kDefaultBackground) != kDefaultBackground; }

// True as soon as one cell draws a glyph or a visible background; used only to trim blank rows off
// the bottom of the picture.
bool rowShowsAnything(const vm::test::EmulatedScreen& s, int row) {
  for (int c = 0; c < s.cols; ++c) {
    const vm::test::EmulatedCell& cell = s.at(c, row);
    if (showsGlyph(cell) || showsBackground(cell.bg)) return true;
  }
  return false;
}

// Replaces the five XML special characters with entities; every other byte, including each byte of
// a UTF-8 sequence, is copied unchanged.
void appendEscaped(std::string& out, std::string_view text) {
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += ch;
    }
  }
}

}  // namespace

std::string svgOf(const vm::test::EmulatedScreen& s, const SvgLayout& layout) {
  int rows = layout.rows;
  // A negative count means trim: start from the full height and drop bottom rows while they show
  // nothing, so an all-blank screen gives zero rows and a zero-height picture.
  if (rows < 0) {
    rows = s.rows;
    while (rows > 0 && !rowShowsAnything(s, rows - 1)) --rows;
  }
  const int width = s.cols * layout.cellWidth;
  const int height = rows * layout.cellHeight;
  std::string out;
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width);
  out += "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width);
  out += ' ';
  out += std::to_string(height) + "\">\n";
  // This rectangle paints the default black, which is why cells with a black background need no
  // rectangle of their own.
  out += "<rect width=\"100%\" height=\"100%\" fill=\"";
  out += kDefaultBackground;
  out += "\"/>\n";

  // Backgrounds: one rectangle per run of cells of one colour.
  for (int r = 0; r < rows; ++r) {
    // c jumps to the end of each run, so each cell is visited once; e.g. background 4 on columns
    // 2-4 with cellWidth 9 gives one rectangle at x 18, width 27.
    for (int c = 0; c < s.cols;) {
      const int bg = s.at(c, r).bg;
      int end = c + 1;
      while (end < s.cols && s.at(end, r).bg == bg) ++end;
      if (showsBackground(bg)) {
        out += "<rect x=\"" + std::to_string(c * layout.cellWidth);
        out += "\" y=\"" + std::to_string(r * layout.cellHeight);
        out += "\" width=\"" + std::to_string((end - c) * layout.cellWidth);
        out += "\" height=\"" + std::to_string(layout.cellHeight) + "\" fill=\"";
        out += colour(bg, kDefaultBackground);
        out += "\"/>\n";
      }
      c = end;
    }
  }

  // Characters: one text element per row and colour, each character in a
  // span of its own at its column's x (a list of x values on the text would
  // do the same, but not every renderer honours it).
  out += "<g font-family=\"";
  out += kFonts;
  out += "\" font-size=\"" + std::to_string(layout.fontSize) + "\">\n";
  // With the default 18-pixel cell and font size 15 this is 18 - 3 / 2 - 3 = 18 - 1 - 3 = 14, the
  // y of the first row's text.
  const int baseline = layout.cellHeight - (layout.cellHeight - layout.fontSize) / 2 - 3;
  for (int r = 0; r < rows; ++r) {
    // std::map writes the colours in ascending index order, keeping the output stable; each
    // colour's spans are gathered across the whole row before its text element is written.
    std::map<int, std::string> spansByColour;
    for (int c = 0; c < s.cols; ++c) {
      const vm::test::EmulatedCell& cell = s.at(c, r);
      if (!showsGlyph(cell)) continue;
      std::string& spans = spansByColour[cell.fg];
      spans += "<tspan x=\"" + std::to_string(c * layout.cellWidth) + "\">";
      appendEscaped(spans, cell.ch);
      spans += "</tspan>";
    }
    for (const auto& [fg, spans] : spansByColour) {
      out += "<text y=\"" + std::to_string(r * layout.cellHeight + baseline) + "\" fill=\"";
      out += colour(fg, kDefaultForeground);
      out += "\">" + spans + "</text>\n";
    }
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace vm::tools
