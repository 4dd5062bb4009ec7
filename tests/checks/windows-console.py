#!/usr/bin/env python3
"""The Windows game on a console, under Wine: keys reach it as input records.

Wine gives a program started on a terminal a console whose input records come
from that terminal, so vellmarch.exe here reads its keys through the console
input API and platform/windows/ConsoleKeys, not a pipe. In a 130 x 62
pseudo-terminal: the game's first screen appears, the arrow keys walk the
player onto a respawn point (whose save, in the archive, shows where the
walk ended: the same as the piped run "respawn-save" of tests/golden), B
opens the help screen,
a second Windows game started on the same archive meanwhile ends at once
with status 2 (the archive's lock holds across processes), and Ctrl-C ends
the first game (status 130, or Windows' own for Ctrl-C). What Wine draws on the terminal is its own
rendering of the console, so only text is looked at.

Then the window's size: console_size_probe.exe (tests/windows) gives its
console a window of 100 x 30 on a taller buffer, starts the game on it,
waits until the game has made the window 122 x 61 (Wine's console allows
that much), ends the game one way, and checks the window and the buffer are
as before: for Ctrl-C read as a key, the console's Ctrl-C event, and the
game's own end after the reset dialogue.

Then the mouse: console_mouse_probe.exe starts the game with --mouse on a
console with quick edit on, checks that the game has turned mouse input on
and quick edit off, clicks three cells right of the player (the console's
mouse records), waits until the player is there, ends the game with Ctrl-C
and checks that the console's input mode is back as it was.

Usage: windows-console.py WINE_LOADER VELLMARCH_EXE CONSOLE_SIZE_PROBE_EXE CONSOLE_MOUSE_PROBE_EXE
(Wine's environment set)
Standard library only.
"""

import fcntl
import os
import pty
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLS = 62, 130


ENDINGS = ("ctrl-c-key", "ctrl-c-event", "reset")


def main():
    loader, exe, probe, mouse_probe = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
    with tempfile.TemporaryDirectory(prefix="vellmarch-wine-console-") as archive:
        # One step from a respawn point: talent 3 drawn already, so that no
        # box waits for a key.
        for key, value in {"tf": "3", "X": "35", "Y": "75", "HP": "4321", "GOLD": "55"}.items():
            with open(os.path.join(archive, f"system_{key}.wxov"), "w") as f:
                f.write(value)
        play(loader, exe, archive)
    for ending in ENDINGS:
        window_size(loader, exe, probe, ending)
    mouse_walk(loader, exe, mouse_probe)


