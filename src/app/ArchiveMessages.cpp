#include "app/ArchiveMessages.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace vm {

namespace {

using platform::FileProblem;

constexpr Bilingual kCannotWrite{
    "vellmarch: cannot write the archive {dir} ({reason}); nothing will be saved in this game",
    "vellmarch: 无法写入存档目录 {dir}({reason}),本次游戏不会存档"};
constexpr Bilingual kUnreadable{
    "vellmarch: cannot read {file} in the archive {dir} ({reason}); nothing will be saved in this game, so that the "
    "file is not written over",
    "vellmarch: 无法读取存档目录 {dir} 中的 {file}({reason}),为免覆盖该文件,本次游戏不会存档"};
constexpr Bilingual kNotRegular{"vellmarch: {file} in the archive {dir} is not a regular file; it is read as missing",
                                "vellmarch: 存档目录 {dir} 中的 {file} 不是普通文件,按缺失处理"};
constexpr Bilingual kInUse{"vellmarch: the archive {dir} is in use by another game",
                           "vellmarch: 存档目录 {dir} 正被另一个游戏使用"};
constexpr Bilingual kNoHome{
    "vellmarch: no home directory to keep the archive in (HOME is unset or not an absolute path, and the account has "
    "none); name the archive with --archive DIR or VELLMARCH_ARCHIVE",
    "vellmarch: 找不到存放存档的主目录(HOME 未设置或不是绝对路径,账户也没有主目录);请用 --archive DIR 或 "
    "VELLMARCH_ARCHIVE 指定存档目录"};

struct ProblemText {
  FileProblem problem;
  Bilingual text;
};

// The system's own words follow where the kind alone says too little.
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
    {FileProblem::Damaged, {"damaged: ", "已损坏:"}},
    {FileProblem::Other, {"", "系统错误:"}},
};

std::string reasonOf(const platform::FileResult& r, Language l) {
  for (const ProblemText& p : kProblems) {
    if (p.problem != r.problem) continue;
    std::string reason(p.text.in(l));
    if (r.problem == FileProblem::Damaged || r.problem == FileProblem::Other) reason += r.systemText;
    return reason;
  }
  return r.systemText;
}

// The pattern with each "{name}" replaced by its value.
std::string fill(std::string_view pattern,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  std::string out;
  while (!pattern.empty()) {
    size_t open = pattern.find('{');
    size_t close = pattern.find('}', open);
    if (open == std::string_view::npos || close == std::string_view::npos) break;
    out += pattern.substr(0, open);
    std::string_view name = pattern.substr(open + 1, close - open - 1);
    for (const auto& [key, value] : values)
      if (key == name) out += value;
    pattern.remove_prefix(close + 1);
  }
  out += pattern;
  return out;
}

}  // namespace

std::string archiveWarningLine(const std::filesystem::path& dir, const ArchiveWarning& w, Language l) {
  const Bilingual* pattern = &kCannotWrite;
  if (w.kind == ArchiveWarning::Kind::Unreadable) pattern = &kUnreadable;
  if (w.kind == ArchiveWarning::Kind::NotRegular) pattern = &kNotRegular;
  return fill(pattern->in(l), {{"dir", dir.string()}, {"file", w.file}, {"reason", reasonOf(w.error, l)}});
}

std::string archiveInUseLine(const std::filesystem::path& dir, Language l) {
  return fill(kInUse.in(l), {{"dir", dir.string()}});
}

std::string noHomeLine(Language l) { return std::string(kNoHome.in(l)); }

}  // namespace vm
