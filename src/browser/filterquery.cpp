#include "browser/filterquery.h"

#include <algorithm>

#include "browser/browserstate.h"
#include "vb/strings.h"

namespace browser {

namespace {

// Where a filter's condition is tested: on the item row, or on one row of a related table.
enum class Source { Item, Inventory, MfgVend };

struct Clause {
  bool ItemFilter::*isSet;
  Source source;
  const char* condition;
  std::string (*value)(const ItemFilter&);
};

// The five filters, in the order their values are bound.
constexpr Clause kClauses[] = {
    {&ItemFilter::hasWarehouse, Source::Inventory, "i.Warehouse = ?",
     [](const ItemFilter& f) { return f.hasLocation && !f.LW.empty() ? f.LW : f.W; }},
    {&ItemFilter::hasLocation, Source::Inventory, "i.StockLoc = ?", [](const ItemFilter& f) { return f.L; }},
    {&ItemFilter::hasType, Source::Item, "g.ItemType = ?", [](const ItemFilter& f) { return f.T; }},
    {&ItemFilter::hasCompany, Source::MfgVend, "v.CompName = ?", [](const ItemFilter& f) { return f.C; }},
    {&ItemFilter::hasModel, Source::MfgVend, "v.Model = ?", [](const ItemFilter& f) { return f.M; }},
};

// A related table's test: the item has one row there that meets all of its conditions.
struct Related {
  Source source;
  const char* opening;
};
constexpr Related kRelated[] = {
    {Source::Inventory, "Exists (Select i.Item from Inventory i where i.Item = g.Item"},
    {Source::MfgVend, "Exists (Select v.MItem from MfgVend v where v.MItem = g.Item"},
};

// A qualified entry is "s." + location + " (w." + warehouse + ")": split at its last " (w." so
// that names holding "(" or ")" read back whole.
void splitLocation(const std::string& entry, const std::string& warehouse, ItemFilter& f) {
  const std::string s = vb::Trim(entry);
  if (s.front() != 's') {
    f.L = vb::UCase(s);
    f.LW = warehouse;
    return;
  }
  const auto mark = s.rfind(" (w.");
  if (mark == std::string::npos || mark < 2) {
    f.L = vb::UCase(vb::Trim(s.substr(std::min<std::size_t>(2, s.size()))));
    return;
  }
  std::string named = s.substr(mark + 4);
  if (!named.empty() && named.back() == ')') named.pop_back();
  f.L = vb::UCase(vb::Trim(s.substr(2, mark - 2)));
  f.LW = vb::UCase(vb::Trim(named));
}

}  // namespace

ItemFilter parseFilters(const FilterTexts& t) {
  ItemFilter f;
  f.hasWarehouse = t.warehouse != AllWarehouses;
  f.W = vb::UCase(vb::Trim(t.warehouse));
  f.hasLocation = vb::UCase(t.location) != AllLocations && !vb::Trim(t.location).empty();
  if (f.hasLocation) splitLocation(t.location, f.W, f);
  // A location picked under all warehouses names its warehouse: that one applies.
  if (f.hasLocation && !f.LW.empty()) f.hasWarehouse = true;
  f.hasType = t.itemType != AllItemTypes;
  f.T = vb::UCase(vb::Trim(t.itemType));
  f.hasCompany = t.company != AllCompanies;
  f.C = vb::UCase(vb::Trim(t.company));
  f.hasModel = t.model != AllModels;
  f.M = vb::Trim(t.model);
  return f;
}

bool anyListWithoutSelection(const FilterTexts& t) {
  return t.warehouse.empty() || t.location.empty() || t.itemType.empty() || t.company.empty() ||
         t.model.empty();
}

ItemQuery buildItemQuery(const ItemFilter& filter, std::string_view columns) {
  ItemQuery q;
  q.sql.append("Select ").append(columns).append(" from gItems g");
  std::string where;
  auto addTerm = [&where](const std::string& term) { where += (where.empty() ? " where " : " and ") + term; };
  for (const Clause& c : kClauses) {
    if (c.source != Source::Item || !(filter.*c.isSet)) continue;
    addTerm(c.condition);
    q.params.emplace_back(c.value(filter));
  }
  for (const Related& r : kRelated) {
    std::string term = r.opening;
    bool any = false;
    for (const Clause& c : kClauses) {
      if (c.source != r.source || !(filter.*c.isSet)) continue;
      term += std::string(" and ") + c.condition;
      q.params.emplace_back(c.value(filter));
      any = true;
    }
    if (any) addTerm(term + ")");
  }
  q.sql += where;
  return q;
}

}  // namespace browser
