/*
 * Paces a replay before each input. With no terminal to steer it, the pace is a plain sleep;
 * otherwise it waits for keys until the delay's deadline, where Space pauses and q, Q or Ctrl-C
 * stop. After stop(), every later beforeInput returns false.
 */
#include "app/ReplayPace.h"

#include <algorithm>
#include <chrono>

#include "console/ControlBytes.h"

namespace vm {

namespace {

using Clock = std::chrono::steady_clock;

bool stops(int typed) { return typed == 'q' || typed == 'Q' || typed == kCtrlC; }

int millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // Clamped at 0 because a negative wait passed to typedWithin would mean waiting as long as it
  // takes.
  return static_cast<int>(std::max<decltype(left)>(left, 0));
}

}  // namespace

bool ReplayPace::beforeInput() {
  if (stopped_ || endedBySignal()) return stop();
  if (!steered()) {
    if (delayMs_ > 0) con_.sleep(delayMs_);
    return !endedBySignal() || stop();
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(delayMs_);
  for (;;) {
    const int typed = typedWithin(millisecondsUntil(deadline));
    if (endedBySignal()) return stop();
    if (typed < 0) return true;  // the key's time is up
    if (stops(typed)) return stop();
    // Other keys are ignored and the wait goes on to the same deadline; after a pause longer than
    // the delay, the next input plays at once.
    if (typed == ' ' && !waitWhilePaused()) return stop();
  }
}

void ReplayPace::holdFinalScreen() {
  if (!stopped_ && steered()) typedWithin(-1);
}

int ReplayPace::typedWithin(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const int typed = con_.input().nextWithin(timeoutMs < 0 ? -1 : millisecondsUntil(deadline));
    // After a suspend, the wait resumes with only the time left to the first deadline.
    if (typed != kCtrlZ) return typed;
    con_.suspend();  // a stop, as at any key; the wait goes on
  }
}

bool ReplayPace::waitWhilePaused() {
  for (;;) {
    const int typed = typedWithin(-1);
    if (typed < 0 || typed == ' ') return true;
    if (stops(typed)) return false;
  }
}

bool ReplayPace::stop() {
  stopped_ = true;
  return false;
}

}  // namespace vm
