// The equipment side of the item filters: the equipment chosen in Combo5, or the equipment-id
// list of the equipment listing window, tested against the items' associations (gAssoc), which
// are read with one query per load instead of one per item.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "dao/dao.h"

namespace ui {
class Form;
}

namespace browser {

// Every item's associated equipment ids (AssocItem as stored, Null as ""), in the order the
// table holds them. Items match without regard to case.
class Associations {
 public:
  static Associations load(dao::Database& db);
  const std::vector<std::string>& of(const std::string& item) const;

 private:
  std::unordered_map<std::string, std::vector<std::string>> byItem_;
};

struct EquipmentFilter {
  std::string idList;  // ·id··id·; takes the place of the equipment list while not blank
  bool hasEquipment = false;
  std::string equipment;  // the id chosen in Combo5 (its text before the first ":", trimmed)

  bool active() const;
  // An item passes when one of its associations is in the id list (exact, letter case
  // included), or else equals the chosen id (letter case ignored).
  bool passes(const std::vector<std::string>& associations) const;
};

// The equipment filter the window shows: EquipFilter and Combo5.
EquipmentFilter equipmentFilterOf(ui::Form& w);

}  // namespace browser
