#include "platform/Files.h"

#include <windows.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <system_error>

#include "platform/shared/FileFaults.h"
#include "platform/shared/FileLook.h"
#include "platform/windows/FileSteps.h"

namespace vm::platform {

namespace windows {

bool mayTake(FileStep step, const std::filesystem::path& path) {
  if (shared::hookAllows(step, path)) return true;
  SetLastError(ERROR_IO_DEVICE);
  return false;
}

bool isMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

namespace {

std::string utf8Of(const wchar_t* wide, int length) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, length, out.data(), n, nullptr, nullptr);
  return out;
}

// The system's own words for an error, in UTF-8, without the line end.
std::string systemText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out = n > 0 ? utf8Of(text, static_cast<int>(n)) : "error " + std::to_string(error);
  LocalFree(text);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' || out.back() == '.'))
    out.pop_back();
  return out;
}

}  // namespace

FileResult failureOf(DWORD error) {
  FileResult r{FileProblem::Other, systemText(error)};
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: r.problem = FileProblem::Missing; break;
    case ERROR_DIRECTORY: r.problem = FileProblem::NotADirectory; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: r.problem = FileProblem::AccessDenied; break;
    case ERROR_WRITE_PROTECT: r.problem = FileProblem::ReadOnly; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE: r.problem = FileProblem::NoSpace; break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: r.problem = FileProblem::Exists; break;
    case ERROR_IO_DEVICE:
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE: r.problem = FileProblem::InputOutput; break;
    default: break;
  }
  return r;
}

FileResult lastFailure() { return failureOf(GetLastError()); }

}  // namespace windows

namespace {

using windows::failureOf;
using windows::isMissing;
using windows::lastFailure;
using windows::mayTake;

// A handle that closes itself.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (valid()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  // Closes now; false when the close failed.
  bool close() {
    const bool ok = CloseHandle(h_) != 0;
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens whatever is at `path` only to look at it, following a symbolic
// link; a directory opens too.
HANDLE openToLook(const std::filesystem::path& path) {
  return CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

EntryKind kindOf(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info)) return EntryKind::Other;
  return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Directory : EntryKind::File;
}

FileResult readAll(HANDLE h, const std::filesystem::path& path, std::string& into) {
  if (!mayTake(FileStep::Read, path)) return lastFailure();
  char buffer[4096];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(h, buffer, sizeof buffer, &n, nullptr)) return lastFailure();
    if (n == 0) return {};
    into.append(buffer, n);
  }
}

// One Write step for all the pieces: a file is written in one step
// however it is held in memory.
FileResult writeAll(HANDLE h, const std::filesystem::path& path, std::span<const std::string_view> pieces) {
  if (!mayTake(FileStep::Write, path)) return lastFailure();
  for (std::string_view bytes : pieces) {
    while (!bytes.empty()) {
      DWORD n = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
      if (!WriteFile(h, bytes.data(), chunk, &n, nullptr)) return lastFailure();
      bytes.remove_prefix(n);
    }
  }
  return {};
}

FileResult writeAll(HANDLE h, const std::filesystem::path& path, std::string_view bytes) {
  return writeAll(h, path, std::span(&bytes, 1));
}

// The handle is closed in any case; a refused step only reports the
// failure a close can bring.
FileResult closeFile(Handle& h, const std::filesystem::path& path) {
  const bool allowed = mayTake(FileStep::Close, path);
  const DWORD error = GetLastError();
  if (!h.close()) return lastFailure();
  return allowed ? FileResult{} : failureOf(error);
}

bool isDirectory(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FileResult createEach(const std::filesystem::path& path) {
  if (isDirectory(path)) return {};
  const std::filesystem::path parent = path.parent_path();
  if (!parent.empty() && parent != path && parent != path.root_path()) {
    if (FileResult r = createEach(parent); !r.ok()) return r;
  }
  if (CreateDirectoryW(path.c_str(), nullptr)) return {};
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS) return isDirectory(path) ? FileResult{} : failureOf(ERROR_DIRECTORY);
  return failureOf(error);
}

}  // namespace

Entry entryAt(const std::filesystem::path& path) {
  if (!mayTake(FileStep::Look, path)) return {EntryKind::Missing, lastFailure()};
  Handle h(openToLook(path));
  if (!h.valid()) {
    const DWORD error = GetLastError();
    if (isMissing(error)) return {};
    return {EntryKind::Missing, failureOf(error)};
  }
  return {kindOf(h.get()), {}};
}

FileContent readFile(const std::filesystem::path& path) {
  using State = FileContent::State;
  if (std::optional<FileContent> answer = shared::answerBeforeOpening(entryAt(path))) return *answer;
  FileContent c;

  if (!mayTake(FileStep::Open, path)) return {State::Unreadable, {}, lastFailure()};
  Handle h(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.valid()) {
    const DWORD error = GetLastError();
    if (isMissing(error)) return c;  // gone since it was looked at
    return {State::Unreadable, {}, failureOf(error)};
  }
  if (kindOf(h.get()) != EntryKind::File) return {State::NotRegular, {}, {FileProblem::NotRegular, {}}};
  // Room for the whole file at once (and a line end the item list may add):
  // a string grown as it is read would take twice the file.
  if (LARGE_INTEGER size; GetFileSizeEx(h.get(), &size) && size.QuadPart > 0)
    c.bytes.reserve(static_cast<std::size_t>(size.QuadPart) + 1);
  c.error = readAll(h.get(), path, c.bytes);
  c.state = c.error.ok() ? State::Read : State::Unreadable;
  if (!c.error.ok()) c.bytes.clear();
  return c;
}

