#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"
#include "game/SaveSet.h"

namespace vm {

// Files of an archive by key ("HP" for system_HP.wxov), with their bytes.
using ArchiveFiles = std::map<std::string, std::string, std::less<>>;

// The archive directory: one small text file per saved value, named
// system_<key>.wxov (see archive/ArchiveFields.cpp for which file holds
// what). Every write replaces its file atomically.
class Archive {
 public:
  explicit Archive(std::filesystem::path dir) : dir_(std::move(dir)) {}

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path fileOf(std::string_view key) const;

  // Creates the directory and its parents when missing; errors are ignored
  // (the game then runs without an archive).
  void createDirectory() const;

  // Reads every file the load takes into the game, in table order; a
  // missing or unreadable file leaves its value as it was.
  void load(Game& g) const;

  // Writes the files of a save set, in table order. A file that cannot be
  // written is skipped; the later ones are still tried.
  void save(SaveSet set, const Game& g) const;

  // The talent just drawn goes through its file so that it survives
  // restarts: what the file holds is the talent. False, and the game's
  // talent left undrawn, when the file cannot be written or read back.
  bool recordTalent(Game& g, int drawn) const;

  // The files a confirmed reset deletes, one per step of its progress bar.
  std::vector<std::string_view> resetKeys() const;

  // Writes one number file; false when it could not be written.
  bool writeNumber(std::string_view key, int value) const;
  // Reads one number file; nothing when the file is missing or holds no
  // 32-bit number.
  std::optional<int> readNumber(std::string_view key) const;
  // Writes the item file: entries 1..itemCount, then the lines kept beyond
  // them.
  bool writeItems(const Game& g) const;
  // Deletes one file; a file already missing is no error, and a directory
  // carrying the name is left alone.
  void remove(std::string_view key) const;

  // The bytes of one file; nothing when it is missing or unreadable.
  std::optional<std::string> readFile(std::string_view key) const;
  // Replaces one file with these bytes; false when it could not be written.
  bool writeFile(std::string_view key, std::string_view bytes) const;
  // Every file of the table that is there, whatever it holds.
  ArchiveFiles files() const;

 private:
  std::filesystem::path dir_;
};

}  // namespace vm
