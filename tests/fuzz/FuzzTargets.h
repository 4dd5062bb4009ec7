#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fuzz/ArchiveInput.h"

namespace vm::fuzz {

// The fuzz targets. Each takes one input of any bytes and returns what went
// wrong with it, empty when nothing did; a crash or a sanitizer report is
// the other way an input fails. libFuzzer drives them through Entry.cpp,
// and the replay test runs the committed corpus through them.

// The archive loader: the input split into the files of an archive (see
// ArchiveInput.h), loaded into a fresh game, then the start-up.
std::string fuzzArchive(std::string_view input);
// Its input for these files.
std::string archiveFuzzInput(const std::vector<ArchiveFile>& files);

// The key decoder and the answer reader over one byte stream, as the game
// reads them: keys and answers interleaved in an order the input chooses,
// answers either taken line by line from a pipe or typed through the line
// editor of a raw terminal in UTF-8 or GBK.
std::string fuzzInput(std::string_view input);
// Its input: the reads in this order (each a digit: 0 key, 1 number, 2
// word, 3 character), answers from a pipe or a terminal, over this stream.
enum class Answers { Pipe, Utf8Terminal, GbkTerminal };
std::string inputFuzzInput(std::string_view reads, Answers answers, std::string_view stream);

// A whole game: an archive and an input stream, run through the real loop
// one key at a time (256 at most) with the rules of support/GameChecks.h
// after each.
std::string fuzzGame(std::string_view input);
// Its input: the value the talent draw gets, the archive, standard input.
std::string gameFuzzInput(unsigned char random, const std::vector<ArchiveFile>& files, std::string_view stream);

// A recording, as --replay reads it: whatever it reads as a run must,
// written again as the game writes recordings, read back as the same run.
std::string fuzzRecording(std::string_view input);

// A save slot's file: whatever loads as a game must, written again as the
// game writes slots, load as the same game.
std::string fuzzSlot(std::string_view input);

}  // namespace vm::fuzz
