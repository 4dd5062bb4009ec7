/*
 * Turns a Game into a slot's text and back. body writes each value as a "name value" line, texts
 * as lowercase hex, numbers in decimal and flags as 0 or 1, driven by the kNumbers and kFlags
 * tables of member pointers, so writing and reading go over the same names. slotText puts the
 * format line, the save time and a checksum of that body ahead of it. parseSlot takes the lines in
 * that order, rejects the text unless the checksum matches the rest, gathers the lines in a map by
 * name, then reads each field back from it and checks ranges before returning the Slot.
 */
#include "archive/SlotFormat.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "text/IntegerText.h"

namespace vm {

namespace {

// The first line is this, a blank and kSlotVersion; parseSlot compares the whole line, so a slot
// of another version is refused.
constexpr std::string_view kFormat = "vellmarch-slot";

// FNV-1a, 64 bits: enough to catch a damaged or edited file; a slot is
// not a secret.
std::uint64_t checksum(std::string_view bytes) {
  // Each byte is folded in by xor, then multiplied by the prime; unsigned overflow wraps modulo
  // 2^64, which the hash relies on.
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

std::string hex64(std::uint64_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s(16, '0');
  // Fills from the last digit back, four bits at a time, so the text is always 16 lowercase digits
  // with leading zeros: 255 gives fourteen '0's and then "ff".
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = kDigits[v & 0xF];
  return s;
}

// Two digits per byte, high half first: byte 0x5f gives "5f". The cast to unsigned char keeps
// bytes above 0x7f, as GBK text has, from being shifted as negative values.
std::string hexBytes(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s;
  s.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    s += kDigits[b >> 4];
    s += kDigits[b & 0xF];
  }
  return s;
}

// Takes only what hexBytes writes: an even count of lowercase digits. "5f41" gives the bytes 0x5f
// 0x41; an odd length or an uppercase digit gives nothing, and empty hex gives an empty string.
std::optional<std::string> bytesOfHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]);
    const int lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return bytes;
}

// The game's numbers, by name; the position's two follow them.
struct NumberField {
  const char* name;
  int Game::*value;
};
// Lines are written in this order, but read back by name, so order only matters to the text; a
// slot missing any of these names is refused.
constexpr std::array<NumberField, 22> kNumbers = {{
    {"ks", &Game::ks},
    {"HP", &Game::HP},
    {"ATK", &Game::ATK},
    {"DEF", &Game::DEF},
    {"GOLD", &Game::GOLD},
    {"FirstKey", &Game::FirstKey},
    {"SecondKey", &Game::SecondKey},
    {"ThirdKey", &Game::ThirdKey},
    {"Weapons", &Game::Weapons},
    {"Armor", &Game::Armor},
    {"tf", &Game::tf},
    {"selfDestructCharges", &Game::selfDestructCharges},
    {"poisonTicks", &Game::poisonTicks},
    {"tj", &Game::tj},
    {"jj", &Game::jj},
    {"sj", &Game::sj},
    {"td", &Game::td},
    {"jd", &Game::jd},
    {"sd", &Game::sd},
    {"itemCount", &Game::itemCount},
    {"bossSwitchesOn", &Game::bossSwitchesOn},
    {"bossRoomOpenings", &Game::bossRoomOpenings},
}};

struct FlagField {
  const char* name;
  bool Game::*flag;
};
// Written as "1" or "0"; reading refuses any other value.
constexpr std::array<FlagField, 4> kFlags = {{
    {"keyRoomArmed", &Game::keyRoomArmed},
    {"keyRoomDoorShownAsWall", &Game::keyRoomDoorShownAsWall},
    {"helpOpen", &Game::helpOpen},
    {"inventoryOpen", &Game::inventoryOpen},
}};

// The checksum covers exactly this text, so every line written here is checked on load. X carries
// player.row and Y player.col.
std::string body(const Game& g) {
  std::string text;
  auto line = [&text](std::string_view name, std::string_view value) {
    text += name;
    text += ' ';
    text += value;
    text += '\n';
  };
  line("name", hexBytes(g.name));
  for (const NumberField& f : kNumbers) line(f.name, std::to_string(g.*f.value));
  line("X", std::to_string(g.player.row));
  line("Y", std::to_string(g.player.col));
  for (const FlagField& f : kFlags) line(f.name, g.*f.flag ? "1" : "0");
  // One byte as two hex digits; parseSlot requires exactly one byte back.
  line("deathCause", hexBytes(std::string(1, static_cast<char>(g.deathCause))));
  // Empty items are left out; parseSlot skips a missing qt key, leaving that item as a fresh Game
  // holds it.
  for (int i = 1; i <= kItemCapacity; ++i)
    if (!g.qt[static_cast<std::size_t>(i)].empty())
      line("qt" + std::to_string(i), hexBytes(g.qt[static_cast<std::size_t>(i)]));
  // Each row as the hex of its bytes; parseSlot requires kCols bytes per row.
  for (int r = 0; r < kRows; ++r) line("map" + std::to_string(r), hexBytes(g.mapRow(r)));
  return text;
}

}  // namespace

