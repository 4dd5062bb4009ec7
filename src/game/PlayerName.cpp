/*
 * Decides whether a GBK name can be shown, walking it one character at a time as gbkCharLength
 * splits it.
 */
#include "game/PlayerName.h"

#include "text/Gbk.h"
#include "text/IntegerText.h"

namespace vm {

bool isShowableName(std::string_view gbk) {
  if (gbk.empty()) return false;
  for (std::size_t i = 0; i < gbk.size();) {
    const int length = gbkCharLength(gbk, i);
    if (length == 0) return false;
    // Control bytes and blanks are checked only among single-byte characters.
    if (length == 1) {
      const auto byte = static_cast<unsigned char>(gbk[i]);
      if (byte < 0x20 || byte == 0x7F || isBlank(gbk[i])) return false;
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

}  // namespace vm
