#include "screens/SelfDestructFrames.h"

#include <string_view>
#include <vector>

namespace vm {

namespace {

// A piece of an animation frame, placed relative to the player.
struct FramePart {
  int dRow;
  int dCol;
  const char* text;
};

struct Frame {
  std::vector<FramePart> parts;
  bool pauseAfter;  // the last frame stays until the game goes on
};

constexpr int kFramePauseMs = 100;

const Frame kFrames[] = {
    {{{-1, -1, "***"}, {0, -1, "* *"}, {1, -1, "***"}}, true},
    {{{-1, -1, "   "}, {0, -1, " & "}, {1, -1, "   "}}, true},
    {{{-2, -2, "*****"}, {-1, -2, "*   *"}, {0, -2, "*   *"}, {1, -2, "*   *"}, {2, -2, "*****"}}, true},
    {{{-2, -3, "       "}, {-1, -3, "       "}, {0, -3, "   &   "}, {1, -3, "       "}, {2, -3, "       "}}, false},
};

// Near the top or left edge of the screen a frame part is cut where the
// screen begins; what remains is drawn from column 0.
void writeClipped(Console& con, int row, int col, std::string_view text) {
  if (row < 0) return;
  if (col < 0) {
    size_t cut = static_cast<size_t>(-static_cast<long long>(col));
    if (cut >= text.size()) return;
    text.remove_prefix(cut);
    col = 0;
  }
  con.writeAt(row, col, text);
}

}  // namespace

void playSelfDestructFrames(Console& con, Cell centre) {
  for (const Frame& f : kFrames) {
    for (const FramePart& p : f.parts) writeClipped(con, centre.row + p.dRow, centre.col + p.dCol, p.text);
    if (f.pauseAfter) con.sleep(kFramePauseMs);
  }
}

}  // namespace vm
