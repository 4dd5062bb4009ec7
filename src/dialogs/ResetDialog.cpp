#include "dialogs/ResetDialog.h"

#include <span>
#include <string>

#include "console/GbkText.h"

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
    con.Print(text);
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

// One step of the bar per file, each drawn before its file goes.
FollowUp resetArchive(Console& con, const Archive& archive) {
  printLines(con, kLoadingLines);
  int k = 0;
  for (std::string_view key : archive.resetKeys()) {
    con.writeAt(kBarTopRow, 0, kBarFrame);
    con.writeAt(kBarTopRow + 1, 0, progressBar(k));
    con.writeAt(kBarTopRow + 2, 0, kBarFrame);
    con.Print("\n");
    archive.remove(key);
    ++k;
  }
  con.Clear();
  printLines(con, kSuccessBox);
  return {.end = Ending::Reset};
}

}  // namespace

FollowUp resetDialog(Console& con, const Archive& archive) {
  con.Clear();
  printLines(con, kQuestionBox);
  con.Print(kPrompt.gbk());
  int answer = 0;
  if (!con.In().readInt(answer) || answer != 1) return FollowUp::redraw();
  return resetArchive(con, archive);
}

}  // namespace vm
