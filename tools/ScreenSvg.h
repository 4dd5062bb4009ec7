#pragma once

#include <string>

#include "support/Emulator.h"

namespace vm::tools {

// How a screen is drawn as SVG: cell size in pixels and the rows shown.
struct SvgLayout {
  int cellWidth = 9;
  int cellHeight = 18;
  int fontSize = 15;
  int rows = -1;  // -1: down to the last row that shows anything
};

// The screen as an SVG picture: every run of cells of one background as a
// rectangle, and every character at the x of its own column (a Chinese
// character fills two cells), so that the picture keeps the terminal's grid
// whatever the font's widths. Palette indexes 0-15 are xterm's colours,
// with blue lightened to be read on black; the default colours are light
// grey on black.
std::string svgOf(const vm::test::EmulatedScreen& screen, const SvgLayout& layout = {});

}  // namespace vm::tools
