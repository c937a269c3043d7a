// The one filter-to-query builder of the item list and the item tree: the texts of the five
// filter lists (warehouse, stock location, item type, company, model) become the values the
// queries use and one statement over gItems, with the values bound as parameters.
//
// Usage:
//   ItemFilter f = parseFilters({warehouse, location, itemType, company, model});
//   ItemQuery q = buildItemQuery(f, "g.Item, g.[Desc]");
//   dao::Recordset rs = db.OpenRecordset(q.sql, q.params);
#pragma once

#include <string>
#include <string_view>

#include "dao/dao.h"

namespace browser {

// The texts the five filter lists show ("" while a list has no selection).
struct FilterTexts {
  std::string warehouse, location, itemType, company, model;
};

// The filters as the queries use them. A filter whose flag is clear filters nothing.
struct ItemFilter {
  bool hasWarehouse = false, hasLocation = false, hasType = false, hasCompany = false, hasModel = false;
  std::string W;   // warehouse, trimmed and upper case
  std::string L;   // stock location, upper case
  std::string LW;  // the warehouse the location entry names (the chosen warehouse for a bare name)
  std::string T;   // item type, trimmed and upper case
  std::string C;   // company, trimmed and upper case
  std::string M;   // model, trimmed
};

// A list is set when its text differs from its ALL entry (exactly); the location list also
// counts as not set while its text is empty. A location entry beginning with "s" is the form
// "s.<location> (w.<warehouse>)" and is split at its last " (w."; the warehouse it names is
// filtered on. Any other entry is a bare location of the chosen warehouse.
ItemFilter parseFilters(const FilterTexts& texts);

// True while one of the five lists has no selection (a passing state during a refill).
bool anyListWithoutSelection(const FilterTexts& texts);

struct ItemQuery {
  std::string sql;
  dao::Params params;
};

// One row per gItems row that meets every set filter: warehouse and location on one Inventory
// row (a zero quantity counts), company and model on one MfgVend row, the item's own type. With
// a location chosen, the warehouse the location entry names applies. A row holds
// the `columns` of gItems, listed over its alias g ("g.Item, g.[Desc]"); the rows come in no
// particular order: the list and the tree sort them.
ItemQuery buildItemQuery(const ItemFilter& filter, std::string_view columns);

}  // namespace browser
