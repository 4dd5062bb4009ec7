#pragma once

namespace vm {

// What last harmed the player, as the game-over screen reads it: each cause
// is the character that picks its message. A monster's cause is its own
// letter (killedBy); None, the start's, picks no message.
enum class DeathCause : char {
  None = 0,
  Mechanism = '?',  // a trap or another mechanism of the map
  Poison = '2',     // the poison talent's tick
  DeathWall = '0',  // a hidden death wall
};

// The cause of a fight with the monster drawn as `letter` (the boss is 'M').
constexpr DeathCause killedBy(char letter) { return static_cast<DeathCause>(letter); }

// The character the game-over screen reads.
constexpr char causeCode(DeathCause c) { return static_cast<char>(c); }

}  // namespace vm
