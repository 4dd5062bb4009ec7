#include "platform/ArchiveDirectory.h"

#include <windows.h>
// shlobj.h builds on windows.h.
#include <shlobj.h>
#include <stdlib.h>

namespace vm::platform {

namespace {

bool set(const wchar_t* v) { return v != nullptr && *v != L'\0'; }

// The user's roaming application data folder, as the shell knows it, else
// as %APPDATA% gives it.
std::optional<std::filesystem::path> roamingAppData() {
  PWSTR known = nullptr;
  std::filesystem::path folder;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = known;
  CoTaskMemFree(known);
  if (!folder.empty()) return folder;
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (!set(appData)) return std::nullopt;
  return std::filesystem::path(appData);
}

}  // namespace

std::optional<std::filesystem::path> defaultArchiveDir() {
  const wchar_t* vellmarchArchive = _wgetenv(L"VELLMARCH_ARCHIVE");
  if (set(vellmarchArchive)) return std::filesystem::path(vellmarchArchive);
  const std::optional<std::filesystem::path> appData = roamingAppData();
  if (!appData) return std::nullopt;
  return *appData / L"Vellmarch" / L"game_archive";
}

const char* defaultArchiveDirRule() { return "%VELLMARCH_ARCHIVE%, else %APPDATA%\\Vellmarch\\game_archive"; }

}  // namespace vm::platform
