#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "text/TerminalEncoding.h"

namespace vm {

// What a run of the program does: play (the default), or one of the
// actions that start no game.
enum class Action { Play, Manual, Replay, SetName };

// What the command line asked for.
struct Options {
  Action action = Action::Play;
  // The archive directory; empty: the default one (platform/ArchiveDirectory).
  std::filesystem::path archiveDir;
  // The terminal's encoding (--encoding); nothing: the locale's.
  std::optional<TerminalEncoding> encoding;

  // --manual: the monster manual for the archive's player; --json prints
  // it as JSON.
  bool json = false;

  // Playing: the assist rows under the game (--assist), h j k l as arrows
  // (--vi-keys), U taking keys back (--undo), S opening the save slots
  // (--slots), walking by a click (--mouse), a recording of the run
  // written to a file (--record).
  bool assist = false;
  bool viKeys = false;
  bool undo = false;
  bool slots = false;
  bool mouse = false;
  std::filesystem::path recordFile;

  // --replay FILE: the recording played, each key's screen shown for
  // delayMs milliseconds.
  std::filesystem::path replayFile;
  int delayMs = 100;

  // --set-name NAME as typed (the terminal's encoding), and the colour
  // of --name-colour as system_ks.wxov holds it; none: the archive's.
  std::string name;
  std::optional<int> nameColour;
};

}  // namespace vm
