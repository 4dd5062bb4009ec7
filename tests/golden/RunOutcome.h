#pragma once

#include <string>

#include "support/GameRunner.h"

namespace vm::test {

// What a run leaves besides its standard output: the exit status, what went
// to standard error and the archive's files, each with its length so that
// any byte may stand in it.
std::string outcomeText(const RunResult& r, const TempArchive& archive);

// Where two byte strings part, for a failure message that can be read.
std::string firstDifference(const std::string& got, const std::string& want);

}  // namespace vm::test
