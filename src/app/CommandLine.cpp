#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <string>

#include "app/Notice.h"

#ifndef VELLMARCH_VERSION
#define VELLMARCH_VERSION "0.0.0"
#endif

namespace vm {

namespace {

// --name-colour's words and the values of system_ks.wxov; 2 hides the name.
const std::map<std::string, int> kNameColours = {{"red", -1}, {"blue", 0}, {"purple", 1}, {"hidden", 2}};

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv) {
  CLI::App app{"Vellmarch: a maze and role-playing game for the text terminal.", "vellmarch"};
  app.footer(
      "Keys: arrows move (with --vi-keys also h j k l); B help, M inventory, A talent,\n"
      "Z reset, P author editor.\n"
      "When standard input is not a terminal it is read as one stream of keys and\n"
      "typed answers, and the screen is drawn as 122 x 61 (see vellmarch(6)).\n");
  app.set_version_flag("--version", std::string("vellmarch ") + VELLMARCH_VERSION);
  Options options;
  std::string archiveDir;
  app.add_option("--archive", archiveDir,
                 "Directory of the archive (default: $VELLMARCH_ARCHIVE, else "
                 "$XDG_DATA_HOME/vellmarch/game_archive, else ~/.local/share/vellmarch/game_archive)")
      ->type_name("DIR")
      ->check(
          [](const std::string& dir) { return dir.empty() ? std::string("DIR must not be empty") : std::string(); });

  // --manual: the monster manual, printed without starting a game.
  bool wantManual = false;
  CLI::Option* manual = app.add_flag("--manual", wantManual,
                                     "Print the monster manual for the archive's player (what each fight would "
                                     "cost, and the next attack that lowers it) and exit");
  app.add_flag("--json", options.json, "With --manual: print it as a JSON array")->needs(manual);

  // --assist: the monster manual and the last key's changes under the game.
  CLI::Option* assist = app.add_flag("--assist", options.assist,
                                     "Show the monster manual and what the last key changed under the game "
                                     "(needs a terminal of 61 rows)");

  // --record FILE: the run written to a recording as it goes.
  CLI::Option* record = app.add_option("--record", options.recordFile,
                                       "Write a recording of this run to FILE (the archive at the start, the talent "
                                       "draw and every key)")
                            ->type_name("FILE");

  // --replay FILE [--delay MS]: a recording played on a copy of its archive.
  CLI::Option* replay = app.add_option("--replay", options.replayFile,
                                       "Play a recording on a temporary copy of its archive and say whether the "
                                       "final archive matches (Space pauses, Q stops)")
                            ->type_name("FILE");
  app.add_option("--delay", options.delayMs,
                 "With --replay: milliseconds each key's screen is shown (default 100, 0 as fast as it can)")
      ->type_name("MS")
      ->check(CLI::Range(0, 3600000))
      ->needs(replay);

  // --set-name NAME [--name-colour COLOUR]: the name on the panel.
  CLI::Option* setName =
      app.add_option("--set-name", options.name, "Write the name the panel shows (one word) to the archive and exit")
          ->type_name("NAME");
  int colour = 0;
  CLI::Option* nameColour = app.add_option("--name-colour", colour,
                                           "With --set-name: the colour of the name (default: as the archive has "
                                           "it)")
                                ->transform(CLI::CheckedTransformer(kNameColours))
                                ->option_text("red|blue|purple|hidden Needs: --set-name")
                                ->needs(setName);

  // --vi-keys: h, j, k and l move as well.
  CLI::Option* viKeys =
      app.add_flag("--vi-keys", options.viKeys, "Make h, j, k and l move too (left, down, up, right)");

  // The actions exclude each other, and take no option of playing.
  for (CLI::Option* action : {manual, replay, setName}) {
    for (CLI::Option* other : {manual, replay, setName})
      if (other != action) action->excludes(other);
    for (CLI::Option* playing : {assist, record, viKeys}) action->excludes(playing);
  }
  replay->excludes(app.get_option("--archive"));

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
  options.archiveDir = archiveDir;
  if (*manual) options.action = Action::Manual;
  if (*replay) options.action = Action::Replay;
  if (*setName) options.action = Action::SetName;
  if (*nameColour) options.nameColour = colour;
  return {options, 0};
}

}  // namespace vm
