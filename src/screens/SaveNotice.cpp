/*
 * Writes one failure notice at row kRows, column 0, picking the text by the kind of notice.
 */
#include "screens/SaveNotice.h"

#include "game/InitialMap.h"
#include "text/GbkText.h"

namespace vm {

namespace {

const GbkText kNotSaved = "注意:存档失败,本次进度没有保存";
const GbkText kNotReset = "注意:初始化失败,存档没有改动";
const GbkText kNotRecorded = "注意:录像无法写入,录像到此为止";

}  // namespace

void drawNotice(Console& con, Notice notice) {
  switch (notice) {
    case Notice::NotSaved: con.writeAt(kRows, 0, kNotSaved.gbk()); break;
    case Notice::NotReset: con.writeAt(kRows, 0, kNotReset.gbk()); break;
    case Notice::NotRecorded: con.writeAt(kRows, 0, kNotRecorded.gbk()); break;
    // None writes nothing, so the row keeps what it held.
    case Notice::None: break;
  }
}

}  // namespace vm
