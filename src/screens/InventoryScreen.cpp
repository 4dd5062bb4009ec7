#include "screens/InventoryScreen.h"

#include <array>
#include <cstdint>
#include <string>

#include "game/Equipment.h"
#include "screens/ScreenBox.h"
#include "text/Gbk.h"
#include "text/GbkText.h"

namespace vm {

namespace {

const GbkText kTitle = "                                                      ***物品栏***";
const GbkText kEquipmentHeading = "获得武器/防具：";
const GbkText kOthersHeading = "其他物品：";
const GbkText kNone = " 无";
const GbkText kUnit = "个";

}  // namespace

void showInventory(const Game& g, Console& con) {
  drawScreenBox(con);
  blankBelowScreenBox(con);

  int row = kBoxFirstRow;
  // An item line of any length stays inside the box.
  auto line = [&](const std::string& text) { con.writeAt(row++, kBoxTextCol, clipToCells(text, kBoxTextCells)); };
  line(kTitle.gbk());
  line(kEquipmentHeading.gbk());
  // Counters have no upper bound, so their sum is taken in 64 bits.
  std::int64_t carried = 0;
  for (const EquipmentItem& item : kEquipment) carried += g.*item.count;
  if (carried == 0) {
    line(kNone.gbk());
  } else {
    for (const EquipmentItem& item : kEquipment) {
      int count = g.*item.count;
      if (count == 0) continue;
      std::string text = item.inventoryLine.gbk();
      text += inttostr(count);
      text += kUnit.gbk();
      line(text);
    }
  }
  line(kOthersHeading.gbk());
  if (g.itemCount == 0) {
    line(kNone.gbk());
  } else {
    // Entries past the box's last row are not shown; the list holds at
    // most kItemCapacity entries whatever itemCount claims.
    for (int i = 1; i <= g.itemCount && i <= kItemCapacity && row <= kBoxLastRow; ++i)
      line(g.qt[static_cast<size_t>(i)]);
  }
}

}  // namespace vm
