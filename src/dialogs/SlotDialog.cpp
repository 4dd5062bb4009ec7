/*
 * Draws the slot screen and runs its prompt. drawSlots() reads every slot from the archive and
 * shows each as a slotLine(). slotDialog() then reads words until one acts or the input ends. A
 * save returns at once, with a notice if it failed. A load replaces the game but keeps its
 * itemsBeyondList. An unreadable slot rewrites the prompt and asks again, and any word it cannot
 * parse is ignored.
 */
#include "dialogs/SlotDialog.h"

#include <ctime>

#include "text/GbkText.h"

namespace vm {

namespace {

const GbkText kTitle = "存档位";
const GbkText kEmpty = "空";
const GbkText kUnreadable = "无法读取(已损坏或版本不符)";
const GbkText kKeys = "钥匙";
const GbkText kGold = "金钱";
const GbkText kTalent = "天赋";
const GbkText kPosition = "位置";
const GbkText kPrompt = "s加编号存入(如s3),l加编号读出(如l3),q返回:";
const GbkText kCannotLoad = "该存档位无法读出,请另选:";

constexpr int kFirstSlotRow = 2;
// One blank row separates the last slot from the prompt: with kSlotCount at 10, the prompt is on
// row 13.
constexpr int kPromptRow = kFirstSlotRow + kSlotCount + 1;

// The local date and time of a save, to the minute.
std::string when(std::int64_t savedAt) {
  const auto t = static_cast<std::time_t>(savedAt);
  const std::tm* local = std::localtime(&t);
  // std::localtime gives null for a time it cannot convert, and the slot then shows "-".
  if (local == nullptr) return "-";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local);
  return text;
}

// "s3" or "l3": the action's letter and the slot; nothing otherwise.
struct Choice {
  char action;
  int slot;
};
std::optional<Choice> choiceOf(const std::string& word) {
  // Only one digit is accepted, so "s10" is refused and slots run from 0 to 9.
  if (word.size() != 2 || word[1] < '0' || word[1] > '9') return std::nullopt;
  // Setting bit 0x20 lowers an ASCII capital: 'S' (0x53) becomes 's' (0x73). Other characters that
  // change are still rejected below.
  const char action = static_cast<char>(word[0] | 0x20);  // either case
  if (action != 's' && action != 'l') return std::nullopt;
  return Choice{action, word[1] - '0'};
}

void drawSlots(Console& con, Archive& archive) {
  con.clear();
  con.writeAt(0, 0, kTitle.gbk());
  for (int n = 0; n < kSlotCount; ++n) con.writeAt(kFirstSlotRow + n, 0, slotLine(n, archive.readSlot(n)));
  con.writeAt(kPromptRow, 0, kPrompt.gbk());
}

}  // namespace

std::string slotLine(int slot, const Archive::SlotState& state) {
  std::string line = std::to_string(slot) + "  ";
  switch (state.kind) {
    case Archive::SlotState::Kind::Empty: return line + kEmpty.gbk();
    case Archive::SlotState::Kind::Unreadable: return line + kUnreadable.gbk();
    // A readable slot falls through and is shown from its stored game.
    case Archive::SlotState::Kind::Readable: break;
  }
  const Game& g = state.slot->game;
  line += when(state.slot->savedAt);
  line += "  HP " + std::to_string(g.HP) + "  ATK " + std::to_string(g.ATK) + "  DEF " + std::to_string(g.DEF);
  line += "  " + kKeys.gbk() + ' ' + std::to_string(g.FirstKey) + '/' + std::to_string(g.SecondKey) + '/' +
          std::to_string(g.ThirdKey);
  line += "  " + kGold.gbk() + ' ' + std::to_string(g.GOLD);
  line += "  " + kTalent.gbk() + ' ' + std::to_string(g.tf);
  line += "  " + kPosition.gbk() + ' ' + std::to_string(g.player.row) + ',' + std::to_string(g.player.col);
  return line;
}

FollowUp slotDialog(Game& g, Console& con, Archive& archive, std::int64_t now) {
  drawSlots(con, archive);
  std::string word;
  // readWord() fails at end of input, and the loop ends with a plain redraw.
  while (con.answers().readWord(word)) {
    const std::optional<Choice> choice = choiceOf(word);
    if (!choice) {
      if (word == "q" || word == "Q") break;
      // An unknown word leaves the screen as it is and waits for the next one.
      continue;
    }
    if (choice->action == 's') {
      const bool saved = archive.saveSlot(choice->slot, g, now);
      return {.fullRedraw = true, .notice = saved ? Notice::None : Notice::NotSaved};
    }
    Archive::SlotState state = archive.readSlot(choice->slot);
    if (state.kind != Archive::SlotState::Kind::Readable) {
      // The old prompt is blanked over its full byte length first, because the shorter notice
      // would leave its tail on screen.
      con.writeAt(kPromptRow, 0, std::string(kPrompt.gbk().size(), ' '));
      con.writeAt(kPromptRow, 0, kCannotLoad.gbk());
      continue;
    }
    // The item lines past the hundredth are the archive's, not the slot's.
    std::string beyond = std::move(g.itemsBeyondList);
    g = std::move(state.slot->game);
    g.itemsBeyondList = std::move(beyond);
    return FollowUp::redraw();
  }
  return FollowUp::redraw();
}

}  // namespace vm
