/*
 * Compares what an emulated terminal shows against the screen model, cell by cell, and returns a
 * report that is empty when they agree. It checks each row up to rows, or the model's whole height
 * when rows is negative. Each cell is checked for its background, its character and, where a
 * character shows, its foreground, all mapped through kPaletteOf. Double-byte characters are
 * checked as one pair spanning two cells.
 */
#include "unit/renderer_check.h"

#include "text/Gbk.h"

namespace vm::test {

namespace {

using Half = ScreenModel::Half;

// An emulated cell with no character counts as blank, just as a space does.
bool blankThere(const EmulatedCell& cell) { return cell.ch.empty() || cell.ch == " "; }

}  // namespace

std::string differences(const EmulatedScreen& term, const ScreenModel& model, int rows) {
  std::string report;
  int found = 0;
  // Only the first ten differences are written out, but found keeps counting: with 13 found, the
  // tail reads "... 3 more".
  auto note = [&](int col, int row, const std::string& what) {
    if (++found > 10) return;
    report.append("(").append(std::to_string(col)).append(",").append(std::to_string(row));
    report.append("): ").append(what).append("\n");
  };
  const int lastRow = rows < 0 ? model.height() : rows;
  for (int r = 0; r < lastRow; ++r) {
    for (int c = 0; c < model.width(); ++c) {
      const ScreenModel::Cell& cell = model.cell(r, c);
      const EmulatedCell& shown = term.at(c, r);
      if (shown.bg != kPaletteOf[cell.bg])
        note(c, r, "background " + std::to_string(shown.bg) + ", want " + std::to_string(kPaletteOf[cell.bg]));
      // A Lead cell followed by a Trail is one double-byte character, compared as the UTF-8 of
      // both bytes in the first cell. The second cell must be a zero-width continuation of a
      // 2-wide first cell, or else blank. Then c skips past the pair.
      const bool pair = cell.half == Half::Lead && c + 1 < model.width() && model.cell(r, c + 1).half == Half::Trail;
      if (pair) {
        std::string want = utf8(std::string{cell.byte, model.cell(r, c + 1).byte});
        if (shown.ch != want) note(c, r, "shows '" + shown.ch + "', want '" + want + "'");
        if (shown.fg != kPaletteOf[cell.fg]) note(c, r, "foreground " + std::to_string(shown.fg));
        const EmulatedCell& second = term.at(c + 1, r);
        if (!(shown.width == 2 && second.width == 0) && !blankThere(second))
          note(c + 1, r, "second cell of '" + want + "' shows '" + second.ch + "'");
        ++c;
        continue;
      }
      // Any cell that is not a Single, such as a Lead with no Trail after it, must show a blank,
      // and its foreground is not checked.
      const char want = cell.half == Half::Single ? cell.byte : ' ';
      if (want == ' ') {
        if (!blankThere(shown)) note(c, r, "shows '" + shown.ch + "', want a blank");
      } else {
        if (shown.ch != std::string(1, want)) note(c, r, "shows '" + shown.ch + "', want '" + want + "'");
        if (shown.fg != kPaletteOf[cell.fg])
          note(c, r, "foreground " + std::to_string(shown.fg) + ", want " + std::to_string(kPaletteOf[cell.fg]));
      }
    }
  }
  if (found > 10) report += "... " + std::to_string(found - 10) + " more\n";
  return report;
}

}  // namespace vm::test
