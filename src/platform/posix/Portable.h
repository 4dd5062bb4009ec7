#pragma once

// The calls of the POSIX layer that not every POSIX system has, each with
// what stands in for it elsewhere; which one is built is decided when the
// layer is compiled (VELLMARCH_HAVE_PIPE2 from CMake, the system's own
// macros for the rest).

namespace vm::platform::posix {

// A pipe whose ends never block and close on exec. pipe2 (Linux, the BSDs)
// makes it so at once; pipe and fcntl (macOS) a moment later, which only a
// thread that execs meanwhile could see, and the game starts none. 0, or -1
// with errno set.
int nonBlockingPipe(int fds[2]);

// Flushes a file, or a directory's entries, to the storage itself. On
// macOS fsync only hands the data to the drive, whose cache a power cut
// empties; F_FULLFSYNC flushes that cache as well, and where a file system
// does not take it, fsync is what there is.
int flushToStorage(int fd);

}  // namespace vm::platform::posix
