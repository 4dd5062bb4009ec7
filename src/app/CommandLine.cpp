#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <string>

#include "app/ExitStatus.h"
#include "app/PlayerLocale.h"
#include "platform/ArchiveDirectory.h"
#include "platform/Locale.h"

#ifndef VELLMARCH_VERSION
#define VELLMARCH_VERSION "0.0.0"
#endif

namespace vm {

namespace {

// --name-colour's words and the values of system_ks.wxov; 2 hides the name.
const std::map<std::string, int> kNameColours = {{"red", -1}, {"blue", 0}, {"purple", 1}, {"hidden", 2}};

constexpr Bilingual kUsageErrorText{"vellmarch: {}\nRun with --help for the options.\n",
                                    "vellmarch：{}\n运行 vellmarch --help 可见各选项（英文）。\n"};
constexpr Bilingual kEmptyDirectory{"DIR must not be empty", "目录不能为空"};
constexpr Bilingual kUnknownEncoding{"ENC must be utf-8 or gbk, not \"{}\"", "编码只能是 utf-8 或 gbk，不能是 \"{}\""};

// The option of ours that CLI11's message names, or "".
std::string optionNamed(const CLI::App& app, std::string_view message) {
  for (const CLI::Option* o : app.get_options()) {
    const std::string name = o->get_name();
    if (!name.empty() && message.find(name) != std::string_view::npos) return name;
  }
  return "";
}

// CLI11 words its errors in English. In Chinese each kind of error our
// options can meet has its own text, naming the option or the arguments it
// concerns; any other keeps CLI11's words after a Chinese lead.
std::string inChinese(const CLI::ParseError& e, const CLI::App& app) {
  const std::string_view message = e.what();
  const std::string option = optionNamed(app, message);
  if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
    std::string extras;
    for (const std::string& arg : app.remaining()) {
      if (!extras.empty()) extras += ' ';
      extras += arg;
    }
    return fillIn("不认识的参数：{}", {extras});
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr && !option.empty()) {
    return fillIn("选项 {} 要跟正好一个值", {option});
  }
  // CLI11 puts the option's name and ": " before what our check said.
  const size_t colon = message.find(": ");
  if (dynamic_cast<const CLI::ValidationError*>(&e) != nullptr && !option.empty() && colon != std::string::npos) {
    return fillIn("选项 {} 的值不可用：{}", {option, message.substr(colon + 2)});
  }
  return fillIn("命令行有误：{}", {message});
}

// The encoding the player asked for, even when the command line as a whole
// was wrong: the error is written in it.
std::optional<TerminalEncoding> encodingAskedFor(const CLI::Option& option) {
  for (const std::string& name : option.results()) {
    if (std::optional<TerminalEncoding> e = encodingOfOption(name)) return e;
  }
  return std::nullopt;
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv) {
  const Language language = languageOfLocale(platform::messagesLocaleName());
  CLI::App app{"Vellmarch: a maze and role-playing game for the text terminal.", "vellmarch"};
  app.footer(
      "Keys: arrows move (with --vi-keys also h j k l); B help, M inventory, A talent,\n"
      "Z reset, P author editor.\n"
      "When standard input is not a terminal it is read as one stream of keys and\n"
      "typed answers, and the screen is drawn as 122 x 61 (see vellmarch(6)).\n");
  app.set_version_flag("--version", std::string("vellmarch ") + VELLMARCH_VERSION);
  Options options;
  std::string archiveDir;
  std::string archiveHelp = "Directory of the archive (default: ";
  archiveHelp.append(platform::defaultArchiveDirRule()).append(")");
  app.add_option("--archive", archiveDir, archiveHelp)->type_name("DIR")->check([language](const std::string& dir) {
    return dir.empty() ? std::string(kEmptyDirectory.in(language)) : std::string();
  });
  // What the terminal takes, when the locale does not say it right.
  std::string encodingName;
  CLI::Option* encodingOption =
      app.add_option("--encoding", encodingName,
                     "Encoding of the terminal, utf-8 or gbk (default: gbk under a GBK, GB2312, GB18030 or "
                     "EUC-CN locale, else utf-8)")
          ->type_name("ENC")
          ->check([language](const std::string& name) {
            return encodingOfOption(name) ? std::string() : fillIn(kUnknownEncoding.in(language), {name});
          });

  // --manual: the monster manual, printed without starting a game.
  bool wantManual = false;
  CLI::Option* manual = app.add_flag("--manual", wantManual,
                                     "Print the monster manual for the archive's player (what each fight would "
                                     "cost, and the next attack that lowers it) and exit");
  app.add_flag("--json", options.json, "With --manual: print it as a JSON array")->needs(manual);

  // --assist: the monster manual and the last key's changes under the game.
  CLI::Option* assist = app.add_flag("--assist", options.assist,
                                     "Show the monster manual and what the last key changed under the game, "
                                     "and colour each monster on the map by what fighting it costs (needs a "
                                     "terminal of 61 rows)");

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

  // --undo: U takes back the last key.
  CLI::Option* undo = app.add_flag("--undo", options.undo,
                                   "Let U take back the last key, and the one before, again and again (never a save)");

  // --slots: S opens ten save slots.
  CLI::Option* slots = app.add_flag(
      "--slots", options.slots, "Let S open ten save slots, each holding the whole game (never the archive's files)");

  // --mouse: a click on the map walks there.
  CLI::Option* mouse = app.add_flag("--mouse", options.mouse,
                                    "Walk by clicking: a click on the map walks to that cell along the shortest "
                                    "way the screen shows open, or next to what the cell holds");

  // The actions exclude each other, and take no option of playing.
  for (CLI::Option* action : {manual, replay, setName}) {
    for (CLI::Option* other : {manual, replay, setName})
      if (other != action) action->excludes(other);
    for (CLI::Option* playing : {assist, record, viKeys, undo, slots, mouse}) action->excludes(playing);
  }
  replay->excludes(app.get_option("--archive"));

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return {std::nullopt, app.exit(e)};
  } catch (const CLI::CallForVersion& e) {
    return {std::nullopt, app.exit(e)};
  } catch (const CLI::ParseError& e) {
    const MessageLocale locale = playerLocale(encodingAskedFor(*encodingOption));
    const std::string detail = language == Language::Chinese ? inChinese(e, app) : std::string(e.what());
    std::cerr << locale.say(kUsageErrorText, {detail});
    return {std::nullopt, kUsageError};
  }
  // The arguments are UTF-8 on every system (platform/Startup); a path
  // made from char8_t takes them so on Windows too, where a plain string
  // would be read in the ANSI code page.
  options.archiveDir = std::filesystem::path(std::u8string(archiveDir.begin(), archiveDir.end()));
  options.encoding = encodingOfOption(encodingName);
  if (*manual) options.action = Action::Manual;
  if (*replay) options.action = Action::Replay;
  if (*setName) options.action = Action::SetName;
  if (*nameColour) options.nameColour = colour;
  return {options, 0};
}

}  // namespace vm