// Named as the archive's files are, so that what a save cut short leaves
// beside it is cleaned the same way, but never ".wxov": no key of the
// archive.
std::string slotFileName(int slot) { return "system_slot_" + std::to_string(slot) + ".txt"; }

// The checksum is taken over the body alone, so the format, time and check lines themselves are
// not covered by it.
std::string slotText(const Game& g, std::int64_t savedAt) {
  const std::string values = body(g);
  std::string text(kFormat);
  text += ' ' + std::to_string(kSlotVersion) + '\n';
  text += "saved " + std::to_string(savedAt) + '\n';
  text += "check " + hex64(checksum(values)) + '\n';
  text += values;
  return text;
}

std::optional<Slot> parseSlot(std::string_view text) {
  auto takeLine = [&text]() -> std::optional<std::string_view> {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return line;
  };
  // takeLine consumes text up to and including '\n'; once the check line is taken, text holds
  // exactly the body slotText hashed.
  const auto head = takeLine();
  if (!head || *head != std::string(kFormat) + ' ' + std::to_string(kSlotVersion)) return std::nullopt;
  const auto saved = takeLine();
  const auto check = takeLine();
  if (!saved || !check || !saved->starts_with("saved ") || !check->starts_with("check ")) return std::nullopt;
  // substr(6) drops "check "; the digits must match hex64's lowercase, 16-digit form.
  if (check->substr(6) != hex64(checksum(text))) return std::nullopt;

  // emplace keeps the first value of a repeated name; names no field reads are kept but never
  // used.
  std::map<std::string, std::string, std::less<>> values;
  while (!text.empty()) {
    const auto line = takeLine();
    if (!line) return std::nullopt;  // the last line has its line end
    const std::size_t blank = line->find(' ');
    // A line without a blank is refused.
    if (blank == std::string_view::npos) return std::nullopt;
    values.emplace(std::string(line->substr(0, blank)), std::string(line->substr(blank + 1)));
  }
  // The whole value must be the integer: "12x" or an empty value fails.
  auto number = [](std::string_view v) -> std::optional<int> {
    const ParsedInteger p = parseInteger(v);
    if (!p.value || p.end != v.size()) return std::nullopt;
    return p.value;
  };
  Slot slot;
  const std::string_view seconds = saved->substr(6);
  // At most 18 digits keeps the value below 10^18, inside int64 without overflow; an empty time or
  // a sign is refused.
  if (seconds.empty() || seconds.size() > 18) return std::nullopt;
  for (char c : seconds)
    if (c < '0' || c > '9') return std::nullopt;
  // "1765" builds 1, 17, 176, 1765.
  for (char c : seconds) slot.savedAt = slot.savedAt * 10 + (c - '0');

  Game& g = slot.game;
  auto bytes = [&values](const std::string& name) -> std::optional<std::string> {
    const auto it = values.find(name);
    return it == values.end() ? std::nullopt : bytesOfHex(it->second);
  };
  const auto name = bytes("name");
  if (!name) return std::nullopt;
  g.name = *name;
  auto numberNamed = [&values, &number](std::string_view name) -> std::optional<int> {
    const auto it = values.find(name);
    return it == values.end() ? std::nullopt : number(it->second);
  };
  for (const NumberField& f : kNumbers) {
    const auto n = numberNamed(f.name);
    if (!n) return std::nullopt;
    g.*f.value = *n;
  }
  // X goes to the row and Y to the column, as body wrote them.
  const auto playerRow = numberNamed("X");
  const auto playerCol = numberNamed("Y");
  if (!playerRow || !playerCol) return std::nullopt;
  g.player = {*playerRow, *playerCol};
  for (const FlagField& f : kFlags) {
    const auto it = values.find(f.name);
    if (it == values.end() || (it->second != "0" && it->second != "1")) return std::nullopt;
    g.*f.flag = it->second == "1";
  }
  const auto cause = bytes("deathCause");
  if (!cause || cause->size() != 1) return std::nullopt;
  g.deathCause = static_cast<DeathCause>((*cause)[0]);
  // Checked once every field is read: itemCount within 0..kItemCapacity and the player on the
  // grid.
  if (g.itemCount < 0 || g.itemCount > kItemCapacity || !Game::onGrid(g.player)) return std::nullopt;
  for (int i = 1; i <= kItemCapacity; ++i) {
    const std::string key = "qt" + std::to_string(i);
    // A present qt line with bad hex refuses the whole slot.
    if (!values.contains(key)) continue;
    const auto item = bytes(key);
    if (!item) return std::nullopt;
    g.qt[static_cast<std::size_t>(i)] = *item;
  }
  for (int r = 0; r < kRows; ++r) {
    const auto row = bytes("map" + std::to_string(r));
    // Each of the kCols bytes goes to its cell through g.at.
    if (!row || row->size() != static_cast<std::size_t>(kCols)) return std::nullopt;
    for (int c = 0; c < kCols; ++c) g.at({r, c}) = (*row)[static_cast<std::size_t>(c)];
  }
  return slot;
}

}  // namespace vm
