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
std::filesystem::path roamingAppData() {
  PWSTR known = nullptr;
  std::filesystem::path folder;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = known;
  CoTaskMemFree(known);
  if (!folder.empty()) return folder;
  const wchar_t* appData = _wgetenv(L"APPDATA");
  return set(appData) ? std::filesystem::path(appData) : std::filesystem::path(L".");
}

}  // namespace

std::filesystem::path defaultArchiveDir() {
  const wchar_t* vellmarchArchive = _wgetenv(L"VELLMARCH_ARCHIVE");
  if (set(vellmarchArchive)) return vellmarchArchive;
  return roamingAppData() / L"Vellmarch" / L"game_archive";
}

const char* defaultArchiveDirRule() { return "%VELLMARCH_ARCHIVE%, else %APPDATA%\\Vellmarch\\game_archive"; }

}  // namespace vm::platform
