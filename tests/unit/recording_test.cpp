// Recordings: the file written as a run goes and read back, cut anywhere;
// the form keys are kept in.

#include "app/Recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/RecordedInput.h"
#include "console/KeyDecoder.h"
#include "support/FaultPlan.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace vm::test {
namespace {

// A slot's bytes as a recording holds them; lines that look like records
// of the recording must not be read as such.
const std::string kSlotNine = "vellmarch-slot 1\ninput 1\nx\n";

class RecordingFileTest : public ::testing::Test {
 protected:
  // A whole recording: every kind of record, bytes of every kind in them.
  std::string writeWhole() const {
    RecordingWriter w;
    EXPECT_TRUE(w.begin(file(), {{"HP", "145"}, {"name", std::string("\xD3\xC2\n\0 end\n", 8)}, {"qt", ""}},
                        {.assist = true, .slots = true}, {{0, ""}, {9, kSlotNine}})
                    .ok());
    w.talent(2);
    w.input("\x1b[A");
    w.input("12 3\n");
    w.input("\n");
    w.end({{"HP", "35"}, {"tf", "2"}});
    EXPECT_TRUE(w.ok());
    return readFile(file());
  }
  std::filesystem::path file() const { return dir.path() / "run.rec"; }

  TempDir dir;
};

TEST_F(RecordingFileTest, ReadsBackWhatWasWritten) {
  const std::string bytes = writeWhole();
  EXPECT_TRUE(bytes.starts_with("vellmarch-recording 1\noption assist\n")) << bytes;
  const std::optional<Recording> r = parseRecording(bytes);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->assist);
  EXPECT_EQ(r->start, (ArchiveFiles{{"HP", "145"}, {"name", std::string("\xD3\xC2\n\0 end\n", 8)}, {"qt", ""}}));
  EXPECT_TRUE(r->slots);
  EXPECT_EQ(r->slotsAtStart, (SlotFiles{{0, ""}, {9, kSlotNine}}));
  EXPECT_EQ(r->talent, 2);
  EXPECT_EQ(r->input,
            "\x1b[A"
            "12 3\n\n");
  ASSERT_TRUE(r->final);
  EXPECT_EQ(*r->final, (ArchiveFiles{{"HP", "35"}, {"tf", "2"}}));
}

TEST_F(RecordingFileTest, EachRecordIsInTheFileAsSoonAsItHappens) {
  RecordingWriter w;
  w.begin(file(), {}, {});
  w.input("a");
  // Nothing closed or destroyed: a run ended by a signal leaves this.
  const std::optional<Recording> r = parseRecording(readFile(file()));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->input, "a");
  EXPECT_FALSE(r->final);
}

// A recording cut at any byte reads as far as its last whole record, and
// has a final archive only when all of it is there.
TEST_F(RecordingFileTest, ACutRecordingReadsUpToItsLastWholeRecord) {
  const std::string whole = writeWhole();
  const size_t header = std::string("vellmarch-recording 1\n").size();
  std::string lastInput;
  for (size_t cut = header; cut < whole.size(); ++cut) {
    const std::optional<Recording> r = parseRecording(std::string_view(whole).substr(0, cut));
    ASSERT_TRUE(r) << "cut at " << cut;
    EXPECT_FALSE(r->final) << "cut at " << cut;
    EXPECT_TRUE(std::string("\x1b[A"
                            "12 3\n\n")
                    .starts_with(r->input))
        << "cut at " << cut;
    EXPECT_GE(r->input.size(), lastInput.size()) << "cut at " << cut;
    lastInput = r->input;
  }
  EXPECT_EQ(lastInput,
            "\x1b[A"
            "12 3\n\n");
}

// A byte at a time, as a slow pipe may give them: every record then
// straddles the reads.
RecordScanner::Reader aByteAtATime(std::string_view bytes) {
  return [bytes](std::span<char> into) mutable -> std::optional<std::size_t> {
    if (bytes.empty()) return std::size_t{0};
    into[0] = bytes[0];
    bytes.remove_prefix(1);
    return std::size_t{1};
  };
}

