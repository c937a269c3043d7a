// The item list of the main window: List2 with one entry per item that passes the six filters
// (the item, ": " and its description, upper case, sorted; each entry keeps its item), and its
// count Label20.
#pragma once

#include <string>
#include <vector>

#include "browser/equipfilter.h"
#include "browser/filterquery.h"

namespace ui {
class Form;
}

namespace browser {

// The entries of the items that pass the filters, sorted as the list shows them, each once, and
// the item of each entry (as the entry shows it: trimmed, upper case).
struct ItemEntries {
  std::vector<std::string> texts, items;
};
ItemEntries itemEntries(dao::Database& db, const ItemFilter& filter, const EquipmentFilter& equipment);

// Rebuilds List2 and Label20 from the filters (nothing while MainWindowReady is false): resets
// the side grids, clears the detail pane when the list is rebuilt, selects the first entry (or,
// with an alert item pending, puts the filters back to their ALL entries), and reloads the item
// tree when TV1's own visible flag is set. VM151 after the last failed attempt.
void RefreshItemList(ui::Form& w);
void RefreshItemList();

}  // namespace browser
