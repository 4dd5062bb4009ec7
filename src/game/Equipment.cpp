#include "game/Equipment.h"

#include "game/Arith.h"

namespace vm {

const EquipmentItem* findEquipment(char tile) {
  for (const EquipmentItem& item : kEquipment)
    if (item.tile == tile) return &item;
  return nullptr;
}

void countItemByName(Game& g, std::string_view gbkName) {
  // Every name is tested, not only up to the first match: the six names
  // differ, so at most one counter moves either way.
  for (const EquipmentItem& item : kEquipment)
    if (gbkName == item.name.gbk()) g.*item.count = satAdd(g.*item.count, 1);
}

void pickUp(Game& g, const EquipmentItem& item) {
  g.*item.total = satAdd(g.*item.total, 1);
  countItemByName(g, item.name.gbk());
}

}  // namespace vm
