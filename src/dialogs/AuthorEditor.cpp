#include "dialogs/AuthorEditor.h"

#include <string>
#include <string_view>

#include "archive/ArchiveFields.h"
#include "text/GbkText.h"

namespace vm {

namespace {

constexpr const char* kPassword = "rk-vud";
constexpr int kPermanent = 1;

// The question for each value of the author save; these prompts end in a
// full-width colon.
struct Prompt {
  std::string_view key;
  GbkText text;
};

const Prompt kPrompts[] = {
    {"HP", "请输入HP："},
    {"ATK", "请输入ATK："},
    {"DEF", "请输入DEF："},
    {"FirstKey", "请输入1号钥匙："},
    {"SecondKey", "请输入2号钥匙："},
    {"ThirdKey", "请输入3号钥匙："},
    {"GOLD", "请输入金钱："},
};

const GbkText kTitle = "-------------[作者专用]------------\n";
const GbkText kPasswordPrompt = "请输入解锁密码:";
const GbkText kMaskedPassword = "请输入解锁密码:******";
const GbkText kPermanencePrompt = "是否永久更改[1为是,0为否]:";
const GbkText kDone = "操作成功! (按下回车返回游戏)";
const GbkText kFailed = "输入错误! (按下回车返回游戏)";

// How a use of the editor ended.
enum class Outcome { Saved, Done, WrongPassword, BadAnswer };

const GbkText& promptFor(std::string_view key) {
  for (const Prompt& p : kPrompts)
    if (p.key == key) return p.text;
  return kPrompts[0].text;  // every value of the author save has its prompt
}

// Asks for every value of the author save in table order, each read
// straight into the game. False at the first answer that is not a number:
// the values before it keep what was typed, the rest stay as they were.
bool askValues(Game& g, Console& con) {
  for (const ArchiveField& f : archiveFields()) {
    if (!f.inAuthorSet) continue;
    con.print(promptFor(f.key).gbk());
    if (!con.answers().readInt(f.value.of(g))) return false;
  }
  return true;
}

// After the password: the masked prompt, the permanence choice, the values.
// A half-typed set is never saved.
Outcome unlockedDialog(Game& g, Console& con) {
  con.writeAt(1, 0, kMaskedPassword.gbk());
  con.print("\n");
  con.print(kPermanencePrompt.gbk());
  int choice = 0;
  if (!con.answers().readInt(choice) || !askValues(g, con)) return Outcome::BadAnswer;
  return choice == kPermanent ? Outcome::Saved : Outcome::Done;
}

Outcome dialog(Game& g, Console& con) {
  con.print(kTitle.gbk());
  con.print(kPasswordPrompt.gbk());
  std::string word;
  con.answers().readWord(word);
  if (word != kPassword) return Outcome::WrongPassword;
  return unlockedDialog(g, con);
}

}  // namespace

FollowUp authorEditor(Game& g, Console& con) {
  con.clear();
  Outcome outcome = dialog(g, con);
  const bool done = outcome == Outcome::Saved || outcome == Outcome::Done;
  con.print(done ? kDone.gbk() : kFailed.gbk());
  // Normally the first character is the line end the last answer left
  // behind and the second the player's Enter. A bad answer took its whole
  // line with it, so only the Enter is left to wait for; a second read
  // would swallow the keys typed after it.
  if (outcome != Outcome::BadAnswer) con.answers().get();
  con.answers().get();
  return {.save = outcome == Outcome::Saved ? SaveSet::Author : SaveSet::None, .fullRedraw = true};
}

}  // namespace vm
