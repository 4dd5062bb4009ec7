#pragma once

#include <string_view>

namespace vm {

// What can be a player's name: one word of GBK characters that the panel
// shows as they are. Every byte is part of a valid character (not 0x80,
// which code page 936 alone reads as the euro sign, nor 0xFF, a stray lead
// byte or a pair cut off), none is a control byte or a blank. --set-name
// writes only such a name; a name file that holds another is still loaded
// and shown as before, each byte the panel cannot show as "?", and the
// player is told at the start.
bool isShowableName(std::string_view gbk);

}  // namespace vm
