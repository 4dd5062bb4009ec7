/*
 * Turns fuzzer bytes into the files of an archive directory and back. takeArchive reads records of
 * a selector byte, a two-byte little-endian length and the content. archiveRecord writes the same
 * record for one file, and writeArchive puts a list of files on disk. Both map names through
 * archiveFileNames(), so a file's selector is its position in that list.
 */
#include "fuzz/ArchiveInput.h"

#include <algorithm>
#include <fstream>

#include "archive/Archive.h"
#include "archive/ArchiveFields.h"
#include "archive/SetCommit.h"

namespace vm::fuzz {

namespace {

constexpr unsigned kDirectoryBit = 0x40;
constexpr unsigned kHugeBit = 0x80;
constexpr unsigned kFileBits = 0x3F;

// Doubles the content while a doubling still fits, then appends the rest; for "abc" and size 8: 3,
// then 6, then 2 more gives "abcabcab". Empty content stays empty, since doubling it would never
// grow. The content must be no longer than `size`.
std::string repeatedTo(std::string content, size_t size) {
  if (content.empty()) return content;
  content.reserve(size);
  while (content.size() * 2 <= size) content.append(content);
  content.append(content, 0, size - content.size());
  return content;
}

}  // namespace

// An archive over an empty path is enough here, since only the file name of the key's path is
// kept.
std::string archiveFileName(std::string_view key) { return Archive({}).fileOf(key).filename().string(); }

const std::vector<std::string>& archiveFileNames() {
  // Built on the first call only; records hold an index into this list, so its order decides what
  // every seed means.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const ArchiveField& f : archiveFields()) all.push_back(archiveFileName(f.key));
    all.emplace_back(kCommitRecordName);
    for (const char* staged : {".system_HP.wxov.0.tmp", ".system_qt.wxov.1.tmp", ".system_name.wxov.2.tmp"})
      all.emplace_back(staged);
    return all;
  }();
  return names;
}

std::vector<ArchiveFile> takeArchive(std::string_view& bytes, size_t maxFiles, size_t hugeBytes) {
  const std::vector<std::string>& names = archiveFileNames();
  std::vector<ArchiveFile> files;
  // A lone selector byte at the end still yields a file, with empty content.
  while (files.size() < maxFiles && !bytes.empty()) {
    const auto selector = static_cast<unsigned char>(bytes[0]);
    size_t length = 0;
    if (bytes.size() > 1) length = static_cast<unsigned char>(bytes[1]);
    if (bytes.size() > 2) length |= static_cast<size_t>(static_cast<unsigned char>(bytes[2])) << 8;
    bytes.remove_prefix(std::min<size_t>(bytes.size(), 3));
    // A length past the end of the input takes only the bytes left.
    length = std::min(length, bytes.size());
    ArchiveFile file;
    file.name = names[(selector & kFileBits) % names.size()];
    file.content = bytes.substr(0, length);
    file.directory = (selector & kDirectoryBit) != 0;
    // Each huge file spends kHugeFile of the budget; once it is spent, bit 7 no longer changes
    // anything.
    if ((selector & kHugeBit) && hugeBytes >= kHugeFile) {
      file.content = repeatedTo(std::move(file.content), kHugeFile);
      hugeBytes -= kHugeFile;
    }
    bytes.remove_prefix(length);
    files.push_back(std::move(file));
  }
  return files;
}

std::string archiveRecord(const ArchiveFile& file, bool huge) {
  const std::vector<std::string>& names = archiveFileNames();
  const auto index = std::find(names.begin(), names.end(), file.name) - names.begin();
  std::string record(1, static_cast<char>(index | (file.directory ? kDirectoryBit : 0) | (huge ? kHugeBit : 0)));
  record += static_cast<char>(file.content.size() & 0xFF);
  record += static_cast<char>((file.content.size() >> 8) & 0xFF);
  record += file.content;
  return record;
}

void writeArchive(const std::filesystem::path& dir, const std::vector<ArchiveFile>& files) {
  // The directory is reused across inputs, so files an earlier input left behind go first.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
  for (const ArchiveFile& file : files) {
    const std::filesystem::path path = dir / file.name;
    // A directory written by an earlier record of the same name is removed, so this file can
    // replace it.
    std::filesystem::remove_all(path);
    if (file.directory)
      std::filesystem::create_directory(path);
    else
      std::ofstream(path, std::ios::binary) << file.content;
  }
}

}  // namespace vm::fuzz
