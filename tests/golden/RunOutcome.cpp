/*
 * Formats a run's outcome for comparison and locates where two byte strings first differ.
 */
#include "golden/RunOutcome.h"

#include <gtest/gtest.h>

namespace vm::test {

std::string outcomeText(const RunResult& r, const TempArchive& archive) {
  std::string text = "status " + std::to_string(r.exitStatus) + "\n";
  text += "stderr " + std::to_string(r.err.size()) + "\n" + r.err + "\n";
  for (const auto& [name, bytes] : archive.files())
    text += name + " " + std::to_string(bytes.size()) + "\n" + bytes + "\n";
  return text;
}

std::string firstDifference(const std::string& got, const std::string& want) {
  size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  auto around = [i](const std::string& s) {
    // Shows up to 80 bytes starting 40 before the split: a split at byte 100 shows bytes 60 to
    // 139, and an equal prefix puts i at the shorter size.
    size_t from = i < 40 ? 0 : i - 40;
    return testing::PrintToString(s.substr(from, 80));
  };
  return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) + ", first difference at byte " +
         std::to_string(i) + "\n  got:  " + around(got) + "\n  want: " + around(want);
}

}  // namespace vm::test
