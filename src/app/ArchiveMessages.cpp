/*
 * Builds the standard-error lines about the archive in the player's language. archiveWarningLine
 * chooses a template by warning kind and, for the two that give a reason, turns the file problem
 * into words through kProblems, filling in the system's own text where an entry asks for it.
 */
#include "app/ArchiveMessages.h"

namespace vm {

namespace {

using platform::FileProblem;

// Each fills in the directory first, then the file where there is one, then
// the reason.
constexpr Bilingual kCannotWrite{"vellmarch: cannot write the archive {} ({}); nothing will be saved in this game\n",
                                 "vellmarch：无法写入存档目录 {}（{}），本次游戏不会存档\n"};
// Fill-in order: directory, file, reason.
constexpr Bilingual kUnreadable{
    "vellmarch: in the archive {}, {} cannot be read ({}); nothing will be saved in this game, so that the file is "
    "not written over\n",
    "vellmarch：存档目录 {} 中的 {} 无法读取（{}），为免覆盖该文件，本次游戏不会存档\n"};
constexpr Bilingual kNotRegular{"vellmarch: in the archive {}, {} is not a regular file; it is read as missing\n",
                                "vellmarch：存档目录 {} 中的 {} 不是普通文件，按缺失处理\n"};
constexpr Bilingual kNameNotShown{
    "vellmarch: in the archive {}, {} holds a name the panel cannot show whole; it shows \"?\" for what it cannot "
    "show (vellmarch --set-name NAME writes another)\n",
    "vellmarch：存档目录 {} 中的 {} 所存的名字含有状态栏无法显示的字符，显示为“?”（可用 vellmarch --set-name "
    "名字 另设）\n"};
constexpr Bilingual kInUse{"vellmarch: the archive {} is in use by another game\n",
                           "vellmarch：存档目录 {} 正被另一个游戏使用\n"};
constexpr Bilingual kNoHome{
    "vellmarch: no home directory to keep the archive in (HOME is unset or not an absolute path, and the account has "
    "none); name the archive with --archive DIR or VELLMARCH_ARCHIVE\n",
    "vellmarch：找不到存放存档的主目录（HOME 未设置或不是绝对路径，账户也没有主目录），请用 --archive DIR 或 "
    "VELLMARCH_ARCHIVE 指定存档目录\n"};

struct ProblemText {
  FileProblem problem;
  Bilingual text;
};

// The system's own words fill in where the kind alone says too little.
constexpr ProblemText kProblems[] = {
    {FileProblem::Missing, {"no such file or directory", "文件或目录不存在"}},
    {FileProblem::NotADirectory, {"a part of the path is not a directory", "路径中有一部分不是目录"}},
    {FileProblem::AccessDenied, {"permission denied", "没有权限"}},
    {FileProblem::ReadOnly, {"read-only file system", "文件系统只读"}},
    {FileProblem::NoSpace, {"no space left", "空间不足"}},
    {FileProblem::IsDirectory, {"a directory stands in the way", "有同名的目录挡住"}},
    {FileProblem::NotRegular, {"not a regular file", "不是普通文件"}},
    {FileProblem::Exists, {"file exists", "文件已存在"}},
    {FileProblem::InputOutput, {"input/output error", "输入输出错误"}},
    {FileProblem::Damaged, {"damaged: {}", "已损坏：{}"}},
    {FileProblem::Other, {"{}", "系统错误：{}"}},
};

std::string reasonOf(const platform::FileResult& r, Language l) {
  // The first entry whose problem matches gives the text, and any {} in it takes the system's
  // text, as Damaged and Other do; a problem not in the table shows the system text alone.
  for (const ProblemText& p : kProblems)
    if (p.problem == r.problem) return fillIn(p.text.in(l), {r.systemText});
  return r.systemText;
}

}  // namespace

std::string archiveWarningLine(const std::filesystem::path& dir, const ArchiveWarning& w, const MessageLocale& l) {
  const std::string reason = reasonOf(w.error, l.language);
  switch (w.kind) {
    // NotRegular and NameNotShown name the file but give no reason.
    case ArchiveWarning::Kind::Unreadable: return l.say(kUnreadable, {dir.string(), w.file, reason});
    case ArchiveWarning::Kind::NotRegular: return l.say(kNotRegular, {dir.string(), w.file});
    case ArchiveWarning::Kind::NameNotShown: return l.say(kNameNotShown, {dir.string(), w.file});
    // CannotWrite leaves the switch for the line below, which any kind not listed also reaches.
    case ArchiveWarning::Kind::CannotWrite: break;
  }
  return l.say(kCannotWrite, {dir.string(), reason});
}

std::string archiveInUseLine(const std::filesystem::path& dir, const MessageLocale& l) {
  return l.say(kInUse, {dir.string()});
}

// This line has no fill-ins.
std::string noHomeLine(const MessageLocale& l) { return l.say(kNoHome); }

}  // namespace vm