FileResult writeNewFile(const std::filesystem::path& path, std::string_view bytes, Durability durability) {
  return writeNewFile(path, std::span(&bytes, 1), durability);
}

FileResult writeNewFile(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                        Durability durability) {
  if (!mayTake(FileStep::Open, path)) return lastFailure();
  Handle h(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.valid()) return lastFailure();
  FileResult r = writeAll(h.get(), path, pieces);
  if (r.ok() && durability == Durability::Flushed) {
    if (!mayTake(FileStep::Flush, path) || !FlushFileBuffers(h.get())) r = lastFailure();
  }
  FileResult closed = closeFile(h, path);
  if (r.ok()) r = closed;
  if (!r.ok()) removeFile(path);
  return r;
}

// Written through: the move is on the disk when it returns.
FileResult renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!mayTake(FileStep::Rename, to)) return lastFailure();
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
  const DWORD error = GetLastError();
  // Windows refuses a directory in the way as access denied; POSIX says
  // what it is.
  if (error == ERROR_ACCESS_DENIED && isDirectory(to)) return {FileProblem::IsDirectory, failureOf(error).systemText};
  return failureOf(error);
}

FileResult removeFile(const std::filesystem::path& path) {
  if (!mayTake(FileStep::Remove, path)) return lastFailure();
  if (DeleteFileW(path.c_str())) return {};
  const DWORD error = GetLastError();
  // DeleteFileW never takes a directory.
  if (isMissing(error) || isDirectory(path)) return {};
  return failureOf(error);
}

// Windows keeps a directory's entries with the files moved in and out of
// it (the moves are written through), and not every file system lets a
// directory be flushed: the directory must be there, and a flush it refuses
// is no failure.
FileResult flushDirectory(const std::filesystem::path& dir) {
  if (!mayTake(FileStep::FlushDirectory, dir)) return lastFailure();
  Handle h(CreateFileW(dir.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (h.valid()) {
    FlushFileBuffers(h.get());
    return {};
  }
  if (isDirectory(dir)) return {};
  return lastFailure();
}

FileResult createDirectories(const std::filesystem::path& path) {
  if (!mayTake(FileStep::CreateDirectory, path)) return lastFailure();
  return createEach(path);
}

// Names in UTF-8: the archive's own names are ASCII either way.
Listing listDirectory(const std::filesystem::path& dir) {
  Listing l;
  if (!mayTake(FileStep::List, dir)) {
    l.error = lastFailure();
    return l;
  }
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((dir / L"*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) {
    l.error = lastFailure();
    return l;
  }
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") l.names.push_back(windows::utf8Of(name.c_str(), static_cast<int>(name.size())));
  } while (FindNextFileW(h, &found));
  const DWORD error = GetLastError();
  if (error != ERROR_NO_MORE_FILES) l.error = failureOf(error);
  FindClose(h);
  return l;
}

namespace {

HANDLE handleIn(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

}  // namespace

OutputFile::~OutputFile() { close(); }

FileResult OutputFile::open(const std::filesystem::path& path, Opening opening) {
  close();
  path_ = path;
  if (!mayTake(FileStep::Open, path)) return lastFailure();
  const DWORD how = opening == Opening::New ? CREATE_NEW : CREATE_ALWAYS;
  // Others may read it, and it may be renamed while open: a recording
  // begins beside its name and takes it with its head written.
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, how,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return lastFailure();
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return {};
}

FileResult OutputFile::append(std::string_view bytes) {
  if (!isOpen()) return failureOf(ERROR_INVALID_HANDLE);
  return writeAll(handleIn(handle_), path_, bytes);
}

FileResult OutputFile::flush() {
  if (!isOpen()) return failureOf(ERROR_INVALID_HANDLE);
  if (!mayTake(FileStep::Flush, path_) || !FlushFileBuffers(handleIn(handle_))) return lastFailure();
  return {};
}

FileResult OutputFile::close() {
  if (!isOpen()) return {};
  Handle h(handleIn(handle_));
  handle_ = kClosed;
  return closeFile(h, path_);
}

InputFile::~InputFile() {
  if (handle_ != kClosed) CloseHandle(handleIn(handle_));
}

FileResult InputFile::open(const std::filesystem::path& path) {
  path_ = path;
  if (!mayTake(FileStep::Open, path)) return lastFailure();
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return lastFailure();
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return {};
}

InputFile::Chunk InputFile::read(std::span<char> into) {
  if (handle_ == kClosed) return {0, failureOf(ERROR_INVALID_HANDLE)};
  if (!mayTake(FileStep::Read, path_)) return {0, lastFailure()};
  DWORD n = 0;
  const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(into.size(), 1u << 20));
  if (!ReadFile(handleIn(handle_), into.data(), chunk, &n, nullptr)) {
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE) return {0, {}};  // a pipe's writer is gone: its end
    return {0, failureOf(error)};
  }
  return {n, {}};
}

// The user's own temporary directory (%TEMP% under the profile), which
// other users cannot enter; the name's ending is drawn until it is free.
std::optional<std::filesystem::path> createTemporaryDirectory(std::string_view prefix) {
  const std::optional<std::filesystem::path> base = temporaryDirectory();
  if (!base) return std::nullopt;
  std::random_device seed;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::filesystem::path candidate = *base / (std::string(prefix) + std::to_string(seed()));
    if (!mayTake(FileStep::CreateDirectory, candidate)) return std::nullopt;
    if (CreateDirectoryW(candidate.c_str(), nullptr)) return candidate;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

FileResult removeTree(const std::filesystem::path& dir) {
  if (!mayTake(FileStep::Remove, dir)) return lastFailure();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (ec) return {FileProblem::Other, ec.message()};
  return {};
}

}  // namespace vm::platform
