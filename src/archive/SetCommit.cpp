#include "archive/SetCommit.h"

#include "archive/ArchiveFormat.h"
#include "text/IntegerText.h"

namespace vm {

namespace {

using platform::FileProblem;
using platform::FileResult;

constexpr std::string_view kHeader = "vellmarch commit record 1";
constexpr std::string_view kPut = "put ";
constexpr std::string_view kDelete = "delete ";
constexpr std::string_view kEnd = "end";

// Staged and temporary files: "." + a name starting with "system_" + a
// number + ".tmp". Whatever has this form and no record names is a
// leftover.
constexpr std::string_view kTemporaryPrefix = ".system_";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr int kNameAttempts = 8;

bool isTemporary(std::string_view name) {
  return name.starts_with(kTemporaryPrefix) && name.ends_with(kTemporarySuffix);
}

// A name inside the directory: no path, no blank, nothing special.
bool plainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0' || isBlank(c)) return false;
  return true;
}

// `base` starts with "system_"; the number keeps two names of one run
// apart.
std::string temporaryName(std::string_view base) {
  static unsigned counter = 0;
  std::string name = ".";
  name += base;
  name += '.';
  name += std::to_string(counter++);
  name += kTemporarySuffix;
  return name;
}

// Writes `bytes` into a new temporary file of `dir`; its name goes to
// `name`. A name a leftover still holds is passed over.
FileResult writeTemporary(const std::filesystem::path& dir, std::string_view base,
                          std::span<const std::string_view> bytes, std::string& name,
                          platform::Durability durability = platform::Durability::Flushed) {
  FileResult r;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = temporaryName(base);
    r = platform::writeNewFile(dir / name, bytes, durability);
    if (r.problem != FileProblem::Exists) break;
  }
  return r;
}

// A directory standing where a file of the set goes could never be
// replaced, so the set fails before its commit point rather than after.
FileResult stage(const std::filesystem::path& dir, const FileChange& c, CommitRecord& record) {
  platform::Entry target = platform::entryAt(dir / c.name);
  if (!target.error.ok()) return target.error;
  if (target.kind == platform::EntryKind::Directory) return {FileProblem::IsDirectory, {}};
  std::string staged;
  const std::string_view pieces[] = {*c.bytes, c.after};
  FileResult r = writeTemporary(dir, c.name, pieces, staged);
  if (r.ok()) record.entries.push_back({staged, c.name});
  return r;
}

// Before the commit point: the staged files go, the old ones stay.
FileResult abandon(const std::filesystem::path& dir, const CommitRecord& record, FileResult why) {
  for (const CommitRecord::Entry& e : record.entries)
    if (!e.staged.empty()) platform::removeFile(dir / e.staged);
  return why;
}

// After the commit point, and again at every start until it has worked:
// makes the changes the record names, then removes the record. A staged
// file already missing was renamed by an earlier attempt. Every change is
// tried even after one failed, so that as much of the set as possible is
// in place; the record stays until all of it is, and on the disk.
FileResult apply(const std::filesystem::path& dir, const CommitRecord& record,
                 const std::function<void(std::size_t)>& beforeApplying) {
  FileResult first;
  for (std::size_t i = 0; i < record.entries.size(); ++i) {
    if (beforeApplying) beforeApplying(i);
    const CommitRecord::Entry& e = record.entries[i];
    FileResult r;
    if (e.staged.empty()) {
      r = platform::removeFile(dir / e.name);
    } else {
      r = platform::renameFile(dir / e.staged, dir / e.name);
      if (r.problem == FileProblem::Missing) r = {};
    }
    if (first.ok()) first = r;
  }
  if (!first.ok()) return first;
  if (FileResult r = platform::flushDirectory(dir); !r.ok()) return r;
  return platform::removeFile(dir / kCommitRecordName);
}

FileResult commitOne(const std::filesystem::path& dir, const CommitRecord& record) {
  const CommitRecord::Entry& e = record.entries.front();
  if (FileResult r = platform::renameFile(dir / e.staged, dir / e.name); !r.ok()) return abandon(dir, record, r);
  // The rename is done and cannot be taken back: the file holds the new
  // content whether or not the flush works.
  platform::flushDirectory(dir);
  return {};
}