std::string joinedInput(RecordedInput& input) {
  std::string joined;
  while (input.more(joined)) {
  }
  return joined;
}

// The replay reads the recording twice as a stream: whole first, its input
// only counted, then the input a piece at a time. Cut anywhere, both read
// what reading it all at once does.
TEST_F(RecordingFileTest, ReadAsAStreamItReadsAsInMemory) {
  const std::string whole = writeWhole();
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    const std::string_view bytes = std::string_view(whole).substr(0, cut);
    const std::optional<Recording> inMemory = parseRecording(bytes);
    RecordScanner scanner(aByteAtATime(bytes));
    const std::optional<Recording> streamed = readRecording(scanner, InputKept::Counted);
    ASSERT_EQ(streamed.has_value(), inMemory.has_value()) << "cut at " << cut;
    if (!inMemory) continue;
    EXPECT_EQ(streamed->start, inMemory->start) << "cut at " << cut;
    EXPECT_EQ(streamed->slotsAtStart, inMemory->slotsAtStart) << "cut at " << cut;
    EXPECT_EQ(streamed->final, inMemory->final) << "cut at " << cut;
    EXPECT_EQ(streamed->inputBytes, inMemory->input.size()) << "cut at " << cut;
    EXPECT_EQ(streamed->input, "") << "counted, not kept";
    RecordedInput input(aByteAtATime(bytes), streamed->inputBytes);
    EXPECT_EQ(joinedInput(input), inMemory->input) << "cut at " << cut;
  }
}

// Input longer than a block of the reader comes through whole, however the
// records fall across the blocks.
TEST(RecordedInputTest, LongInputComesThroughWhole) {
  std::string recording = "vellmarch-recording 1\nfile HP 3\n145\n";
  std::string expected;
  for (int i = 0; i < 40000; ++i) {
    const std::string key = i % 7 == 0 ? std::string(300, 'x') + "\n" : "\x1b[C";
    recording += "input " + std::to_string(key.size()) + "\n" + key + "\n";
    expected += key;
  }
  recording += "input 5\nab";  // cut off: not played
  const std::optional<Recording> r = parseRecording(recording);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->inputBytes, expected.size());
  RecordedInput input(readerOf(recording), r->inputBytes);
  EXPECT_EQ(joinedInput(input), expected);
}

TEST(RecordingParseTest, RefusesWhatIsNotARecordingOfThisVersion) {
  const std::string refused[] = {
      "",
      "vellmarch-recording 2\n",
      "vellmarch-recording\n",
      "some other file\n",
      "vellmarch-recording 1\nkey 1\na\n",            // no such record
      "vellmarch-recording 1\nfile ../x 1\na\n",      // not a file of the archive
      "vellmarch-recording 1\nfile HP -1\n",          // no such length
      "vellmarch-recording 1\nfile HP 1 2\na\n",      // one word too many
      "vellmarch-recording 1\ninput 1\nab\n",         // the bytes do not end where said
      "vellmarch-recording 1\nend\nfinal HP 1\n1\n",  // a final file after the end
      "vellmarch-recording 1\nend\ninput 1\na\n",     // input after the end
      "vellmarch-recording 1\noption fast\n",         // no such option
      "vellmarch-recording 1\nslot 10 1\na\n",        // slots are 0 to 9
      "vellmarch-recording 1\nslot -1 1\na\n",
      "vellmarch-recording 1\nslot HP 1\na\n",
      "vellmarch-recording 1\nslot 3\na\n",  // no length
      "vellmarch-recording 1\n\n",           // an empty record
      "vellmarch-recording 1\ntalent x\n",
      "vellmarch-recording 1\ntalent 1\n" + std::string(RecordScanner::kLongestLine + 1, '1') + "\n",
      "vellmarch-recording 1\ntalent 1\n" + std::string(100000, ' '),  // no record is that long, ended or not
  };
  for (const std::string& bytes : refused) EXPECT_FALSE(parseRecording(bytes)) << bytes;
}

