#pragma once

// A disk that can really be filled: a small tmpfs mounted over a directory
// for the object's life. Mounting needs root (as in CI); a test skips with
// why() elsewhere.

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

namespace vm::test {

class SmallDisk {
 public:
  // `size` as mount takes it: "128k".
  SmallDisk(const std::filesystem::path& at, const std::string& size) : at_(at) {
    mounted_ = ::mount("vellmarch-test", at.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }

  // Writes a file of its own until the disk refuses more, then gives back
  // `bytes` of it (whole pages); true when it did run out of space.
  bool fillLeaving(std::size_t bytes) const {
    constexpr off_t kPage = 4096;
    const int fd = ::open((at_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string block(kPage, 'f');
    off_t size = 0;
    for (ssize_t n = 0; (n = ::write(fd, block.data(), block.size())) > 0;) size += n;
    const bool full = errno == ENOSPC;
    const off_t pages = static_cast<off_t>((bytes + kPage - 1) / kPage);
    const bool room = ::ftruncate(fd, size - pages * kPage) == 0;
    ::close(fd);
    return full && room;
  }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace vm::test
