#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "app/PlayerLocale.h"
#include "platform/Locale.h"

#ifndef VELLMARCH_VERSION
#define VELLMARCH_VERSION "0.0.0"
#endif

namespace vm {

namespace {

constexpr int kUsageError = 2;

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
      "Keys: arrows move; B help, M inventory, A talent, Z reset, P author editor.\n"
      "When standard input is not a terminal it is read as one stream of keys and\n"
      "typed answers, and the screen is drawn as 122 x 61 (see vellmarch(6)).\n");
  app.set_version_flag("--version", std::string("vellmarch ") + VELLMARCH_VERSION);
  Options options;
  std::string archiveDir;
  app.add_option("--archive", archiveDir,
                 "Directory of the archive (default: $VELLMARCH_ARCHIVE, else "
                 "$XDG_DATA_HOME/vellmarch/game_archive, else ~/.local/share/vellmarch/game_archive)")
      ->type_name("DIR")
      ->check([language](const std::string& dir) {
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
  options.archiveDir = archiveDir;
  options.encoding = encodingOfOption(encodingName);
  return {options, 0};
}

}  // namespace vm
