// The data steps of the mass manufacturer/vendor changes, each run by the window inside one
// attempt over the checked items. An item removed or renamed since the window listed it is not
// written under its old number: the step then writes nothing and returns false.
#pragma once

#include <string>
#include <vector>

namespace catalog {

// One manufacturer/vendor row as the window describes it; type "1" or "2", active "1" or "0".
struct MassRow {
  std::string company, type, partNo, model, cost, leadTime, active;
};

// Adds the row to every item; an item that has a row of that company and type keeps it unless
// `overwrite`, which replaces every such row with the new one.
bool addMassRow(const std::vector<std::string>& items, const MassRow& row, bool overwrite);

// Deletes every row of the company and type from every item.
bool deleteMassRows(const std::vector<std::string>& items, const std::string& company,
                    const std::string& type);

// Sets each item's standard cost from its manufacturer/vendor costs; an item whose rows give no
// cost keeps its standard cost.
bool recalculateMassCosts(const std::vector<std::string>& items);

}  // namespace catalog
