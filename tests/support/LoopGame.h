#pragma once

#include <functional>
#include <string>

#include "app/GameLoop.h"
#include "app/Session.h"
#include "archive/Archive.h"
#include "console/MemoryConsole.h"
#include "game/Game.h"
#include "game/Talent.h"
#include "support/TempDir.h"

namespace vm::test {

// One game played through the key loop on an in-memory screen, its archive
// a fresh temporary directory. Its talent is drawn already, so that no box
// waits over the map; `setUp` changes the game before it starts; `clicks`
// reads mouse reports as clicks (the console's side of --mouse).
struct LoopGame {
  explicit LoopGame(Talent talent, const std::function<void(Game&)>& setUp = {}, bool clicks = false)
      : con({}, clicks) {
    g.tf = archiveNumber(talent);
    if (setUp) setUp(g);
  }
  // Start-up and the pass that opens the key loop.
  void start() {
    startUp(s);
    loopPass(s);
  }
  // One key of the loop, read from `bytes`.
  Ending press(const std::string& bytes) {
    con.feed(bytes);
    return loopKey(s);
  }

  TempDir dir;
  Game g;
  MemoryConsole con;
  Archive archive{dir.path()};
  Session s{{g, con}, archive, [] { return 0u; }};
};

}  // namespace vm::test
