#include "platform/Descriptors.h"

#include <emscripten.h>

#include <vector>

#include "platform/web/PageTerminal.h"

// Standard input is the page's keys (or, for a run given its input whole,
// those bytes); standard output is the page's terminal; standard error the
// page's message lines. A wait for a key lets the page run until one comes.

// clang-format off
EM_JS(int, vm_input_waiting, (), { return Module.vmPage.inputWaiting(); });
EM_ASYNC_JS(int, vm_wait_input, (int timeoutMs), { return await Module.vmPage.waitInput(timeoutMs); });
EM_ASYNC_JS(void, vm_pause, (int ms), { await new Promise(done => setTimeout(done, ms)); });
EM_JS(int, vm_read_input, (char* into, int size), { return Module.vmPage.readInput(HEAPU8.subarray(into, into + size)); });
EM_JS(void, vm_show, (const char* bytes, int length, const int* cells, int count), {
  Module.vmPage.show(HEAPU8.subarray(bytes, bytes + length), HEAP32.subarray(cells >> 2, (cells >> 2) + count * 3));
});
EM_JS(void, vm_say, (const char* text, int length), { Module.vmPage.say(UTF8ToString(text, length)); });
// clang-format on

namespace vm::platform {

namespace {

web::PageTerminal& pageTerminal() {
  static web::PageTerminal terminal;
  return terminal;
}

// Each changed cell as three numbers: where, which character, and its
// colours with its kind (one cell, a wide character, the second half of one).
void showChanges(std::string_view bytes) {
  web::PageTerminal& terminal = pageTerminal();
  terminal.feed(bytes);
  const std::vector<int> changed = terminal.takeChanges();
  std::vector<int> cells;
  cells.reserve(changed.size() * 3);
  for (int i : changed) {
    const web::PageTerminal::Cell& c = terminal.at(i / terminal.cols(), i % terminal.cols());
    cells.push_back(i);
    cells.push_back(static_cast<int>(c.ch));
    cells.push_back(c.fg | c.bg << 4 | static_cast<int>(c.kind) << 8);
  }
  vm_show(bytes.data(), static_cast<int>(bytes.size()), cells.data(), static_cast<int>(changed.size()));
}

}  // namespace

// Only standard input is ever waited on; a wait without it (a pause) is a
// wait for the time alone, through which the page shows what was drawn.
Readiness waitReadable(int fd, int, int timeoutMs) {
  if (fd != kStandardInput) {
    if (timeoutMs < 0) return {Readiness::Status::Failed};  // nothing would ever end it
    vm_pause(timeoutMs);
    return {Readiness::Status::TimedOut};
  }
  if (vm_input_waiting()) return {Readiness::Status::Ready, true};
  if (timeoutMs != 0 && vm_wait_input(timeoutMs)) return {Readiness::Status::Ready, true};
  return {Readiness::Status::TimedOut};
}

ReadResult readSome(int fd, std::span<char> into) {
  if (fd != kStandardInput) return {ReadResult::Status::Ended};
  const int n = vm_read_input(into.data(), static_cast<int>(into.size()));
  if (n > 0) return {ReadResult::Status::Read, static_cast<std::size_t>(n)};
  return {n == 0 ? ReadResult::Status::Again : ReadResult::Status::Ended};
}

std::size_t writeAll(int fd, std::string_view bytes) {
  if (fd == kStandardOutput) showChanges(bytes);
  if (fd == kStandardError) vm_say(bytes.data(), static_cast<int>(bytes.size()));
  return bytes.size();
}

}  // namespace vm::platform
