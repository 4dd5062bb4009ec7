/*
 * Each table field maps to one file in the directory; reads go through readCommitted with the
 * present commit record, and writes go through commitSet, so a set of files is written whole or
 * not at all. In a game, open() comes first: it takes the lock, finishes a pending set, and reads
 * the loaded files into opened_, which load() then uses once. Any write or read problem that
 * open() finds clears saving_. After that, every write method returns false and leaves the files
 * untouched.
 */
#include "archive/Archive.h"

#include <algorithm>
#include <iterator>

#include "archive/ArchiveFields.h"
#include "archive/ArchiveFormat.h"
#include "archive/FileNames.h"
#include "archive/SetCommit.h"
#include "game/PlayerName.h"

namespace vm {

namespace {

using State = platform::FileContent::State;

// The list shows and uses its first hundred lines; the rest are kept aside
// so that the next save writes the whole file back.
void takeItems(Game& g, std::string text) {
  // The first kItemCapacity lines go to the list; the rest stay as one text.
  ItemLines lines = splitItems(std::move(text), kItemCapacity);
  // Every entry is cleared first, so no line from an earlier load survives past the new count.
  std::fill(g.qt.begin(), g.qt.end(), std::string());
  // Entry 0 is never used: the list starts at qt[1], which is where itemsText reads from.
  std::move(lines.listed.begin(), lines.listed.end(), g.qt.begin() + 1);
  g.itemCount = static_cast<int>(lines.listed.size());
  g.itemsBeyondList = std::move(lines.beyond);
}

void take(Game& g, const ArchiveField& f, std::string&& text) {
  switch (f.kind) {
    case FileKind::Number:
      // A file holding no number leaves the game's value as it was.
      if (std::optional<int> n = numberIn(text)) f.value.of(g) = *n;
      break;
    case FileKind::Name:
      // Only the first word is taken; a file of blanks leaves the name.
      if (std::optional<std::string> word = wordIn(text)) g.name = std::move(*word);
      break;
    case FileKind::Items: takeItems(g, std::move(text)); break;
  }
}

// Changes follow table order, and only for Number and Items fields; the name is in no save set.
// The item file takes its listed lines together with the lines kept aside.
std::vector<FileChange> changesOf(SaveSet set, const Game& g) {
  std::vector<FileChange> changes;
  for (const ArchiveField& f : archiveFields()) {
    if (!inSet(f, set)) continue;
    if (f.kind == FileKind::Items)
      changes.push_back({archiveFileName(f.key), itemsText(g), g.itemsBeyondList});
    else if (f.kind == FileKind::Number)
      changes.push_back(
          {archiveFileName(f.key), numberText(set == SaveSet::Level && f.levelFixed ? *f.levelFixed : f.value.of(g))});
  }
  return changes;
}

}  // namespace

std::filesystem::path Archive::fileOf(std::string_view key) const { return dir_ / archiveFileName(key); }

ArchiveOpening Archive::open() {
  ArchiveOpening o;
  auto cannotWrite = [&](platform::FileResult why) {
    saving_ = false;
    o.warnings.push_back({ArchiveWarning::Kind::CannotWrite, {}, std::move(why)});
  };
  if (platform::FileResult made = platform::createDirectories(dir_); !made.ok()) {
    // A directory that cannot be made stops only writing; the files are still read below.
    cannotWrite(made);
  } else {
    lock_ = platform::DirectoryLock::tryLock(dir_);
    if (lock_.state() == platform::DirectoryLock::State::Busy) {
      o.inUse = true;
      // Returns before anything is read, so opened_ stays empty and the game must not go on.
      return o;
    }
    if (lock_.state() != platform::DirectoryLock::State::Held) {
      // Any lock state other than Held or Busy.
      cannotWrite(lock_.error());
    } else if (platform::FileResult done = completePendingSet(dir_); !done.ok()) {
      cannotWrite(done);
    } else {
      // Leftovers are removed only after the pending set is complete, since that set may still
      // need its files.
      removeLeftovers(dir_);
      if (platform::FileResult tried = tryCreatingAFile(dir_); !tried.ok()) cannotWrite(tried);
    }
  }

  // The files are read even when saving is off, so the game can still load.
  opened_ = readLoadedFiles();
  for (const auto& [key, content] : *opened_) {
    if (content.state == State::NotRegular) {
      o.warnings.push_back({ArchiveWarning::Kind::NotRegular, archiveFileName(key), content.error});
    } else if (content.state == State::Unreadable) {
      // Read as missing, its value would be written over the file at the
      // next save.
      saving_ = false;
      o.warnings.push_back({ArchiveWarning::Kind::Unreadable, archiveFileName(key), content.error});
    } else if (content.state == State::Read && key == "name") {
      const std::optional<std::string> name = wordIn(content.bytes);
      if (name && !isShowableName(*name))
        o.warnings.push_back({ArchiveWarning::Kind::NameNotShown, archiveFileName(key), {}});
    }
  }
  return o;
}

Archive::Contents Archive::readLoadedFiles() const {
  std::optional<CommitRecord> record = presentRecord(dir_);
  Contents contents;
  for (const ArchiveField& f : archiveFields())
    if (f.loaded) contents[f.key] = readCommitted(dir_, archiveFileName(f.key), record);
  return contents;
}

void Archive::load(Game& g) {
  // What open() read is taken once; a later load reads the files again.
  Contents contents = opened_ ? std::move(*opened_) : readLoadedFiles();
  // Cleared so that a second load reads the files again.
  opened_.reset();
  for (const ArchiveField& f : archiveFields()) {
    if (!f.loaded) continue;
    // Present for every loaded field, since readLoadedFiles fills exactly those keys.
    platform::FileContent& content = contents.at(f.key);
    if (content.state == State::Read) take(g, f, std::move(content.bytes));
  }
}

// With saving off, no commit is tried.
bool Archive::save(SaveSet set, const Game& g) { return saving_ && commitSet(dir_, changesOf(set, g)).ok(); }

bool Archive::recordTalent(Game& g, Talent drawn) {
  g.tf = archiveNumber(drawn);
  if (!save(SaveSet::Talent, g)) return false;
  // The stored value is read back, so the talent is what the file holds; an unreadable file leaves
  // the drawn value.
  g.tf = readNumber("tf").value_or(g.tf);
  return true;
}

bool Archive::reset(const std::function<void(std::size_t)>& beforeEachFile) {
  if (!saving_) return false;
  std::vector<FileChange> deletions;
  for (const ArchiveField& f : archiveFields())
    if (f.reset) deletions.push_back({archiveFileName(f.key), std::nullopt});
  return commitSet(dir_, deletions, beforeEachFile).ok();
}

bool Archive::writeNumber(std::string_view key, int value) {
  const FileChange change{archiveFileName(key), numberText(value)};
  return saving_ && commitSet(dir_, std::span(&change, 1)).ok();
}

std::optional<int> Archive::readNumber(std::string_view key) const {
  platform::FileContent content = readCommitted(dir_, archiveFileName(key), presentRecord(dir_));
  if (content.state != State::Read) return std::nullopt;
  return numberIn(content.bytes);
}

ArchiveFiles Archive::files() const {
  const std::optional<CommitRecord> record = presentRecord(dir_);
  ArchiveFiles out;
  for (const ArchiveField& f : archiveFields()) {
    platform::FileContent content = readCommitted(dir_, archiveFileName(f.key), record);
    if (content.state == State::Read) out.emplace(f.key, std::move(content.bytes));
  }
  return out;
}

bool Archive::saveSlot(int slot, const Game& g, std::int64_t savedAt) {
  const FileChange change{slotFileName(slot), slotText(g, savedAt)};
  return saving_ && commitSet(dir_, std::span(&change, 1)).ok();
}

Archive::SlotState Archive::readSlot(int slot) const {
  platform::FileContent content = readCommitted(dir_, slotFileName(slot), presentRecord(dir_));
  // Missing means Empty; a file that reads but does not parse, or cannot be read, is Unreadable.
  if (content.state == State::Missing) return {};
  if (content.state == State::Read) {
    if (std::optional<Slot> s = parseSlot(content.bytes)) return {SlotState::Kind::Readable, std::move(s)};
  }
  return {SlotState::Kind::Unreadable, std::nullopt};
}

SlotFiles Archive::slotFiles() const {
  const std::optional<CommitRecord> record = presentRecord(dir_);
  SlotFiles out;
  for (int n = 0; n < kSlotCount; ++n) {
    platform::FileContent content = readCommitted(dir_, slotFileName(n), record);
    if (content.state == State::Read) out.emplace(n, std::move(content.bytes));
  }
  return out;
}

bool Archive::writeSlotFiles(const SlotFiles& slots) {
  // An empty set is a success even when saving is off.
  if (slots.empty()) return true;
  std::vector<FileChange> changes;
  for (const auto& [n, bytes] : slots) changes.push_back({slotFileName(n), bytes});
  return saving_ && commitSet(dir_, changes).ok();
}

bool Archive::writeFiles(const ArchiveFiles& files) {
  std::vector<FileChange> changes;
  for (const auto& [key, bytes] : files) changes.push_back({archiveFileName(key), bytes});
  return saving_ && commitSet(dir_, changes).ok();
}

}  // namespace vm
