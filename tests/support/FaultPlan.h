#pragma once

#include <filesystem>
#include <functional>
#include <utility>

#include "platform/FileFaults.h"

namespace vm::test {

// Puts a fault hook in place for the object's life: every file step of the
// game is counted (from 1) and handed to `decide` with its number, which
// says whether it goes ahead, fails or crashes. Without `decide` the steps
// are only counted.
class FaultPlan {
 public:
  using Decide = std::function<platform::FaultAction(int step, platform::FileStep, const std::filesystem::path&)>;

  explicit FaultPlan(Decide decide = {}) : decide_(std::move(decide)) {
    platform::setFileFaultHook([this](platform::FileStep s, const std::filesystem::path& p) {
      ++steps_;
      return decide_ ? decide_(steps_, s, p) : platform::FaultAction::Proceed;
    });
  }
  ~FaultPlan() { platform::setFileFaultHook({}); }
  FaultPlan(const FaultPlan&) = delete;
  FaultPlan& operator=(const FaultPlan&) = delete;

  // Only step `k` takes `action`.
  static Decide atStep(int k, platform::FaultAction action) {
    return [k, action](int step, platform::FileStep, const std::filesystem::path&) {
      return step == k ? action : platform::FaultAction::Proceed;
    };
  }

  int steps() const { return steps_; }

 private:
  Decide decide_;
  int steps_ = 0;
};

}  // namespace vm::test
