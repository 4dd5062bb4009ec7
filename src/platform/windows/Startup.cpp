/*
 * Sets up a Windows process: the standard streams go binary, so no newline translation, and the
 * arguments are read again from the wide command line as UTF-8.
 */
#include "platform/Startup.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// shellapi.h builds on windows.h.
#include <shellapi.h>
#include <stdio.h>

namespace vm::platform {

namespace {

std::string utf8Of(const wchar_t* wide) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  // n counts the terminating null: 1 is an empty string, 0 a failed conversion.
  if (n <= 1) return "";
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, out.data(), n, nullptr, nullptr);
  out.pop_back();  // the terminating null
  return out;
}

}  // namespace

std::vector<std::string> startProcess(int argc, char** argv) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // If the command line cannot be split, argv comes back unconverted.
  if (wide == nullptr) return {argv, argv + argc};
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.push_back(utf8Of(wide[i]));
  LocalFree(wide);
  return args;
}

bool argumentsInUtf8() { return true; }

}  // namespace vm::platform
