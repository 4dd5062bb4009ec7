// --manual on the real binary: the monster manual for the archive's player
// as text in columns and as JSON, printed without taking the terminal or
// touching the archive.

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PlayTest.h"
#include "support/GbkTerminal.h"

namespace vm::test {
namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The cell each word of a line starts at, a Chinese character filling two.
std::vector<int> wordStarts(const std::string& utf8) {
  std::vector<int> starts;
  int cell = 0;
  bool inWord = false;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0x80 && b < 0xC0) continue;  // inside a character
    const bool blank = b == ' ';
    if (!blank && !inWord) starts.push_back(cell);
    inWord = !blank;
    cell += b < 0x80 ? 1 : 2;
  }
  return starts;
}

class ManualCommand : public ::testing::Test {
 protected:
  RunResult manual(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = archive.args();
    args.push_back("--manual");
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = runVellmarch("", args);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "no screen output";
    return r;
  }

  TempArchive archive;
};

TEST_F(ManualCommand, AMissingArchiveIsAFreshPlayerAfterStartUp) {
  const std::vector<std::string> out = lines(manual().out);
  ASSERT_EQ(out.size(), 11u);
  EXPECT_EQ(out[0], "怪物  HP      ATK     DEF     金钱    伤害                   临界攻击      临界伤害");
  // 145 hit points, not the table's 100: a (30, 15) costs 3 strikes less
  // the defence, and is beaten; c costs more than 145.
  EXPECT_EQ(out[1], "a     30      15      4       1       35                     +1            20");
  EXPECT_EQ(out[3], "c     500     25      15      6       1240         无法战胜  +1            1115");
  EXPECT_EQ(out[10], "E     900     1000    100     300     89990        无法战胜  +1            80990");
  std::string letters;
  for (size_t i = 1; i < out.size(); ++i) letters += out[i][0];
  EXPECT_EQ(letters, "abcdeABCDE");
  EXPECT_FALSE(std::filesystem::exists(archive.dir())) << "nothing written";
}

TEST_F(ManualCommand, IsWrittenInTheTerminalsEncoding) {
  const std::string utf8Text = manual().out;
  for (const auto& env : {std::vector<std::pair<std::string, std::string>>{{"LC_ALL", "zh_CN.GBK"}},
                          std::vector<std::pair<std::string, std::string>>{}}) {
    std::vector<std::string> args = archive.args();
    args.push_back("--manual");
    if (env.empty()) {
      args.push_back("--encoding");
      args.push_back("gbk");
    }
    const RunResult r = runVellmarch("", args, env);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_TRUE(r.out == toGbk(utf8Text)) << r.out.substr(0, 20);
  }
}

TEST_F(ManualCommand, ColumnsLineUpWithTwoCellsPerChineseCharacter) {
  archive.write("HP", "200");
  archive.write("DEF", "24");  // nothing to pay against a and b: "-" for the threshold
  const std::vector<int> columns = {0, 6, 14, 22, 30, 38, 51, 61, 75};
  for (const std::string& line : lines(manual().out)) {
    for (int start : wordStarts(line))
      EXPECT_NE(std::find(columns.begin(), columns.end(), start), columns.end()) << start << " in: " << line;
  }
}

TEST_F(ManualCommand, ShowsThePlayerAsTheArchiveHoldsItEquipmentIncluded) {
  archive.write("HP", "40");
  archive.write("ATK", "20");
  archive.write("DEF", "5");
  archive.write("jd", "1");  // a gold shield: attack 25, defence 55
  const std::vector<std::string> out = lines(manual().out);
  // b (56, 24): the defence is above its attack: nothing to pay.
  EXPECT_EQ(out[2], "b     56      24      7       2       0                      -             -");
  // d (160, 97): 6 strikes less 55; 5 from attack 27.
  EXPECT_EQ(out[4], "d     160     97      16      8       527          无法战胜  +2            430");
  // B (48, 181): one strike less 55, none from 49.
  EXPECT_EQ(out[7], "B     48      181     0       5       126          无法战胜  +24           -55");
}

TEST_F(ManualCommand, JsonIsOneArrayOfTheSameRows) {
  archive.write("ATK", "600");
  archive.write("DEF", "30");
  const RunResult r = manual({"--json"});
  const nlohmann::json rows = nlohmann::json::parse(r.out);
  ASSERT_TRUE(rows.is_array());
  ASSERT_EQ(rows.size(), 10u);
  const std::vector<std::string> keys = {"letter", "hp",       "atk",      "def",        "gold",
                                         "damage", "beatable", "next_atk", "next_damage"};
  std::string letters;
  for (const nlohmann::json& row : rows) {
    ASSERT_TRUE(row.is_object());
    std::vector<std::string> got;
    for (const auto& [key, value] : row.items()) got.push_back(key);
    std::sort(got.begin(), got.end());
    std::vector<std::string> want = keys;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    EXPECT_TRUE(row["letter"].is_string());
    for (const char* number : {"hp", "atk", "def", "gold", "damage"}) EXPECT_TRUE(row[number].is_number_integer());
    EXPECT_TRUE(row["beatable"].is_boolean());
    EXPECT_EQ(row["next_atk"].is_null(), row["next_damage"].is_null());
    letters += row["letter"].get<std::string>();
  }
  EXPECT_EQ(letters, "abcdeABCDE");
  // a: no strike at 600 attack, the defence is above its attack: 0, and
  // nothing lowers it.
  EXPECT_EQ(rows[0], nlohmann::json::parse(R"({"letter":"a","hp":30,"atk":15,"def":4,"gold":1,"damage":0,
      "beatable":true,"next_atk":null,"next_damage":null})"));
  // E (900, 1000): one strike less the defence; none from 901.
  EXPECT_EQ(rows[9], nlohmann::json::parse(R"({"letter":"E","hp":900,"atk":1000,"def":100,"gold":300,
      "damage":970,"beatable":false,"next_atk":301,"next_damage":-30})"));
}

TEST_F(ManualCommand, TheTextAndTheJsonAgree) {
  archive.write("ATK", "37");
  const std::vector<std::string> text = lines(manual().out);
  const nlohmann::json rows = nlohmann::json::parse(manual({"--json"}).out);
  for (size_t i = 0; i < rows.size(); ++i) {
    const nlohmann::json& row = rows[i];
    std::istringstream words(text[i + 1]);
    std::string letter, hp, atk, def, gold, damage;
    words >> letter >> hp >> atk >> def >> gold >> damage;
    EXPECT_EQ(letter, row["letter"].get<std::string>());
    EXPECT_EQ(damage, std::to_string(row["damage"].get<long long>()));
    EXPECT_EQ(text[i + 1].find("无法战胜") == std::string::npos, row["beatable"].get<bool>()) << text[i + 1];
  }
}

}  // namespace
}  // namespace vm::test