TEST(RecordingParseTest, FinalFilesWithoutTheEndAreNoFinalArchive) {
  const std::optional<Recording> r = parseRecording("vellmarch-recording 1\nfinal HP 2\n35\nen");
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->final);
}

TEST(RecordingWriterTest, SaysWhenTheFileCannotBeWritten) {
  TempDir dir;
  RecordingWriter w;
  EXPECT_FALSE(w.begin(dir.path() / "missing" / "run.rec", {}, {}).ok());
  EXPECT_FALSE(w.ok());
}

// A file already at the name is replaced only by a recording that has
// begun: a start that fails leaves it as it was, and no file of the
// writer's own stays beside it.
TEST_F(RecordingFileTest, AnOldFileIsReplacedOnlyByARecordingThatBegan) {
  writeFile(file(), "an older recording");
  {
    RecordingWriter w;
    FaultPlan failing([](int, platform::FileStep step, const std::filesystem::path&) {
      return step == platform::FileStep::Rename ? platform::FaultAction::Fail : platform::FaultAction::Proceed;
    });
    EXPECT_FALSE(w.begin(file(), {{"HP", "145"}}, {}).ok());
  }
  EXPECT_EQ(readFile(file()), "an older recording");
  EXPECT_EQ(filesIn(dir.path()), (std::map<std::string, std::string>{{"run.rec", "an older recording"}}));

  RecordingWriter w;
  ASSERT_TRUE(w.begin(file(), {{"HP", "145"}}, {}).ok());
  EXPECT_EQ(readFile(file()), "vellmarch-recording 1\nfile HP 3\n145\n");
  w.input("a");
  EXPECT_EQ(filesIn(dir.path()).size(), 1u) << "the new file took the name";
  EXPECT_TRUE(readFile(file()).ends_with("input 1\na\n"));
}

#ifndef _WIN32
// A link is followed: the recording goes where it points, and the link
// stays a link.
TEST_F(RecordingFileTest, ALinkKeepsPointingAtTheRecording) {
  std::filesystem::create_directory(dir.path() / "real");
  std::filesystem::create_symlink(dir.path() / "real" / "run.rec", file());
  RecordingWriter w;
  ASSERT_TRUE(w.begin(file(), {}, {}).ok());
  EXPECT_TRUE(std::filesystem::is_symlink(file()));
  EXPECT_EQ(readFile(dir.path() / "real" / "run.rec"), "vellmarch-recording 1\n");
}
#endif

TEST(ScriptedFormTest, ArrowsAreCsiSequencesAndOtherKeysTheirBytes) {
  struct Case {
    int key;
    const char* taken;
    const char* kept;
  };
  const Case cases[] = {
      {key::Up, "\x1b[A", "\x1b[A"},      {key::Up, "\x1bOA", "\x1b[A"},
      {key::Down, "\x1b[1;5B", "\x1b[B"}, {key::Right, "l", "\x1b[C"},
      {key::Left, "\x1bOD", "\x1b[D"},    {key::B, "B", "B"},
      {key::Unknown, "5", "5"},           {key::Unknown, "\x1b[2~", "\x1b[2~"},
      {key::Unknown, "\x1b", "\x1b[~"},  // a lone Escape: complete, so the next key stays apart
  };
  for (const Case& c : cases) EXPECT_EQ(scriptedForm(c.key, c.taken), c.kept) << testing::PrintToString(c.taken);
}

TEST(ViKeyTest, HjklAreTheArrowsAndNothingElseChanges) {
  EXPECT_EQ(viKey(letterScanCode('h')), key::Left);
  EXPECT_EQ(viKey(letterScanCode('J')), key::Down);
  EXPECT_EQ(viKey(letterScanCode('k')), key::Up);
  EXPECT_EQ(viKey(letterScanCode('l')), key::Right);
  for (char c : std::string_view("abcdefgimnopqrstuvwxyz")) {
    EXPECT_EQ(viKey(letterScanCode(c)), letterScanCode(c)) << c;
  }
  for (int k : {key::Up, key::Down, key::Left, key::Right, key::Unknown, key::EndOfInput}) EXPECT_EQ(viKey(k), k);
}

}  // namespace
}  // namespace vm::test
