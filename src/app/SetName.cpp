#include "app/SetName.h"

#include <algorithm>
#include <iostream>

#include "app/ArchiveMessages.h"
#include "app/ExitStatus.h"
#include "app/Play.h"
#include "app/PlayerLocale.h"
#include "archive/Archive.h"
#include "archive/ArchiveFormat.h"
#include "game/PlayerName.h"
#include "platform/Startup.h"
#include "screens/StatusPanel.h"
#include "text/Gbk.h"
#include "text/IntegerText.h"

namespace vm {

namespace {

// The refusals do not repeat the name: it may be no text at all.
constexpr Bilingual kBlankName{"vellmarch: the name must be one word, without blanks\n",
                               "vellmarch：名字必须是一个词，不能含空白\n"};
constexpr Bilingual kNotGbk{"vellmarch: the name holds characters the game cannot show (it keeps names in GBK)\n",
                            "vellmarch：名字含有游戏无法显示的字符（名字以 GBK 保存）\n"};
constexpr Bilingual kClipped{"vellmarch: the panel shows 9 cells of a name; it was cut to \"{}\"\n",
                             "vellmarch：状态栏只显示名字的 9 格，已截为“{}”\n"};
constexpr Bilingual kNotWritten{"vellmarch: the name was not written to the archive {}\n",
                                "vellmarch：名字没有写入存档 {}\n"};

// The colours the panel shows; any other value of system_ks.wxov hides the
// name, and --set-name writes 2 for that.
constexpr int kHidden = 2;

}  // namespace

NameResult nameFromArgument(std::string_view typed, TerminalEncoding encoding) {
  NameResult r;
  if (typed.empty() || std::any_of(typed.begin(), typed.end(), isBlank)) {
    r.blank = true;
    return r;
  }
  std::optional<std::string> gbk = gbkOfTyped(typed, encoding);
  // Control bytes and the euro sign convert, but the panel would show them
  // as "?".
  if (!gbk || !isShowableName(*gbk)) return r;
  std::string shown(shownName(*gbk));
  r.clipped = shown.size() < gbk->size();
  r.gbk = std::move(shown);
  return r;
}

int setName(const Options& options) {
  // The name comes in the terminal's encoding, as it was typed; on Windows
  // in UTF-8, from the Unicode command line.
  const MessageLocale locale = playerLocale(options.encoding);
  const TerminalEncoding typedIn = platform::argumentsInUtf8() ? TerminalEncoding::Utf8 : locale.encoding;
  const NameResult name = nameFromArgument(options.name, typedIn);
  if (!name.gbk) {
    std::cerr << locale.say(name.blank ? kBlankName : kNotGbk);
    return kUsageError;
  }
  const std::optional<std::filesystem::path> dir = archiveDirOf(options, locale);
  if (!dir) return kUsageError;
  // Opened as a game opens it: not while a game holds it, and with a set a
  // crash cut short completed first.
  Archive archive(*dir);
  const ArchiveOpening opening = archive.open();
  if (opening.inUse) {
    std::cerr << archiveInUseLine(*dir, locale);
    return kFileError;
  }
  // The old name is about to go: what it held is not worth a word.
  for (const ArchiveWarning& w : opening.warnings)
    if (w.kind != ArchiveWarning::Kind::NameNotShown) std::cerr << archiveWarningLine(*dir, w, locale);
  int colour = 0;
  if (options.nameColour) {
    colour = *options.nameColour;
  } else {
    const int kept = archive.readNumber("ks").value_or(Game().ks);
    colour = kept >= -1 && kept <= 1 ? kept : kHidden;
  }
  if (!archive.writeFiles({{"name", *name.gbk}, {"ks", numberText(colour)}})) {
    std::cerr << locale.say(kNotWritten, {archive.dir().string()});
    return kFileError;
  }
  // The message is converted as a whole: the name goes in as UTF-8.
  if (name.clipped) std::cerr << locale.say(kClipped, {utf8(*name.gbk)});
  return 0;
}

}  // namespace vm
