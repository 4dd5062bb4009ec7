#include "dialogs/ResetDialog.h"

#include <cstddef>
#include <span>
#include <string>

#include "text/GbkText.h"

namespace vm {

namespace {

const GbkText kQuestionBox[] = {
    "|---------------------------------|", "|                                 |", "|  是否初始化此关卡[请谨慎选择]   |",
    "|                                 |", "|  1.是[初始化游戏,重新开始游戏]  |", "|  2.否[返回游戏页面,继续游戏]    |",
    "|                                 |", "|---------------------------------|",
};
const GbkText kPrompt = "请输入:";

const GbkText kLoadingLines[] = {
    "-->-->-->-->-->-->-->-->-->-->-->",
    "加载中......",
};

const GbkText kSuccessBox[] = {
    "                                ", "  ******************************", "  *已成功初始化                *",
    "  *重开及生效[按下回车关闭游戏]*", "  ******************************",
};

const GbkText kBlock = "■";
const char kBarFrame[] = "|--------------------|";
constexpr int kBarCells = 20;
constexpr int kBarTopRow = 11;

void printLines(Console& con, std::span<const GbkText> lines) {
  for (const GbkText& line : lines) {
    std::string text = line.gbk();
    text += '\n';
    con.print(text);
  }
}

// "|", k blocks of two cells, blanks up to twenty cells, "|".
std::string progressBar(int k) {
  std::string bar = "|";
  for (int i = 0; i < k; ++i) bar += kBlock.gbk();
  bar.append(static_cast<size_t>(kBarCells - 2 * k), ' ');
  bar += '|';
  return bar;
}

// One step of the bar per file, each drawn before its file goes. A reset
// that could not be made takes the player back to the game, with a notice
// that nothing changed, instead of the success box.
FollowUp resetArchive(Console& con, Archive& archive) {
  printLines(con, kLoadingLines);
  const bool reset = archive.reset([&con](std::size_t k) {
    con.writeAt(kBarTopRow, 0, kBarFrame);
    con.writeAt(kBarTopRow + 1, 0, progressBar(static_cast<int>(k)));
    con.writeAt(kBarTopRow + 2, 0, kBarFrame);
    con.print("\n");
  });
  if (!reset) return {.fullRedraw = true, .notice = Notice::NotReset};
  con.clear();
  printLines(con, kSuccessBox);
  return {.end = Ending::Reset};
}

}  // namespace

FollowUp resetDialog(Console& con, Archive& archive) {
  con.clear();
  printLines(con, kQuestionBox);
  con.print(kPrompt.gbk());
  int answer = 0;
  if (!con.answers().readInt(answer) || answer != 1) return FollowUp::redraw();
  return resetArchive(con, archive);
}

}  // namespace vm
