#include "platform/Files.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>

namespace vm::platform {

namespace {

// A name no other writer uses at the same time: the process id keeps two
// running games apart, the counter two writes of one game.
std::filesystem::path temporaryNameFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::wstring name = L".";
  name.append(path.filename().wstring()).append(L".").append(std::to_wstring(GetCurrentProcessId()));
  name.append(L".").append(std::to_wstring(counter.fetch_add(1))).append(L".tmp");
  return path.parent_path() / name;
}

bool writeAllTo(HANDLE h, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

}  // namespace

// The temporary is flushed to disk before the move, and the move itself
// is written through, so that the new name never points at bytes not yet
// on the disk.
bool replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  // A leftover of a crashed run may hold the name; the next number is free.
  for (int attempt = 0; attempt < 8 && h == INVALID_HANDLE_VALUE; ++attempt) {
    temp = temporaryNameFor(path);
    h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  if (h == INVALID_HANDLE_VALUE) return false;

  const bool written = writeAllTo(h, bytes) && FlushFileBuffers(h);
  const bool closed = CloseHandle(h) != 0;
  if (!written || !closed ||
      !MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

// DeleteFileW never takes a directory.
void removeFile(const std::filesystem::path& path) { DeleteFileW(path.c_str()); }

bool createDirectories(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return !ec;
}

}  // namespace vm::platform
