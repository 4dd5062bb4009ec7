#pragma once

#include <filesystem>
#include <functional>

namespace vm::platform {

// The steps the file functions (Files.h, DirectoryLock.h) take on the disk,
// each of which a disk can fail.
enum class FileStep {
  Look,            // finding out what an entry is
  List,            // reading a directory's names
  Open,            // opening a file to read or to create it
  Read,            // reading its bytes
  Write,           // writing them
  Flush,           // flushing a file to the disk
  Close,           // closing a file written
  Rename,          // renaming a file
  Remove,          // deleting a file
  FlushDirectory,  // flushing a directory's entries
  CreateDirectory,
  Lock,  // locking a directory
};

// What a step does when the hook has been asked.
enum class FaultAction {
  Proceed,
  Fail,   // the step fails as a failing disk fails it (an input/output error)
  Crash,  // the step and every later one fail without touching the disk, as
          // if the process had died right before this step
};

// Every file step asks the hook first, with the path it is about to touch.
// Tests use it to fail a save at each of its steps in turn; the game never
// sets one. An empty hook (the default) proceeds with every step; setting
// any hook also ends a simulated crash.
using FileFaultHook = std::function<FaultAction(FileStep, const std::filesystem::path&)>;
void setFileFaultHook(FileFaultHook hook);

}  // namespace vm::platform
