/*
 * Carries out the platform's file operations with POSIX calls, each step first passing mayTake so
 * the fault hook can fail it as a disk would. Every failure goes through failureOf, which maps an
 * errno value to a FileProblem and keeps strerror's text. For that reason errno must still hold
 * the failing call's value when lastFailure reads it. readFile looks at the entry before opening
 * and checks it again through the descriptor. writeNewFile creates, writes, may flush, closes, and
 * removes the file on any failure. OutputFile and InputFile hold a descriptor in handle_, with
 * kClosed meaning none.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <system_error>

#include "platform/posix/FileSteps.h"
#include "platform/posix/Portable.h"
#include "platform/shared/FileLook.h"

namespace vm::platform {

FileResult failureOf(int error) {
  // Unmapped errors stay FileProblem::Other; the strerror text is kept in every case.
  FileResult r{FileProblem::Other, std::strerror(error)};
  switch (error) {
    case ENOENT: r.problem = FileProblem::Missing; break;
    case ENOTDIR: r.problem = FileProblem::NotADirectory; break;
    case EACCES:
    case EPERM: r.problem = FileProblem::AccessDenied; break;
    case EROFS: r.problem = FileProblem::ReadOnly; break;
    // A full disk, an exhausted quota and a file grown past its size limit all read as NoSpace.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: r.problem = FileProblem::NoSpace; break;
    case EISDIR: r.problem = FileProblem::IsDirectory; break;
    case ENXIO: r.problem = FileProblem::NotRegular; break;
    case EEXIST: r.problem = FileProblem::Exists; break;
    case EIO: r.problem = FileProblem::InputOutput; break;
    default: break;
  }
  return r;
}

namespace {

// Reads errno, so it must run before any other call can overwrite it.
FileResult lastFailure() { return failureOf(errno); }

// ENOTDIR counts as missing too: a path whose parent is a file names nothing.
bool isMissing(int error) { return error == ENOENT || error == ENOTDIR; }

// Opens without waiting: a pipe with no writer would block an ordinary
// open, and a device could have one opened for it.
int openToRead(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

FileResult readAll(int fd, const std::filesystem::path& path, std::string& into) {
  if (!mayTake(FileStep::Read, path)) return lastFailure();
  char buffer[4096];
  for (;;) {
    // A read interrupted by a signal is retried; a return of 0 marks the end of the file.
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0)
      into.append(buffer, static_cast<size_t>(n));
    else if (n == 0)
      return {};
    else if (errno != EINTR)
      return lastFailure();
  }
}

// One Write step for all the pieces: a file is written in one step
// however it is held in memory.
FileResult writeAll(int fd, const std::filesystem::path& path, std::span<const std::string_view> pieces) {
  if (!mayTake(FileStep::Write, path)) return lastFailure();
  for (std::string_view bytes : pieces) {
    // A short write leaves the rest of the piece for the next pass; EINTR retries the same bytes.
    while (!bytes.empty()) {
      ssize_t n = ::write(fd, bytes.data(), bytes.size());
      if (n > 0)
        bytes.remove_prefix(static_cast<size_t>(n));
      else if (n < 0 && errno != EINTR)
        return lastFailure();
    }
  }
  return {};
}

FileResult writeAll(int fd, const std::filesystem::path& path, std::string_view bytes) {
  // A one-element span over the caller's view, so both overloads share one hook check and one
  // loop.
  return writeAll(fd, path, std::span(&bytes, 1));
}

FileResult flushFile(int fd, const std::filesystem::path& path) {
  // On a refused step, mayTake has set errno to EIO, so lastFailure reports InputOutput.
  if (!mayTake(FileStep::Flush, path) || posix::flushToStorage(fd) != 0) return lastFailure();
  return {};
}

// The descriptor is closed in any case; a refused step only reports the
// failure a close can bring (a write-back that did not make it).
FileResult closeFile(int fd, const std::filesystem::path& path) {
  bool allowed = mayTake(FileStep::Close, path);
  // errno is saved before close can change it, so a refused step reports the hook's EIO even when
  // close succeeds.
  int error = errno;
  // An EINTR from close is not reported as a failure.
  if (::close(fd) != 0 && errno != EINTR) return lastFailure();
  return allowed ? FileResult{} : failureOf(error);
}

}  // namespace

Entry entryAt(const std::filesystem::path& path) {
  struct stat st {};
  if (!mayTake(FileStep::Look, path) || ::stat(path.c_str(), &st) != 0) {
    // A path that does not exist is no error: the default Entry comes back; any other failure is
    // EntryKind::Missing with the error attached.
    if (isMissing(errno)) return {};
    return {EntryKind::Missing, lastFailure()};
  }
  if (S_ISREG(st.st_mode)) return {EntryKind::File, {}};
  if (S_ISDIR(st.st_mode)) return {EntryKind::Directory, {}};
  return {EntryKind::Other, {}};
}

FileContent readFile(const std::filesystem::path& path) {
  using State = FileContent::State;
  // When the looked-at entry already decides the answer, that answer is returned without opening
  // the path.
  if (std::optional<FileContent> answer = shared::answerBeforeOpening(entryAt(path))) return *answer;
  FileContent c;

  if (!mayTake(FileStep::Open, path)) return {State::Unreadable, {}, lastFailure()};
  int fd = openToRead(path);
  if (fd < 0) {
    if (isMissing(errno)) return c;  // gone since it was looked at
    return {State::Unreadable, {}, lastFailure()};
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // swapped since it was looked at
    ::close(fd);
    return {State::NotRegular, {}, {FileProblem::NotRegular, {}}};
  }
  // Room for the whole file at once (and a line end the item list may add):
  // a string grown as it is read would take twice the file.
  if (st.st_size > 0) c.bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
  c.error = readAll(fd, path, c.bytes);
  ::close(fd);
  c.state = c.error.ok() ? State::Read : State::Unreadable;
  // Bytes read before a failure are dropped, so an Unreadable result never carries part of a file.
  if (!c.error.ok()) c.bytes.clear();
  return c;
}

FileResult writeNewFile(const std::filesystem::path& path, std::string_view bytes, Durability durability) {
  return writeNewFile(path, std::span(&bytes, 1), durability);
}

FileResult writeNewFile(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                        Durability durability) {
  if (!mayTake(FileStep::Open, path)) return lastFailure();
  // O_EXCL makes an existing file fail with EEXIST (Exists) instead of being overwritten; 0666 is
  // narrowed by the process umask.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return lastFailure();
  FileResult r = writeAll(fd, path, pieces);
  if (r.ok() && durability == Durability::Flushed) r = flushFile(fd, path);
  // Close runs even after a failed write or flush; its result only replaces r when nothing failed
  // earlier, so the first failure is the one reported.
  FileResult closed = closeFile(fd, path);
  if (r.ok()) r = closed;
  // A failed write, flush or close removes the file this call created, so no partial file stays
  // under the name.
  if (!r.ok()) removeFile(path);
  return r;
}

FileResult renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The hook is asked with the destination path; rename replaces a file already at that name.
  if (!mayTake(FileStep::Rename, to) || ::rename(from.c_str(), to.c_str()) != 0) return lastFailure();
  return {};
}

FileResult removeFile(const std::filesystem::path& path) {
  if (!mayTake(FileStep::Remove, path)) return lastFailure();
  // A file that is already gone counts as removed.
  if (::unlink(path.c_str()) == 0 || isMissing(errno)) return {};
  // unlink() never takes a directory; Linux says EISDIR, POSIX EPERM.
  int error = errno;
  struct stat st {};
  // A directory at the path is left in place and reported as success; any other EISDIR or EPERM is
  // a failure.
  if ((error == EISDIR || error == EPERM) && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
  return failureOf(error);
}

FileResult flushDirectory(const std::filesystem::path& dir) {
  if (!mayTake(FileStep::FlushDirectory, dir)) return lastFailure();
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return lastFailure();
  // A file system that keeps no directory to flush says EINVAL.
  FileResult r;
  // Only a flush failure other than EINVAL is reported; the descriptor is closed either way.
  if (posix::flushToStorage(fd) != 0 && errno != EINVAL) r = lastFailure();
  ::close(fd);
  return r;
}

FileResult createDirectories(const std::filesystem::path& path) {
  if (!mayTake(FileStep::CreateDirectory, path)) return lastFailure();
  std::error_code ec;
  // create_directories reports no error when the directory already exists.
  std::filesystem::create_directories(path, ec);
  if (!ec) return {};
  // A file that holds the name of the directory or of a parent.
  if (ec.value() == EEXIST) return failureOf(ENOTDIR);
  return failureOf(ec.value());
}

Listing listDirectory(const std::filesystem::path& dir) {
  Listing l;
  DIR* d = nullptr;
  if (!mayTake(FileStep::List, dir) || (d = ::opendir(dir.c_str())) == nullptr) {
    l.error = lastFailure();
    return l;
  }
  // readdir returns null both at the end and on an error, so errno is cleared before each call and
  // only a changed errno marks an error.
  errno = 0;
  while (const dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    // Names come in readdir's order, with . and .. left out.
    if (name != "." && name != "..") l.names.emplace_back(name);
    errno = 0;
  }
  // On an error partway through, the names read so far are kept alongside the error.
  if (errno != 0) l.error = lastFailure();
  ::closedir(d);
  return l;
}

OutputFile::~OutputFile() { close(); }

FileResult OutputFile::open(const std::filesystem::path& path, Opening opening) {
  // Any file already open is closed first, its result discarded; path_ is set even when the hook
  // refuses, so later failures can name it.
  close();
  path_ = path;
  if (!mayTake(FileStep::Open, path)) return lastFailure();
  // New refuses an existing file with EEXIST; any other opening truncates an existing file to
  // empty.
  const int how = opening == Opening::New ? O_EXCL : O_TRUNC;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | how | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return lastFailure();
  handle_ = fd;
  return {};
}

FileResult OutputFile::append(std::string_view bytes) {
  // On a closed file, append and flush fail with EBADF and touch nothing.
  if (!isOpen()) return failureOf(EBADF);
  return writeAll(static_cast<int>(handle_), path_, bytes);
}

FileResult OutputFile::flush() {
  if (!isOpen()) return failureOf(EBADF);
  return flushFile(static_cast<int>(handle_), path_);
}

FileResult OutputFile::close() {
  if (!isOpen()) return {};
  const int fd = static_cast<int>(handle_);
  // handle_ is marked closed before the descriptor closes, so a second close, or the destructor,
  // returns success and does nothing.
  handle_ = kClosed;
  return closeFile(fd, path_);
}

InputFile::~InputFile() {
  if (handle_ != kClosed) ::close(static_cast<int>(handle_));
}

FileResult InputFile::open(const std::filesystem::path& path) {
  path_ = path;
  if (!mayTake(FileStep::Open, path)) return lastFailure();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return lastFailure();
  handle_ = fd;
  return {};
}

InputFile::Chunk InputFile::read(std::span<char> into) {
  if (handle_ == kClosed) return {0, failureOf(EBADF)};
  if (!mayTake(FileStep::Read, path_)) return {0, lastFailure()};
  for (;;) {
    // A return of 0 bytes with no error is the end of the file; EINTR retries the read.
    const ssize_t n = ::read(static_cast<int>(handle_), into.data(), into.size());
    if (n >= 0) return {static_cast<std::size_t>(n), {}};
    if (errno != EINTR) return {0, lastFailure()};
  }
}

std::optional<std::filesystem::path> createTemporaryDirectory(std::string_view prefix) {
  const std::optional<std::filesystem::path> base = temporaryDirectory();
  if (!base) return std::nullopt;
  // mkdtemp replaces the six X's in place: a base of /tmp and prefix vm- give /tmp/vm-XXXXXX,
  // which becomes /tmp/vm- plus six generated characters, made with mode 0700.
  std::string pattern = (*base / prefix).string() + "XXXXXX";
  // A refused step or a failed mkdtemp gives nullopt, with no reason kept.
  if (!mayTake(FileStep::CreateDirectory, pattern) || ::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return std::filesystem::path(pattern);
}

FileResult removeTree(const std::filesystem::path& dir) {
  if (!mayTake(FileStep::Remove, dir)) return lastFailure();
  std::error_code ec;
  // remove_all reports no error when dir is already missing, so that counts as removed.
  std::filesystem::remove_all(dir, ec);
  if (ec) return failureOf(ec.value());
  return {};
}

}  // namespace vm::platform
