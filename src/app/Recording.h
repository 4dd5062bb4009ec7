#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/RecordScanner.h"
#include "archive/Archive.h"
#include "platform/Files.h"

namespace vm {

// A recording of one run, a file of records in the order they happened:
//
//   vellmarch-recording 1        the format and its version
//   option assist                the run showed the assist rows
//   option undo                  U took keys back in the run
//   option slots                 S opened the save slots in the run
//   file KEY N  + N bytes        a file of the archive as it was at the start
//   slot S N    + N bytes        a save slot's file as it was at the start
//                                (option slots: S from 0 to 9)
//   talent T                     the talent drawn during the run
//   input N     + N bytes        input the game took: a key or an answer line,
//                                as a piped standard input carries it
//   final KEY N + N bytes        a file of the archive the run left, when
//                                it ended normally; then, last,
//   end                          the run ended normally
//
// A record with bytes is followed by one line end after them. Each record
// goes to the file when it happens, so a run cut short leaves a recording
// that holds everything up to its last key.
struct Recording {
  bool assist = false;
  bool undo = false;
  bool slots = false;
  ArchiveFiles start;
  SlotFiles slotsAtStart;
  std::optional<int> talent;
  std::string input;                  // every input record, joined, when kept
  std::uint64_t inputBytes = 0;       // how many bytes the input records hold
  std::optional<ArchiveFiles> final;  // only when the run ended normally
};

inline constexpr std::string_view kRecordingFormat = "vellmarch-recording";
inline constexpr int kRecordingVersion = 1;

// Whether reading a recording keeps its input: joined in `input`, or only
// counted (a replay reads it again as it plays, a piece at a time).
enum class InputKept { Joined, Counted };

// Reads a recording. A last record cut off part-way is left out; nothing
// when the bytes are not a recording of this version, hold a record that
// is not one of the above or a file that is not the archive's, or cannot
// be read.
std::optional<Recording> readRecording(RecordScanner& scanner, InputKept kept);
// The same, of bytes in memory, the input kept.
std::optional<Recording> parseRecording(std::string_view bytes);

// The options of a run that its replay must play with.
struct RecordedOptions {
  bool assist = false;
  bool undo = false;
  bool slots = false;
};

// Writes a recording as the run goes, each record flushed to the disk as
// it is written.
class RecordingWriter {
 public:
  // Starts the recording at `file` with its head (the options, the
  // archive's files and the slots' files at the start): written and flushed as a new file beside
  // it, which then takes the name in one rename, so that a file there is
  // replaced only by a recording that has begun. A link is followed: the
  // recording goes where it points. Where no new file can be made beside it
  // (a directory the player may not write in) but the file itself may be
  // written, it is written over in place.
  platform::FileResult begin(const std::filesystem::path& file, const ArchiveFiles& start,
                             const RecordedOptions& options, const SlotFiles& slots = {});

  // Whether the recording began and every record since was written.
  bool ok() const { return ok_; }

  void talent(int drawn);
  void input(std::string_view bytes);
  void end(const ArchiveFiles& left);

 private:
  void write(const std::string& record);

  platform::OutputFile out_;
  bool ok_ = false;
};

}  // namespace vm
