#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/SlotFormat.h"
#include "game/Game.h"
#include "game/SaveSet.h"
#include "platform/DirectoryLock.h"
#include "platform/Files.h"

namespace vm {

// Files of an archive by key ("HP" for system_HP.wxov), with their bytes.
using ArchiveFiles = std::map<std::string, std::string, std::less<>>;
// The save slots' files by number, with their bytes.
using SlotFiles = std::map<int, std::string>;

// Something about the archive the player must hear of before the game
// takes the screen.
struct ArchiveWarning {
  enum class Kind {
    CannotWrite,   // nothing is saved in this run: see `error`
    Unreadable,    // `file` is there but cannot be read; nothing is saved in this run
    NotRegular,    // `file` is not a regular file and is read as missing
    NameNotShown,  // `file` holds a name the panel cannot show whole
  };
  Kind kind;
  std::string file;  // the file's name in the archive directory
  platform::FileResult error;
};

// What opening the archive found.
struct ArchiveOpening {
  bool inUse = false;  // another game holds the archive; this one must not run
  std::vector<ArchiveWarning> warnings;
};

// The archive directory: one small text file per saved value, named
// system_<key>.wxov (see archive/ArchiveFields.cpp for which file holds
// what). Every save writes its set of files all-or-nothing (SetCommit.h).
class Archive {
 public:
  explicit Archive(std::filesystem::path dir) : dir_(std::move(dir)) {}

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path fileOf(std::string_view key) const;

  // Start-up, before the game takes the screen: creates the directory with
  // its parents, takes the archive's lock for this run, completes a set a
  // crash cut short, removes what killed saves left behind, checks that
  // files can be created, and reads every file the load takes. An archive
  // that cannot be written, or holds a file that cannot be read, is not
  // saved into during the run. An archive never opened is saved into as
  // it is (tests).
  ArchiveOpening open();

  // Puts every file the load takes into the game, in table order: the files
  // as open() read them the first time, as they are now after that or when
  // it was not called. A missing, unreadable or unusable file leaves its
  // value as it was.
  void load(Game& g);

  // Writes the files of a save set, all of them or none. False when the set
  // was not saved (the old files are then as they were).
  bool save(SaveSet set, const Game& g);

  // The talent just drawn goes through its file so that it survives
  // restarts: what the file holds is the talent. When it cannot be saved,
  // the game keeps the talent drawn for this run, and the result is false.
  bool recordTalent(Game& g, Talent drawn);

  // Deletes the files a confirmed reset deletes, all of them or none.
  // `beforeEachFile(i)` runs right before the i-th goes. False when nothing
  // was deleted.
  bool reset(const std::function<void(std::size_t)>& beforeEachFile);

  // Writes one number file; false when it was not written.
  bool writeNumber(std::string_view key, int value);
  // Reads one number file; nothing when the file is missing, unreadable or
  // holds no 32-bit number.
  std::optional<int> readNumber(std::string_view key) const;

  // Save slots (--slots): the whole game in a file of its own under the
  // directory, written as a save set is (all or nothing), never one of the
  // game's own files. False when it was not written.
  bool saveSlot(int slot, const Game& g, std::int64_t savedAt);
  // What a slot holds: nothing, a slot, or a file that is none (damaged,
  // cut short, foreign or of a newer version), which is never loaded.
  struct SlotState {
    enum class Kind { Empty, Readable, Unreadable };
    Kind kind = Kind::Empty;
    std::optional<Slot> slot;
  };
  SlotState readSlot(int slot) const;
  // Every slot file that is there, as it is, readable or not (a recording
  // of a run with slots keeps them, so that loading one replays alike).
  SlotFiles slotFiles() const;
  // Writes these slot files as one set; false when they were not written.
  bool writeSlotFiles(const SlotFiles& slots);

  // False when open() found that nothing may be saved in this run.
  bool saving() const { return saving_; }

  // Every file of the table that is there, as the archive holds it and
  // whatever it holds (a recording keeps them).
  ArchiveFiles files() const;
  // Writes these files, each named by its key, as one set: all of them or
  // none. False when they were not written.
  bool writeFiles(const ArchiveFiles& files);

 private:
  using Contents = std::map<std::string_view, platform::FileContent>;
  Contents readLoadedFiles() const;

 private:
  std::filesystem::path dir_;
  platform::DirectoryLock lock_;
  std::optional<Contents> opened_;  // what open() read
  bool saving_ = true;
};

}  // namespace vm
