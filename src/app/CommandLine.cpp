#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "platform/ArchiveDirectory.h"

#ifndef VELLMARCH_VERSION
#define VELLMARCH_VERSION "0.0.0"
#endif

namespace vm {

namespace {

constexpr int kUsageError = 2;

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv) {
  CLI::App app{"Vellmarch: a maze and role-playing game for the text terminal.", "vellmarch"};
  app.footer(
      "Keys: arrows move; B help, M inventory, A talent, Z reset, P author editor.\n"
      "When standard input is not a terminal it is read as one stream of keys and\n"
      "typed answers, and the screen is drawn as 122 x 61 (see vellmarch(6)).\n");
  app.set_version_flag("--version", std::string("vellmarch ") + VELLMARCH_VERSION);
  Options options;
  std::string archiveDir;
  std::string archiveHelp = "Directory of the archive (default: ";
  archiveHelp.append(platform::defaultArchiveDirRule()).append(")");
  app.add_option("--archive", archiveDir, archiveHelp)->type_name("DIR")->check([](const std::string& dir) {
    return dir.empty() ? std::string("DIR must not be empty") : std::string();
  });
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return {std::nullopt, app.exit(e)};
  } catch (const CLI::CallForVersion& e) {
    return {std::nullopt, app.exit(e)};
  } catch (const CLI::ParseError& e) {
    std::cerr << "vellmarch: " << e.what() << "\nRun with --help for the options.\n";
    return {std::nullopt, kUsageError};
  }
  // The arguments are UTF-8 on every system (platform/Startup); a path
  // made from char8_t takes them so on Windows too, where a plain string
  // would be read in the ANSI code page.
  options.archiveDir = std::filesystem::path(std::u8string(archiveDir.begin(), archiveDir.end()));
  return {options, 0};
}

}  // namespace vm
