/*
 * Keeps the one attached console input handle and turns its records, through a single
 * ConsoleKeyTranslator, into terminal bytes held in a buffer that takeConsoleBytes drains.
 * pumpConsoleInput reads whatever records are waiting, and waitConsoleInput blocks on the handle
 * before it pumps, so callers wait and then take bytes. Each pump also compares the watched
 * window's size with the last one seen; a resize record or a changed size puts one byte into the
 * wake pipe set by watchResize.
 */
#include "platform/windows/ConsoleInput.h"

#include <io.h>

#include <algorithm>
#include <string>

#include "platform/windows/ConsoleKeys.h"
#include "platform/windows/Handles.h"

namespace vm::platform::windows {

// The values ConsoleKeys keeps so that it needs no Windows header.
static_assert(console::kRightAlt == RIGHT_ALT_PRESSED && console::kLeftAlt == LEFT_ALT_PRESSED);
static_assert(console::kRightCtrl == RIGHT_CTRL_PRESSED && console::kLeftCtrl == LEFT_CTRL_PRESSED);
static_assert(console::kMenu == VK_MENU && console::kLeft == VK_LEFT && console::kUp == VK_UP);
static_assert(console::kRight == VK_RIGHT && console::kDown == VK_DOWN);
static_assert(console::kLeftButton == FROM_LEFT_1ST_BUTTON_PRESSED && console::kDoubleClick == DOUBLE_CLICK);

namespace {

HANDLE gIn = INVALID_HANDLE_VALUE;
ConsoleKeyTranslator gTranslator;
// Translated bytes not yet handed out begin at gTaken; the buffer is emptied only once every byte
// has been taken, so nothing is lost between pumps.
std::string gBytes;
std::size_t gTaken = 0;

HANDLE gWatchedOut = INVALID_HANDLE_VALUE;
HANDLE gWakeWrite = INVALID_HANDLE_VALUE;
COORD gLastSize{0, 0};

COORD windowSize(HANDLE out) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(out, &info)) return {0, 0};
  return {static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
          static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
}

// One byte in the pipe is wake-up enough; more would only fill it.
void wake() {
  if (pipeBytesWaiting(gWakeWrite) > 0) return;
  const char b = 1;
  DWORD written = 0;
  WriteFile(gWakeWrite, &b, 1, &written, nullptr);
}

void checkResize(bool recordSeen) {
  if (gWatchedOut == INVALID_HANDLE_VALUE) return;
  const COORD size = windowSize(gWatchedOut);
  // A resize record wakes even when the size looks unchanged; otherwise only a size that differs
  // from gLastSize does.
  if (!recordSeen && size.X == gLastSize.X && size.Y == gLastSize.Y) return;
  gLastSize = size;
  wake();
}

// The window's top left corner in the buffer, which mouse records count
// their cells from.
COORD windowOrigin() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  // Without a watched window, the standard output's buffer gives the origin.
  const HANDLE out = gWatchedOut != INVALID_HANDLE_VALUE ? gWatchedOut : GetStdHandle(STD_OUTPUT_HANDLE);
  if (!GetConsoleScreenBufferInfo(out, &info)) return {0, 0};
  return {info.srWindow.Left, info.srWindow.Top};
}

ConsoleEvent eventOf(const INPUT_RECORD& r) {
  ConsoleEvent e;
  if (r.EventType == MOUSE_EVENT) {
    const MOUSE_EVENT_RECORD& m = r.Event.MouseEvent;
    const COORD origin = windowOrigin();
    e.kind = ConsoleEvent::Kind::Mouse;
    // Records count from the buffer's top: with the window's top at buffer row 100, a click at Y
    // 105 is row 5; a click above the window goes negative and the translator drops it.
    e.mouseRow = m.dwMousePosition.Y - origin.Y;
    e.mouseCol = m.dwMousePosition.X - origin.X;
    e.buttons = m.dwButtonState;
    e.mouseFlags = m.dwEventFlags;
  } else if (r.EventType == WINDOW_BUFFER_SIZE_EVENT) {
    e.kind = ConsoleEvent::Kind::Resize;
  } else if (r.EventType == KEY_EVENT) {
    const KEY_EVENT_RECORD& k = r.Event.KeyEvent;
    e.kind = ConsoleEvent::Kind::Key;
    e.keyDown = k.bKeyDown != FALSE;
    e.repeatCount = k.wRepeatCount;
    e.virtualKey = k.wVirtualKeyCode;
    e.character = static_cast<char16_t>(k.uChar.UnicodeChar);
    e.controlState = k.dwControlKeyState;
  }
  return e;
}

}  // namespace

void attachConsoleInput(HANDLE in) {
  gIn = in;
  // A fresh translator, so a waiting surrogate half or a held left button from an earlier attach
  // does not carry over.
  gTranslator = {};
}

void detachConsoleInput() { gIn = INVALID_HANDLE_VALUE; }

HANDLE consoleInput() { return gIn; }

void pumpConsoleInput() {
  bool resized = false;
  for (;;) {
    DWORD waiting = 0;
    if (gIn == INVALID_HANDLE_VALUE || !GetNumberOfConsoleInputEvents(gIn, &waiting) || waiting == 0) break;
    INPUT_RECORD records[64];
    DWORD got = 0;
    if (!ReadConsoleInputW(gIn, records, std::min<DWORD>(waiting, 64), &got) || got == 0) break;
    if (gTaken == gBytes.size()) {
      gBytes.clear();
      gTaken = 0;
    }
    for (DWORD i = 0; i < got; ++i) resized |= gTranslator.add(eventOf(records[i]), gBytes);
  }
  // Checked once, after every waiting record has been read.
  checkResize(resized);
}

void waitConsoleInput(DWORD ms) {
  if (gIn == INVALID_HANDLE_VALUE)
    Sleep(ms);
  else
    WaitForSingleObject(gIn, ms);
  pumpConsoleInput();
}

bool consoleBytesWaiting() { return gTaken < gBytes.size(); }

std::size_t takeConsoleBytes(std::span<char> into) {
  // With 10 bytes buffered, 4 already taken and an 8-byte span, 6 are copied and gTaken becomes
  // 10.
  const std::size_t n = std::min(into.size(), gBytes.size() - gTaken);
  std::copy_n(gBytes.data() + gTaken, n, into.data());
  gTaken += n;
  return n;
}

void watchResize(HANDLE out, int wakeWriteFd) {
  gWatchedOut = out;
  gWakeWrite = handleOf(wakeWriteFd);
  // The current size becomes the baseline, so the first pump does not wake for it.
  gLastSize = windowSize(out);
}

void unwatchResize() {
  gWatchedOut = INVALID_HANDLE_VALUE;
  gWakeWrite = INVALID_HANDLE_VALUE;
}

}  // namespace vm::platform::windows
