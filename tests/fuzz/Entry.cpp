// libFuzzer's entry point for one target, named by VELLMARCH_FUZZ_TARGET
// when the fuzzer is built. A broken rule aborts, as a crash would, so
// libFuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken = vm::fuzz::VELLMARCH_FUZZ_TARGET({reinterpret_cast<const char*>(data), size});
  if (!broken.empty()) {
    std::fprintf(stderr, "broken rule: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
