#pragma once

#include "console/Console.h"
#include "game/Game.h"
#include "rules/FollowUp.h"

namespace vm {

// Key P: the password-locked editor of the seven values of the author save.
// Ends with a full redraw, preceded by the author save when the answers
// were complete and the change was asked to be permanent. An answer that
// is not a number (or input that ends) stops the questions: the values
// already typed stay, the rest keep their old values, nothing is saved and
// the error text is shown.
FollowUp authorEditor(Game& g, Console& con);

}  // namespace vm
