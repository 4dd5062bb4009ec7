/*
 * Holds one process-wide fault hook that file steps consult through hookAllows; setting a hook
 * also clears a simulated crash.
 */
#include "platform/shared/FileFaults.h"

#include <utility>

namespace vm::platform {

namespace {

struct Faults {
  FileFaultHook hook;
  bool crashed = false;
};

Faults& faults() {
  static Faults f;
  return f;
}

}  // namespace

void setFileFaultHook(FileFaultHook hook) { faults() = Faults{std::move(hook), false}; }

bool shared::hookAllows(FileStep step, const std::filesystem::path& path) {
  Faults& f = faults();
  if (!f.crashed && !f.hook) return true;
  FaultAction action = f.crashed ? FaultAction::Crash : f.hook(step, path);
  if (action == FaultAction::Proceed) return true;
  // A crash sticks: every later step is refused, hooked or not, until setFileFaultHook is called
  // again.
  if (action == FaultAction::Crash) f.crashed = true;
  return false;
}

}  // namespace vm::platform