def windows_path(path):
    """Wine's name of a path of this system: its Z: drive is /."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def window_size(loader, exe, probe, ending):
    run_probe(loader, probe, exe, [ending], (30, 100), f"the window's size, {ending}")


def mouse_walk(loader, exe, probe):
    # Five cells right of the cell below the near respawn point.
    run_probe(loader, probe, exe, [], (ROWS, COLS), "the mouse", {"X": "35", "Y": "80"})


def run_probe(loader, probe, exe, extra, size, what, values=None):
    """Runs a probe on a fresh archive (talent 3, at the start unless
    `values` says otherwise) on a pseudo-terminal of `size` (rows, columns);
    fails with its report unless it ends with status 0."""
    with tempfile.TemporaryDirectory(prefix="vellmarch-wine-probe-") as scratch:
        archive = os.path.join(scratch, "archive")
        os.mkdir(archive)
        for key, value in {"tf": "3", **(values or {})}.items():
            with open(os.path.join(archive, f"system_{key}.wxov"), "w") as f:
                f.write(value)
        report = os.path.join(scratch, "report.txt")
        pid, fd = pty.fork()
        if pid == 0:
            env = dict(os.environ, LANG="C.UTF-8")
            os.execve(loader, [loader, probe, windows_path(exe), windows_path(archive), *extra,
                               windows_path(report)], env)
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", size[0], size[1], 0, 0))
        deadline = time.monotonic() + 120
        status = None
        while status is None and time.monotonic() < deadline:
            try:
                if select.select([fd], [], [], 0.2)[0]:
                    os.read(fd, 65536)
            except OSError:
                pass
            done, raw = os.waitpid(pid, os.WNOHANG)
            if done == pid:
                status = os.waitstatus_to_exitcode(raw)
        if status is None:
            os.kill(pid, 9)
            os.waitpid(pid, 0)
        try:
            with open(report) as f:
                said = f.read().strip()
        except FileNotFoundError:
            said = "(no report)"
        if status != 0:
            print(f"FAIL: {what}: status {status}: {said}", file=sys.stderr)
            raise SystemExit(1)
        print(f"windows-console: {said}")


def archive_value(archive, key):
    try:
        with open(os.path.join(archive, f"system_{key}.wxov")) as f:
            return f.read()
    except FileNotFoundError:
        return None


def play(loader, exe, archive):
    pid, fd = pty.fork()
    if pid == 0:
        env = dict(os.environ, LANG="C.UTF-8")
        os.execve(loader, [loader, exe, "--archive", archive], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
    seen = bytearray()

    def wait_for(text, seconds):
        deadline = time.monotonic() + seconds
        while text.encode() not in seen:
            left = deadline - time.monotonic()
            if left <= 0:
                fail(f"'{text}' did not appear within {seconds} s")
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(fd, 65536)
                except OSError:
                    chunk = b""
                if not chunk:
                    fail(f"the game ended before '{text}' appeared")
                seen.extend(chunk)

    def fail(why):
        tail = seen[-600:].decode("utf-8", "replace")
        print(f"FAIL: {why}; the terminal's last output:\n{tail}", file=sys.stderr)
        try:
            os.kill(pid, 9)
        except ProcessLookupError:
            pass
        raise SystemExit(1)

    wait_for("HP:4321", 60)
    # Up, down, up, as a terminal sends them: Wine makes them arrow-key
    # records. The respawn save after the last step puts the player on row 34.
    os.write(fd, b"\x1b[A")
    time.sleep(0.3)
    os.write(fd, b"\x1b[B")
    time.sleep(0.3)
    os.write(fd, b"\x1b[A")
    deadline = time.monotonic() + 20
    while (archive_value(archive, "X"), archive_value(archive, "Y")) != ("34", "75"):
        if time.monotonic() > deadline:
            fail(f"the arrow keys left the saved place at X={archive_value(archive, 'X')!r}, "
                 f"Y={archive_value(archive, 'Y')!r}, not 34, 75")
        if select.select([fd], [], [], 0.1)[0]:
            seen.extend(os.read(fd, 65536))
    os.write(fd, b"b")
    wait_for("游戏介绍", 20)
    second = subprocess.run([loader, exe, "--archive", archive], input=b"", capture_output=True,
                            env=dict(os.environ, LANG="C.UTF-8"), timeout=60)
    if second.returncode != 2 or b"in use by another game" not in second.stderr:
        fail(f"a second game on the archive ended with {second.returncode}: {second.stderr!r}")
    os.write(fd, b"\x03")
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done == pid:
            code = os.waitstatus_to_exitcode(status)
            # 130 when the game read Ctrl-C as a key; Wine's console may send
            # it as an event, which ends the game as Windows ends a program
            # on Ctrl-C, STATUS_CONTROL_C_EXIT, of which Wine gives the low byte.
            if code not in (130, 0xC000013A & 0xFF):
                fail(f"Ctrl-C ended the game with status {code}, not 130 or STATUS_CONTROL_C_EXIT")
            print(f"windows-console: first screen, arrows to a respawn save, B, a second game refused, "
                  f"Ctrl-C (status {code}) on a Wine console")
            return
        try:
            if select.select([fd], [], [], 0.1)[0]:
                seen.extend(os.read(fd, 65536))
        except OSError:
            pass
    fail("Ctrl-C did not end the game")


if __name__ == "__main__":
    main()