FileResult commitWithRecord(const std::filesystem::path& dir, const CommitRecord& record,
                            const std::function<void(std::size_t)>& beforeApplying) {
  std::string temporary;
  const std::string text = recordText(record);
  const std::string_view pieces[] = {text};
  FileResult r = writeTemporary(dir, kCommitRecordName.substr(1), pieces, temporary);
  // The staged files must be in the directory for good before a record
  // can name them.
  if (r.ok()) r = platform::flushDirectory(dir);
  if (r.ok()) r = platform::renameFile(dir / temporary, dir / kCommitRecordName);
  if (!r.ok()) {
    platform::removeFile(dir / temporary);
    return abandon(dir, record, r);
  }
  if (r = platform::flushDirectory(dir); !r.ok()) {
    // Not on the disk for sure: taken back, unless the record will not go,
    // in which case the set is as good as committed.
    if (platform::removeFile(dir / kCommitRecordName).ok()) return abandon(dir, record, r);
  }
  apply(dir, record, beforeApplying);
  return {};
}

}  // namespace

std::string recordText(const CommitRecord& record) {
  std::string text(kHeader);
  text += '\n';
  for (const CommitRecord::Entry& e : record.entries) {
    if (e.staged.empty()) {
      text += kDelete;
    } else {
      text += kPut;
      text += e.staged;
      text += ' ';
    }
    text += e.name;
    text += '\n';
  }
  text += kEnd;
  text += '\n';
  return text;
}

std::optional<CommitRecord> parseRecord(std::string_view text) {
  if (!text.ends_with('\n')) return std::nullopt;
  std::vector<std::string> lines = linesIn(text);
  if (lines.size() < 2 || lines.front() != kHeader || lines.back() != kEnd) return std::nullopt;
  CommitRecord record;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    std::string_view line = lines[i];
    CommitRecord::Entry e;
    if (line.starts_with(kDelete)) {
      e.name = line.substr(kDelete.size());
    } else if (line.starts_with(kPut)) {
      line.remove_prefix(kPut.size());
      size_t blank = line.find(' ');
      if (blank == std::string_view::npos) return std::nullopt;
      e.staged = line.substr(0, blank);
      e.name = line.substr(blank + 1);
      if (!plainName(e.staged)) return std::nullopt;
    } else {
      return std::nullopt;
    }
    if (!plainName(e.name)) return std::nullopt;
    record.entries.push_back(std::move(e));
  }
  return record;
}

FileResult commitSet(const std::filesystem::path& dir, std::span<const FileChange> changes,
                     const std::function<void(std::size_t)>& beforeApplying) {
  if (FileResult r = completePendingSet(dir); !r.ok()) return r;
  if (changes.empty()) return {};
  CommitRecord record;
  for (const FileChange& c : changes) {
    if (!c.bytes) {
      record.entries.push_back({{}, c.name});
    } else if (FileResult r = stage(dir, c, record); !r.ok()) {
      return abandon(dir, record, r);
    }
  }
  if (record.entries.size() == 1 && !record.entries.front().staged.empty()) {
    if (beforeApplying) beforeApplying(0);
    return commitOne(dir, record);
  }
  return commitWithRecord(dir, record, beforeApplying);
}

FileResult completePendingSet(const std::filesystem::path& dir) {
  platform::FileContent text = platform::readFile(dir / kCommitRecordName);
  using State = platform::FileContent::State;
  if (text.state == State::Missing) return {};
  if (text.state != State::Read) return text.error;
  std::optional<CommitRecord> record = parseRecord(text.bytes);
  if (!record) return {FileProblem::Damaged, std::string(kCommitRecordName)};
  return apply(dir, *record, {});
}

void removeLeftovers(const std::filesystem::path& dir) {
  for (const std::string& name : platform::listDirectory(dir).names)
    if (isTemporary(name)) platform::removeFile(dir / name);
}

FileResult tryCreatingAFile(const std::filesystem::path& dir) {
  std::string name;
  const std::string_view nothing[] = {""};
  FileResult r = writeTemporary(dir, "system_probe", nothing, name, platform::Durability::Unflushed);
  if (r.ok()) platform::removeFile(dir / name);
  return r;
}

std::optional<CommitRecord> presentRecord(const std::filesystem::path& dir) {
  platform::FileContent text = platform::readFile(dir / kCommitRecordName);
  if (text.state != platform::FileContent::State::Read) return std::nullopt;
  return parseRecord(text.bytes);
}

platform::FileContent readCommitted(const std::filesystem::path& dir, std::string_view name,
                                    const std::optional<CommitRecord>& record) {
  if (record) {
    for (const CommitRecord::Entry& e : record->entries) {
      if (e.name != name) continue;
      if (e.staged.empty()) return {};
      platform::FileContent staged = platform::readFile(dir / e.staged);
      if (staged.state != platform::FileContent::State::Missing) return staged;
      break;  // already renamed
    }
  }
  return platform::readFile(dir / name);
}

}  // namespace vm
