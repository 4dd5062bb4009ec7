// Recordings: the file written as a run goes and read back, cut anywhere;
// the form keys are kept in; the console telling the log every key and
// answer it takes, and taking them from a script.

#include "app/Recording.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/KeyDecoder.h"
#include "console/TerminalConsole.h"
#include "support/TempDir.h"

namespace vm::test {
namespace {

std::string contentOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class RecordingFileTest : public ::testing::Test {
 protected:
  // A whole recording: every kind of record, bytes of every kind in them.
  std::string writeWhole() const {
    RecordingWriter w(file());
    w.begin({{"HP", "145"}, {"name", std::string("\xD3\xC2\n\0 end\n", 8)}, {"qt", ""}}, true);
    w.talent(2);
    w.input("\x1b[A");
    w.input("12 3\n");
    w.input("\n");
    w.end({{"HP", "35"}, {"tf", "2"}});
    EXPECT_TRUE(w.ok());
    return contentOf(file());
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
  EXPECT_EQ(r->talent, 2);
  EXPECT_EQ(r->input,
            "\x1b[A"
            "12 3\n\n");
  ASSERT_TRUE(r->final);
  EXPECT_EQ(*r->final, (ArchiveFiles{{"HP", "35"}, {"tf", "2"}}));
}

TEST_F(RecordingFileTest, EachRecordIsInTheFileAsSoonAsItHappens) {
  RecordingWriter w(file());
  w.begin({}, false);
  w.input("a");
  // Nothing closed or destroyed: a run ended by a signal leaves this.
  const std::optional<Recording> r = parseRecording(contentOf(file()));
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

TEST(RecordingParseTest, RefusesWhatIsNotARecordingOfThisVersion) {
  const char* refused[] = {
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
      "vellmarch-recording 1\n\n",                    // an empty record
      "vellmarch-recording 1\ntalent x\n",
  };
  for (const char* bytes : refused) EXPECT_FALSE(parseRecording(bytes)) << bytes;
}

TEST(RecordingParseTest, FinalFilesWithoutTheEndAreNoFinalArchive) {
  const std::optional<Recording> r = parseRecording("vellmarch-recording 1\nfinal HP 2\n35\nen");
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->final);
}

TEST(RecordingWriterTest, SaysWhenTheFileCannotBeWritten) {
  TempDir dir;
  RecordingWriter w(dir.path() / "missing" / "run.rec");
  w.begin({}, false);
  EXPECT_FALSE(w.ok());
}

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

// The console on piped standard input and output.
class LoggingConsoleTest : public ::testing::Test {
 protected:
  void open(const std::string& input) {
    std::ofstream(dir.path() / "in", std::ios::binary) << input;
    in = ::open((dir.path() / "in").c_str(), O_RDONLY);
    out = ::open((dir.path() / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
  }
  void TearDown() override {
    if (in >= 0) close(in);
    if (out >= 0) close(out);
  }

  TempDir dir;
  int in = -1;
  int out = -1;
  std::vector<std::string> logged;
};

TEST_F(LoggingConsoleTest, TellsEveryKeyAndAnswerTakenAsAScriptHoldsIt) {
  open(
      "\x1bOA\x1b"
      "a\x03"
      "12 x\nz\x1b[1;2D");
  TerminalConsole con(in, out);
  con.setInputLog([this](std::string_view bytes) { logged.emplace_back(bytes); });
  EXPECT_EQ(con.GetKey(), key::Up);
  EXPECT_EQ(con.GetKey(), key::Unknown);  // a lone Escape
  EXPECT_EQ(con.GetKey(), key::A);
  EXPECT_EQ(con.GetKey(), key::Unknown);  // Ctrl-C is a byte in a stream
  int v = 0;
  ASSERT_TRUE(con.In().readInt(v));
  EXPECT_EQ(con.GetKey(), letterScanCode('z'));
  EXPECT_EQ(con.GetKey(), key::Left);
  EXPECT_EQ(con.GetKey(), key::EndOfInput);
  const std::vector<std::string> want = {"\x1b[A", "\x1b[~", "a", "\x03", "12 x\n", "z", "\x1b[D"};
  EXPECT_EQ(logged, want);
}

TEST_F(LoggingConsoleTest, ViKeysMoveAndAreKeptAsArrows) {
  open("hjklbHq");
  TerminalSettings settings;
  settings.viKeys = true;
  TerminalConsole con(in, out, settings);
  con.setInputLog([this](std::string_view bytes) { logged.emplace_back(bytes); });
  const std::vector<int> want = {key::Left, key::Down, key::Up, key::Right, key::B, key::Left, letterScanCode('q')};
  for (int k : want) EXPECT_EQ(con.GetKey(), k);
  EXPECT_EQ(logged, (std::vector<std::string>{"\x1b[D", "\x1b[B", "\x1b[A", "\x1b[C", "b", "\x1b[D", "q"}));
}

TEST_F(LoggingConsoleTest, AScriptGivesTheKeysAndAnswersInsteadOfTheInput) {
  open("b");  // never read
  TerminalSettings settings;
  settings.script =
      "\x1b[B"
      "7\nm";
  TerminalConsole con(in, out, settings);
  int before = 0;
  con.setBeforeInput([&before] { return ++before < 4; });
  EXPECT_EQ(con.GetKey(), key::Down);
  int v = 0;
  ASSERT_TRUE(con.In().readInt(v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(con.GetKey(), key::M);
  EXPECT_EQ(before, 3);
  EXPECT_EQ(con.GetKey(), key::EndOfInput);  // the hook ended the script
  EXPECT_FALSE(con.hasControlTerminal());    // piped: nothing to steer with
}

TEST_F(LoggingConsoleTest, AScriptCanBeEndedEarly) {
  open("");
  TerminalSettings settings;
  settings.script = "abc";
  TerminalConsole con(in, out, settings);
  EXPECT_EQ(con.GetKey(), key::A);
  con.setBeforeInput([] { return false; });
  EXPECT_EQ(con.GetKey(), key::EndOfInput);
  int v = 0;
  EXPECT_FALSE(con.In().readInt(v));
}

}  // namespace
}  // namespace vm::test
