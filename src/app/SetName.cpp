#include "app/SetName.h"

#include <algorithm>

#include "app/Notice.h"
#include "archive/Archive.h"
#include "console/IntegerText.h"
#include "platform/ArchiveDirectory.h"
#include "platform/Locale.h"
#include "screens/StatusPanel.h"

namespace vm {

namespace {

const Bilingual kBlankName{"the name must be one word, without blanks", "名字必须是一个词，不能含空白"};
const Bilingual kNotGbk{"the name holds characters the game cannot show (it writes names in GBK)",
                        "名字含有游戏无法显示的字符（名字以 GBK 保存）"};
const Bilingual kClipped{"the panel shows 9 cells of a name; it was cut to", "状态栏只显示名字的 9 格，已截为"};
const Bilingual kNotWritten{"cannot write the archive file", "无法写入存档文件"};

// The colours the panel shows; any other value of system_ks.wxov hides the
// name, and --set-name writes 2 for that.
constexpr int kHidden = 2;

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

}  // namespace

NameResult nameFromArgument(std::string_view typed, Charset charset) {
  NameResult r;
  if (typed.empty() || std::any_of(typed.begin(), typed.end(), isBlank)) {
    r.blank = true;
    return r;
  }
  std::optional<std::string> gbk = gbkOfLocaleText(typed, charset);
  // Control bytes convert, but the panel would show them as "?".
  if (!gbk || std::any_of(gbk->begin(), gbk->end(), isControl)) return r;
  std::string shown = panelName(*gbk);
  r.clipped = shown.size() < gbk->size();
  r.gbk = std::move(shown);
  return r;
}

int setName(const Options& options) {
  const NameResult name = nameFromArgument(options.name, charsetOfLocale(platform::charsetLocaleName()));
  if (!name.gbk) {
    notice(name.blank ? kBlankName : kNotGbk, options.name);
    return kUsageError;
  }
  const Archive archive(options.archiveDir.empty() ? platform::defaultArchiveDir() : options.archiveDir);
  int colour = 0;
  if (options.nameColour) {
    colour = *options.nameColour;
  } else {
    const int kept = archive.readNumber("ks").value_or(Game().ks);
    colour = kept >= -1 && kept <= 1 ? kept : kHidden;
  }
  archive.createDirectory();
  if (!archive.writeFile("name", *name.gbk)) {
    notice(kNotWritten, archive.fileOf("name").string());
    return kFileError;
  }
  if (!archive.writeNumber("ks", colour)) {
    notice(kNotWritten, archive.fileOf("ks").string());
    return kFileError;
  }
  if (name.clipped) notice(kClipped, terminalTextOfGbk(*name.gbk));
  return 0;
}

}  // namespace vm
