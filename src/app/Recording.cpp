#include "app/Recording.h"

#include <algorithm>
#include <random>
#include <vector>

#include "archive/ArchiveFields.h"
#include "text/IntegerText.h"

namespace vm {

namespace {

// "KEYWORD ARGUMENT N\n" and the N bytes, then a line end.
std::string recordWithBytes(std::string_view keyword, std::string_view argument, std::string_view bytes) {
  std::string record(keyword);
  if (!argument.empty()) {
    record += ' ';
    record += argument;
  }
  record += ' ';
  record += std::to_string(bytes.size());
  record += '\n';
  record += bytes;
  record += '\n';
  return record;
}

bool isArchiveKey(std::string_view key) {
  const auto fields = archiveFields();
  return std::any_of(fields.begin(), fields.end(), [key](const ArchiveField& f) { return f.key == key; });
}

// Reads records one by one from the bytes of a recording.
class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

  // The words of the next record's line; nothing when no whole line is
  // left.
  std::optional<std::vector<std::string_view>> line() {
    const size_t end = bytes_.find('\n', pos_);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view text = bytes_.substr(pos_, end - pos_);
    pos_ = end + 1;
    std::vector<std::string_view> words;
    while (!text.empty()) {
      const size_t blank = text.find(' ');
      words.push_back(text.substr(0, blank));
      text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    }
    return words;
  }

  // Whether the `count` bytes that follow a record's line, and the line
  // end behind them, are all there.
  bool has(size_t count) const { return bytes_.size() - pos_ >= count + 1; }
  // Those bytes; nothing when no line end follows them.
  std::optional<std::string_view> take(size_t count) {
    if (bytes_[pos_ + count] != '\n') return std::nullopt;
    std::string_view taken = bytes_.substr(pos_, count);
    pos_ += count + 1;
    return taken;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// A count or a talent: decimal digits only.
std::optional<int> number(std::string_view word) {
  if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return parseInteger(word).value;
}

}  // namespace

std::optional<Recording> parseRecording(std::string_view bytes) {
  RecordReader reader(bytes);
  const auto first = reader.line();
  if (!first || first->size() != 2 || (*first)[0] != kRecordingFormat ||
      number((*first)[1]) != std::optional<int>(kRecordingVersion))
    return std::nullopt;
  Recording r;
  ArchiveFiles finalFiles;
  while (auto words = reader.line()) {
    const std::vector<std::string_view>& w = *words;
    const std::string_view keyword = w.empty() ? std::string_view() : w[0];
    if (r.final) return std::nullopt;  // "end" is the last record
    if (keyword == "option" && w.size() == 2 && w[1] == "assist") {
      r.assist = true;
    } else if (keyword == "talent" && w.size() == 2 && number(w[1])) {
      r.talent = number(w[1]);
    } else if (keyword == "end" && w.size() == 1) {
      r.final = std::move(finalFiles);
    } else if ((keyword == "file" || keyword == "final") && w.size() == 3 && isArchiveKey(w[1]) && number(w[2])) {
      const auto count = static_cast<size_t>(*number(w[2]));
      if (!reader.has(count)) break;  // cut off
      const auto content = reader.take(count);
      if (!content) return std::nullopt;
      (keyword == "file" ? r.start : finalFiles)[std::string(w[1])] = std::string(*content);
    } else if (keyword == "input" && w.size() == 2 && number(w[1])) {
      const auto count = static_cast<size_t>(*number(w[1]));
      if (!reader.has(count)) break;  // cut off
      const auto content = reader.take(count);
      if (!content) return std::nullopt;
      r.input += *content;
    } else {
      return std::nullopt;
    }
  }
  return r;
}

namespace {

// The line before a record's bytes: "KEYWORD ARGUMENT N\n".
std::string recordLine(std::string_view keyword, std::string_view argument, std::size_t count) {
  std::string line(keyword);
  line += ' ';
  line += argument;
  line += ' ';
  line += std::to_string(count);
  line += '\n';
  return line;
}

// The head, piece by piece: the archive's files are not copied into one
// string, however large they are.
platform::FileResult writeHead(platform::OutputFile& out, const ArchiveFiles& start, bool assist) {
  std::string first(kRecordingFormat);
  first += ' ';
  first += std::to_string(kRecordingVersion);
  first += '\n';
  if (assist) first += "option assist\n";
  platform::FileResult r = out.append(first);
  for (const auto& [key, bytes] : start) {
    if (r.ok()) r = out.append(recordLine("file", key, bytes.size()));
    if (r.ok()) r = out.append(bytes);
    if (r.ok()) r = out.append("\n");
  }
  if (r.ok()) r = out.flush();
  return r;
}

// A name beside `file` that no other file has: "." and its name, a number,
// ".tmp".
platform::FileResult createBeside(platform::OutputFile& out, const std::filesystem::path& file,
                                  std::filesystem::path& created) {
  std::random_device seed;
  platform::FileResult r;
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string name = ".";
    name.append(file.filename().string()).append(".").append(std::to_string(seed())).append(".tmp");
    created = file.parent_path() / name;
    r = out.open(created, platform::OutputFile::Opening::New);
    if (r.problem != platform::FileProblem::Exists) break;
  }
  return r;
}

}  // namespace

platform::FileResult RecordingWriter::begin(const std::filesystem::path& file, const ArchiveFiles& start, bool assist) {
  const std::filesystem::path target = platform::resolvedPath(file);
  std::filesystem::path beside;
  platform::FileResult r = createBeside(out_, target, beside);
  if (r.ok()) {
    r = writeHead(out_, start, assist);
    if (r.ok()) r = platform::renameFile(beside, target);
    if (r.ok()) {
      platform::flushDirectory(target.parent_path());
    } else {
      out_.close();
      platform::removeFile(beside);
    }
  } else if ((r.problem == platform::FileProblem::AccessDenied || r.problem == platform::FileProblem::ReadOnly) &&
             platform::entryAt(target).kind == platform::EntryKind::File) {
    r = out_.open(target, platform::OutputFile::Opening::Replace);
    if (r.ok()) r = writeHead(out_, start, assist);
  }
  ok_ = r.ok();
  return r;
}

// A record that could not be written ends the recording there: what
// follows it would not read as the run.
void RecordingWriter::write(const std::string& record) {
  if (ok_) ok_ = out_.append(record).ok() && out_.flush().ok();
}

void RecordingWriter::talent(int drawn) {
  std::string record = "talent ";
  record += std::to_string(drawn);
  record += '\n';
  write(record);
}

void RecordingWriter::input(std::string_view bytes) { write(recordWithBytes("input", "", bytes)); }

void RecordingWriter::end(const ArchiveFiles& left) {
  std::string tail;
  for (const auto& [key, bytes] : left) tail += recordWithBytes("final", key, bytes);
  tail += "end\n";
  write(tail);
}

}  // namespace vm
