#pragma once

#include <string>
#include <utility>

#include "game/Game.h"

namespace vm {

// Runs `f` on the game with its item lines past the hundredth set aside:
// they may be millions of lines, no key changes them, and a copy or a
// comparison of the game made for every key must not go through them.
template <typename F>
void asideFromItemsBeyond(Game& g, F f) {
  std::string beyond = std::move(g.itemsBeyondList);
  g.itemsBeyondList.clear();
  f();
  g.itemsBeyondList = std::move(beyond);
}

}  // namespace vm
