// The item tree of the main window: TV1 holds the items that pass the filters, grouped by the
// sort type chosen in cboSortType, each item under a group node with a picture for its usage
// state and consignment.
#pragma once

#include <string>
#include <string_view>

namespace ui {
class Form;
}

namespace browser {

// An item row as the tree reads it (each column trimmed, Null as ""), viewing the load's text.
struct TreeItem {
  std::string_view Item, Desc, Active, UseWHCC, ItemType, SubType, Consigned, CostCenter, StockMeth,
      UnitofMeasure, Expires;
};

// The ten sort types, in list order.
inline constexpr const char* SortTypeNames[] = {
    "BY ITEM TYPE",   "BY ASSOC. EQUIPMENT", "BY CONSIGNMENT", "BY COST CENTER",
    "BY EXPIRATION",  "BY STOCKING METHOD",  "BY SUB-TYPE",    "BY UNIT OF MEASURE",
    "BY USAGE STATE", "BY WH CC UTILIZATION"};
inline constexpr const char* EquipmentSort = "BY ASSOC. EQUIPMENT";

// The group an item falls in under a grouped sort type, and the group nodes' picture; false for
// the equipment sort and for a text that is no sort type.
bool groupOf(const std::string& sortType, const TreeItem& item, std::string& label, std::string& picture);
// The item node's picture by usage state and consignment.
std::string itemPicture(const TreeItem& item);

// Rebuilds TV1 from the filters and the sort type; TreeNodeCount counts the item placements.
// A call while a load is running is taken up by that load: it loads once more when it ends.
// VM195 when gTalm.mdb or the item query cannot be opened; the tree then stays hidden and empty.
void LoadItemTree(ui::Form& w);
void LoadItemTree();

}  // namespace browser
