#include "archive/Archive.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "archive/ArchiveFields.h"
#include "archive/ArchiveFormat.h"
#include "platform/Files.h"

namespace vm {

namespace {

// The list shows and uses its first hundred lines; the rest are kept aside
// so that the next save writes the whole file back.
void takeItems(Game& g, std::vector<std::string> lines) {
  auto used = static_cast<std::ptrdiff_t>(std::min<size_t>(lines.size(), kItemCapacity));
  std::fill(g.qt.begin(), g.qt.end(), std::string());
  std::move(lines.begin(), lines.begin() + used, g.qt.begin() + 1);
  g.itemCount = static_cast<int>(used);
  g.itemsBeyondList.assign(std::make_move_iterator(lines.begin() + used), std::make_move_iterator(lines.end()));
}

}  // namespace

std::filesystem::path Archive::fileOf(std::string_view key) const {
  std::string name = "system_";
  name += key;
  name += ".wxov";
  return dir_ / name;
}

void Archive::createDirectory() const { platform::createDirectories(dir_); }

std::optional<std::string> Archive::readFile(std::string_view key) const {
  std::ifstream in(fileOf(key), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

void Archive::load(Game& g) const {
  for (const ArchiveField& f : archiveFields()) {
    if (!f.loaded) continue;
    std::optional<std::string> text = readFile(f.key);
    if (!text) continue;
    switch (f.kind) {
      case FileKind::Number:
        if (std::optional<int> n = numberIn(*text)) f.value.of(g) = *n;
        break;
      case FileKind::Name:
        if (std::optional<std::string> word = wordIn(*text)) g.name = std::move(*word);
        break;
      case FileKind::Items: takeItems(g, linesIn(*text)); break;
    }
  }
}

void Archive::save(SaveSet set, const Game& g) const {
  for (const ArchiveField& f : archiveFields()) {
    if (!inSet(f, set)) continue;
    if (f.kind == FileKind::Items)
      writeItems(g);
    else if (f.kind == FileKind::Number)
      writeNumber(f.key, set == SaveSet::Level && f.levelFixed ? *f.levelFixed : f.value.of(g));
  }
}

bool Archive::recordTalent(Game& g, int drawn) const {
  if (!writeNumber("tf", drawn)) return false;
  std::optional<int> stored = readNumber("tf");
  if (!stored) return false;
  g.tf = *stored;
  return true;
}

std::vector<std::string_view> Archive::resetKeys() const {
  std::vector<std::string_view> keys;
  for (const ArchiveField& f : archiveFields())
    if (f.reset) keys.push_back(f.key);
  return keys;
}

bool Archive::writeNumber(std::string_view key, int value) const { return writeFile(key, numberText(value)); }

bool Archive::writeFile(std::string_view key, std::string_view bytes) const {
  return platform::replaceFileAtomically(fileOf(key), bytes);
}

ArchiveFiles Archive::files() const {
  ArchiveFiles out;
  for (const ArchiveField& f : archiveFields())
    if (std::optional<std::string> bytes = readFile(f.key)) out.emplace(f.key, std::move(*bytes));
  return out;
}

std::optional<int> Archive::readNumber(std::string_view key) const {
  std::optional<std::string> text = readFile(key);
  if (!text) return std::nullopt;
  return numberIn(*text);
}

bool Archive::writeItems(const Game& g) const { return writeFile("qt", itemsText(g)); }

void Archive::remove(std::string_view key) const { platform::removeFile(fileOf(key)); }

}  // namespace vm
