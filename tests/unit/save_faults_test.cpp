// Every save the game makes, failed and crashed at each of its file steps
// in turn: afterwards, and after the next start, the archive holds the whole
// old set or the whole new set, and the player was told exactly when it is
// the old one.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameLoop.h"
#include "archive/ArchiveFields.h"
#include "console/MemoryConsole.h"
#include "support/FaultPlan.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace vm::test {
namespace {

using platform::FaultAction;
using platform::FileStep;
using Files = std::map<std::string, std::string>;

const std::string kNotSaved = "注意:存档失败,本次进度没有保存";
const std::string kNotReset = "注意:初始化失败,存档没有改动";

// A file system in memory when the machine has one: the sweeps flush files
// and directories some thousands of times.
std::filesystem::path quickBase() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

std::string stepName(FileStep s) {
  switch (s) {
    case FileStep::Look: return "look";
    case FileStep::List: return "list";
    case FileStep::Open: return "open";
    case FileStep::Read: return "read";
    case FileStep::Write: return "write";
    case FileStep::Flush: return "flush";
    case FileStep::Close: return "close";
    case FileStep::Rename: return "rename";
    case FileStep::Remove: return "remove";
    case FileStep::FlushDirectory: return "flush directory";
    case FileStep::CreateDirectory: return "create directory";
    case FileStep::Lock: return "lock";
  }
  return "?";
}

// A game whose every saved value differs from what the old archive holds.
Game newGame() {
  Game g;
  int v = 2000;
  for (const ArchiveField& f : archiveFields())
    if (f.kind == FileKind::Number && (f.value.member || f.value.playerPart)) f.value.of(g) = ++v;
  g.tf = 3;  // drawn: a redraw writes nothing
  g.qt[1] = "new item";
  g.itemCount = 1;
  return g;
}

// An archive where every file the game knows holds an old value.
Files oldArchive() {
  Files files;
  for (const ArchiveField& f : archiveFields()) {
    std::string name = "system_";
    name += f.key;
    name += ".wxov";
    files[name] = "old " + std::string(f.key);
  }
  return files;
}

struct SaveCase {
  const char* name;
  const std::string& notice;  // row 37 when the save failed
  const char* answers;        // what the dialogue reads
  void (*run)(Session&);
};

const SaveCase kSaves[] = {
    {"Respawn", kNotSaved, "", [](Session& s) { carryOut(s, {.save = SaveSet::Respawn}); }},
    {"Level", kNotSaved, "",
     [](Session& s) { carryOut(s, {.clearScreen = true, .save = SaveSet::Level, .end = Ending::LevelSave}); }},
    {"Author", kNotSaved, "", [](Session& s) { carryOut(s, {.save = SaveSet::Author, .fullRedraw = true}); }},
    {"Talent", kNotSaved, "",
     [](Session& s) {
       s.g.tf = -1;
       talentPass(s);
     }},
    {"Reset", kNotReset, "1\n", [](Session& s) { carryOut(s, FollowUp::open(Dialog::Reset)); }},
};

struct Seed {
  const char* name;
  Files files;
};

const Seed kSeeds[] = {{"OldArchive", oldArchive()}, {"EmptyArchive", {}}};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Seed& s, std::ostream* os) { *os << s.name; }

// Every save on every seed, but the reset of an empty archive: it has
// nothing to delete, so its old and new sets are the same.
std::vector<std::tuple<SaveCase, Seed>> saveCases() {
  std::vector<std::tuple<SaveCase, Seed>> cases;
  for (const SaveCase& c : kSaves)
    for (const Seed& s : kSeeds)
      if (!(std::string_view(c.name) == "Reset" && s.files.empty())) cases.emplace_back(c, s);
  return cases;
}

// What one run left: the archive after the next start, row 37 of the run's
// screen, and the file steps of the run, each as "step path".
struct Outcome {
  Files files;
  std::string notice;
  std::vector<std::string> steps;
};

class SaveFaults : public ::testing::TestWithParam<std::tuple<SaveCase, Seed>> {
 protected:
  const SaveCase& save() const { return std::get<0>(GetParam()); }
  const Seed& seed() const { return std::get<1>(GetParam()); }

  // A game opens the seeded archive and saves with `decide` deciding each
  // file step; then the next start opens it again.
  Outcome run(FaultPlan::Decide decide) {
    dir.clear();
    for (const auto& [name, content] : seed().files) std::ofstream(dir.path() / name, std::ios::binary) << content;
    Outcome o;
    {
      Archive archive(dir.path());
      archive.open();
      Game g = newGame();
      MemoryConsole con(save().answers);
      Session s{{g, con}, archive, [] { return 4u; }};
      {
        FaultPlan plan([&](int k, FileStep step, const std::filesystem::path& p) {
          o.steps.push_back(stepName(step) + " " + p.filename().string());
          return decide ? decide(k, step, p) : FaultAction::Proceed;
        });
        save().run(s);
      }
      o.notice = con.screen().rowText(37);
    }
    Archive next(dir.path());
    ArchiveOpening opening = next.open();
    EXPECT_FALSE(opening.inUse);
    EXPECT_TRUE(opening.warnings.empty());
    o.files = filesIn(dir.path());
    return o;
  }

  TempDir dir{"vellmarch-faults-", quickBase()};
};

TEST_P(SaveFaults, AFailedOrCrashedStepLeavesTheWholeOldSetOrTheWholeNewOne) {
  const Outcome done = run({});
  ASSERT_EQ(done.notice, "");
  ASSERT_NE(done.files, seed().files) << "the save changes nothing: no old set to tell from the new one";
  ASSERT_GT(done.steps.size(), 3u);

  for (FaultAction action : {FaultAction::Fail, FaultAction::Crash}) {
    const char* how = action == FaultAction::Fail ? "failed" : "crashed";
    for (int k = 1; k <= static_cast<int>(done.steps.size()); ++k) {
      Outcome o = run(FaultPlan::atStep(k, action));
      const bool old = o.files == seed().files;
      const std::string at = std::string(how) + " at step " + std::to_string(k) + " (" + done.steps[k - 1] + ")";
      ASSERT_TRUE(old || o.files == done.files) << at << ": a mix of the old and the new set";
      EXPECT_EQ(o.notice, old ? save().notice : "") << at;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EverySave, SaveFaults, ::testing::ValuesIn(saveCases()),
                         [](const ::testing::TestParamInfo<std::tuple<SaveCase, Seed>>& info) {
                           return std::string(std::get<0>(info.param).name) + "On" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace vm::test
