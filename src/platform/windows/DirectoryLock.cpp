#include "platform/DirectoryLock.h"

#include <windows.h>

#include <cstdint>
#include <cwctype>
#include <string>

#include "platform/windows/FileSteps.h"

namespace vm::platform {

namespace {

using windows::failureOf;

// The directory's own name, as the system resolves it (links followed, the
// case folded: Windows' names ignore case), hashed into a name for a kernel
// object; empty when the directory cannot be opened.
std::wstring lockNameOf(const std::filesystem::path& dir, DWORD& error) {
  HANDLE h = CreateFileW(dir.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return L"";
  }
  wchar_t final[32768];
  const DWORD n = GetFinalPathNameByHandleW(h, final, 32768, FILE_NAME_NORMALIZED);
  error = GetLastError();
  CloseHandle(h);
  if (n == 0 || n >= 32768) return L"";
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (DWORD i = 0; i < n; ++i) {
    hash ^= static_cast<std::uint64_t>(std::towupper(final[i]));
    hash *= 1099511628211ull;
  }
  wchar_t hex[17];
  for (int i = 15; i >= 0; --i, hash >>= 4) hex[i] = L"0123456789abcdef"[hash & 0xF];
  hex[16] = L'\0';
  return std::wstring(L"vellmarch-archive-") + hex;
}

}  // namespace

// A named mutex stands for the directory: Windows cannot lock a directory
// itself, and a lock file would be left behind by a crash. The kernel
// object lives as long as a handle to it is open, so it goes with the
// process however it ends; a second open of the name, in this process or
// another, finds it there. Every session of the machine sees the Global
// name; where that is refused, the session's own.
DirectoryLock DirectoryLock::tryLock(const std::filesystem::path& dir) {
  DirectoryLock lock;
  DWORD error = 0;
  std::wstring name;
  if (!windows::mayTake(FileStep::Lock, dir) || (name = lockNameOf(dir, error)).empty()) {
    lock.state_ = State::Failed;
    lock.error_ = failureOf(name.empty() && error != 0 ? error : GetLastError());
    return lock;
  }
  HANDLE mutex = CreateMutexW(nullptr, FALSE, (L"Global\\" + name).c_str());
  if (mutex == nullptr && GetLastError() == ERROR_ACCESS_DENIED)
    mutex = CreateMutexW(nullptr, FALSE, (L"Local\\" + name).c_str());
  if (mutex == nullptr) {
    lock.state_ = State::Failed;
    lock.error_ = windows::lastFailure();
    return lock;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    lock.state_ = State::Busy;
    lock.error_ = failureOf(ERROR_LOCK_VIOLATION);
    return lock;
  }
  lock.state_ = State::Held;
  lock.handle_ = reinterpret_cast<std::intptr_t>(mutex);
  return lock;
}

void DirectoryLock::release() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
  if (state_ == State::Held) state_ = State::Unlocked;
}

}  // namespace vm::platform
