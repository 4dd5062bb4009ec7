/*
 * Fills the GBK copy of a UTF-8 text, which gbk() requests on first use.
 */
#include "text/GbkText.h"

#include "text/Gbk.h"

namespace vm {

void GbkText::convert() const {
  gbk_ = vm::gbk(utf8_);
  converted_ = true;
}

}  // namespace vm
