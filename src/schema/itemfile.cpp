// An item database brought to the current layout on its own, whatever gCtrl.mdb's markers say (a
// restored backup taken before the site's program was upgraded), and into line with the site's
// settings that it mirrors.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "dao/dao.h"
#include "host/retry.h"
#include "schema/itemsteps.h"
#include "schema/reordertrigger.h"
#include "schema/tables.h"
#include "schema/techniques.h"
#include "schema/upgrade.h"
#include "vb/strings.h"

namespace schema {

namespace {

using detail::hasField;
using detail::hasQuery;
using detail::hasTable;

// A step's item-file part, and whether a file holds what it adds (none for a step that only
// changes rows: it counts as done when a later step's tables or columns are there).
struct ItemStep {
  bool (*done)(const dao::Database& items);
  void (*run)(dao::Database& items);
};

// clang-format off
const ItemStep kItemSteps[] = {
  {[](const dao::Database& db) {
     return hasField(db, table::gItems, "HazMatInd") && hasField(db, table::gItems, "LastUpdatedBy") &&
            hasField(db, table::Inventory, "Cost") && hasTable(db, table::Attach) &&
            hasTable(db, table::InvReserved) && hasTable(db, table::Reports);
   }, detail::itemsV20},
  {[](const dao::Database& db) { return hasQuery(db, query::DTYPE5) && hasQuery(db, query::DTYPE6); },
   detail::itemsV25},
  {[](const dao::Database& db) { return hasTable(db, table::MfgVend) && !hasField(db, table::gItems, "OrgMfg"); },
   detail::itemsV26},
  {nullptr, detail::itemsV27},
  {nullptr, detail::itemsV35},
  {[](const dao::Database& db) {
     return hasTable(db, table::Relations) && hasTable(db, table::Alerts) && !hasField(db, table::gItems, "Parent");
   }, detail::itemsV40},
  {[](const dao::Database& db) { return hasField(db, table::gItems, "ROReq"); }, detail::itemsV42},
  {[](const dao::Database& db) { return hasField(db, table::gItems, "SubType") && hasTable(db, table::SubType); },
   detail::itemsV50},
  {[](const dao::Database& db) { return hasTable(db, table::NotifyRules); }, detail::itemsV60},
  {nullptr, detail::itemsV66},
  {nullptr, detail::itemsV70},
};
// clang-format on
constexpr std::size_t kStepCount = std::size(kItemSteps);

// The first step the file needs: the one after the last step whose additions it holds before the
// first whose additions it lacks; kStepCount when it holds every step's.
std::size_t firstStepNeeded(const dao::Database& items) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < kStepCount; ++i) {
    if (!kItemSteps[i].done) continue;
    if (!kItemSteps[i].done(items)) return from;
    from = i + 1;
  }
  return kStepCount;
}

// The first table or column of `tables` that the file lacks ("" when none), and of the saved
// queries when `queries` is set.
std::string firstLacking(const dao::Database& items, const std::vector<dao::TableDef>& tables, bool queries) {
  for (const dao::TableDef& t : tables) {
    std::optional<dao::TableDef> held = items.GetTableDef(t.Name);
    if (!held) return "table " + t.Name;
    for (const dao::FieldDef& f : t.Fields)
      if (!held->field(f.Name)) return "column " + f.Name + " of table " + t.Name;
  }
  if (queries)
    for (const dao::QueryDef& q : currentQueries())
      if (!hasQuery(items, q.Name)) return "saved query " + q.Name;
  return "";
}

// The tables of a new installation with the columns every later layout keeps: what the steps
// start from.
std::vector<dao::TableDef> keptLayout() {
  std::vector<dao::TableDef> kept;
  for (const dao::TableDef& t : firstInstallationTables(DataFile::Items)) {
    dao::TableDef now = currentTable(t.Name);
    dao::TableDef both{t.Name, {}, {}};
    for (const dao::FieldDef& f : t.Fields)
      if (now.field(f.Name)) both.Fields.push_back(f);
    kept.push_back(both);
  }
  return kept;
}

// The columns that some layout of this program has in each table of the item file: the first
// installation's, the current one's, and "temp", which a retyping step leaves for a moment in the
// tables it retypes (a run stopped there is completed by the step).
std::vector<dao::TableDef> knownLayout() {
  std::vector<dao::TableDef> known = firstInstallationTables(DataFile::Items);
  for (const dao::TableDef& t : currentTables(DataFile::Items)) {
    auto it = std::find_if(known.begin(), known.end(),
                           [&](const dao::TableDef& k) { return vb::equalsText(k.Name, t.Name); });
    if (it == known.end()) it = known.insert(known.end(), dao::TableDef{t.Name, {}, {}});
    for (const dao::FieldDef& f : t.Fields)
      if (!it->field(f.Name)) it->Fields.push_back(f);
  }
  dao::FieldDef temp;
  temp.Name = "temp";
  for (const char* retyped : {table::gItems, table::Inventory, table::gWH})
    for (dao::TableDef& t : known)
      if (vb::equalsText(t.Name, retyped)) t.Fields.push_back(temp);
  return known;
}

}  // namespace

std::string UnknownItemLayout(const std::string& path) {
  static std::vector<dao::TableDef> known = knownLayout();  // only read
  dao::Database items = dao::OpenDatabase(path, false, false, dao::connectString());
  for (const std::string& name : items.TableNames()) {
    const auto it = std::find_if(known.begin(), known.end(),
                                 [&](const dao::TableDef& k) { return vb::equalsText(k.Name, name); });
    if (it == known.end()) return "table " + name;
    const std::optional<dao::TableDef> held = items.GetTableDef(name);
    for (const dao::FieldDef& f : held->Fields)
      if (!it->field(f.Name)) return "column " + f.Name + " of table " + name;
  }
  return "";
}

std::string UpgradeItemFile(const std::string& path, dao::Database& settings) {
  dao::Database items = dao::OpenDatabase(path, false, false, dao::connectString());
  static const std::vector<dao::TableDef> kept = keptLayout();
  if (std::string lacking = firstLacking(items, kept, false); !lacking.empty()) return lacking;
  const std::size_t from = firstStepNeeded(items);
  const std::vector<dao::TableDef>& current = currentTables(DataFile::Items);
  std::string lacking;
  dao::BeginTrans();
  try {
    // A file that holds the current layout is written only where it disagrees with the site.
    if (from < kStepCount || !firstLacking(items, current, true).empty()) {
      for (std::size_t i = from; i < kStepCount; ++i) kItemSteps[i].run(items);
      detail::itemsAfterSteps(items);
    }
    mirrorReorderTrigger(items, storedReorderTrigger(settings));
    lacking = firstLacking(items, current, true);
    if (lacking.empty())
      host::commitTransaction();
    else
      dao::Rollback();
  } catch (...) {
    if (dao::InTransaction()) dao::Rollback();
    throw;
  }
  return lacking;
}

}  // namespace schema
