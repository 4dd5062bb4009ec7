#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vm::fuzz {

// One file of an archive as a fuzzer input describes it.
struct ArchiveFile {
  std::string name;  // in the archive directory, one of archiveFileNames()
  std::string content;
  bool directory = false;  // a directory carrying the file's name instead
};

// The files an input can hold: the file of every row of the archive table
// (system_<key>.wxov), then the commit record of a save cut short and three
// files staged for it.
const std::vector<std::string>& archiveFileNames();

// The name of the archive table's file of `key`.
std::string archiveFileName(std::string_view key);

// Takes archive files off the front of `bytes`, at most `maxFiles`. Each
// is a record: a selector byte, two bytes of length (little-endian) and that
// many bytes of content (fewer at the end of the input). The selector's low
// six bits pick the file (of archiveFileNames(), modulo their count); bit 6
// makes a directory of that name instead; bit 7 repeats the
// content until the file holds kHugeFile bytes, while the input's huge files
// stay within `hugeBytes` (beyond that the bit is ignored). Loading a huge
// file takes time in proportion, and a second is the most an input may take.
std::vector<ArchiveFile> takeArchive(std::string_view& bytes, size_t maxFiles, size_t hugeBytes);

inline constexpr size_t kHugeFile = size_t{1} << 18;  // 256 KiB, some 10^5 times a real file

// The record that takeArchive reads back as `file`, or with `huge` as the
// file's content repeated up to kHugeFile bytes: for seeds.
std::string archiveRecord(const ArchiveFile& file, bool huge = false);

// Empties `dir` and writes the files into it; a later file of the same
// name replaces an earlier one.
void writeArchive(const std::filesystem::path& dir, const std::vector<ArchiveFile>& files);

}  // namespace vm::fuzz
