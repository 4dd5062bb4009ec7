#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vm::platform {

// Why a file operation failed, in the few kinds a player is told about;
// everything else is Other, with the system's own words.
enum class FileProblem {
  None,
  Missing,        // no such file or directory
  NotADirectory,  // a part of the path is a file
  AccessDenied,   // the permissions say no
  ReadOnly,       // a read-only file system
  NoSpace,        // the disk or the quota is full, or the file too large
  IsDirectory,    // a directory stands where a file was meant
  NotRegular,     // a pipe, a device or a socket stands where a file was meant
  Exists,         // a new file's name is taken
  InputOutput,    // the disk failed
  Damaged,        // a file of the game's own does not hold what it must
  Other,
};

// The outcome of one file operation.
struct FileResult {
  FileProblem problem = FileProblem::None;
  std::string systemText;  // the system's description of the failure, when there is one

  bool ok() const { return problem == FileProblem::None; }
};

// What a directory entry is.
enum class EntryKind { Missing, File, Directory, Other };

struct Entry {
  EntryKind kind = EntryKind::Missing;
  FileResult error;  // why the entry could not be looked at (kind is then Missing)
};

// The entry at `path`, following a symbolic link.
Entry entryAt(const std::filesystem::path& path);

// A whole file read without ever waiting: a pipe, a device or a socket is
// not opened at all.
struct FileContent {
  enum class State {
    Read,        // `bytes` holds the file
    Missing,     // no such file
    NotRegular,  // something that is not a regular file holds the name
    Unreadable,  // the file is there but could not be read: see `error`
  };
  State state = State::Missing;
  std::string bytes;
  FileResult error;
};

FileContent readFile(const std::filesystem::path& path);

// Whether a new file is flushed to the disk before it is closed.
enum class Durability { Flushed, Unflushed };

// Creates the file `path`, which must not exist yet, with `bytes`. A file
// that could not be written whole is removed again.
FileResult writeNewFile(const std::filesystem::path& path, std::string_view bytes,
                        Durability durability = Durability::Flushed);
// The same with the pieces one after the other, so that a large file need
// not be put together in memory first.
FileResult writeNewFile(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                        Durability durability = Durability::Flushed);

// Gives the file `from` the name `to` in one step, replacing what `to` was
// unless that is a directory.
FileResult renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Deletes the file at `path`. Only a file goes: a directory carrying the
// name stays, and that or a file already missing is no error.
FileResult removeFile(const std::filesystem::path& path);

// Flushes the directory's entries to the disk, so that the files created,
// renamed and removed in it so far survive a power cut.
FileResult flushDirectory(const std::filesystem::path& dir);

// Creates the directory `path` and its missing parents (a directory already
// there is no failure).
FileResult createDirectories(const std::filesystem::path& path);

// The names of the entries of the directory `dir`, "." and ".." left out.
struct Listing {
  std::vector<std::string> names;
  FileResult error;
};

Listing listDirectory(const std::filesystem::path& dir);

// A file written from its start as a run goes (a recording): every piece is
// written whole before append returns, and flush() puts what was written on
// the disk, so that a run cut short at any moment leaves all it flushed.
class OutputFile {
 public:
  enum class Opening {
    Replace,  // the file is created, or emptied when it exists
    New,      // the file is created; a name already taken is an error
  };

  OutputFile() = default;
  ~OutputFile();  // closes
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  FileResult open(const std::filesystem::path& path, Opening opening);
  FileResult append(std::string_view bytes);
  FileResult flush();
  FileResult close();
  bool isOpen() const { return handle_ != kClosed; }

 private:
  static constexpr std::intptr_t kClosed = -1;
  std::intptr_t handle_ = kClosed;  // the system's descriptor or handle
  std::filesystem::path path_;
};

// A file the player named, read from its start: a regular file, or a pipe
// or a device, which is then waited on as the player asked.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();  // closes
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  FileResult open(const std::filesystem::path& path);
  // Up to `into.size()` bytes into `into`; a count of 0 at the end.
  struct Chunk {
    std::size_t count = 0;
    FileResult error;
  };
  Chunk read(std::span<char> into);

 private:
  static constexpr std::intptr_t kClosed = -1;
  std::intptr_t handle_ = kClosed;
  std::filesystem::path path_;
};

// `path` made absolute, with its links followed as far as it exists: the
// place a file there would be written. `path` itself when that cannot be
// told.
std::filesystem::path resolvedPath(const std::filesystem::path& path);

// Whether `path` names `dir` or something inside it, both resolved.
bool isWithin(const std::filesystem::path& path, const std::filesystem::path& dir);

// The system's temporary directory; nothing when it has none usable.
std::optional<std::filesystem::path> temporaryDirectory();

// A new directory of the process's own under the system's temporary
// directory, named `prefix` and a unique ending, that only this user may
// enter; nothing when none could be made.
std::optional<std::filesystem::path> createTemporaryDirectory(std::string_view prefix);

// Removes `dir` and everything in it; a directory already gone is no error.
FileResult removeTree(const std::filesystem::path& dir);

}  // namespace vm::platform
