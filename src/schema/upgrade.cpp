#include "schema/upgrade.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "schema/fielddefs.h"
#include "schema/itemsteps.h"
#include "schema/reordertrigger.h"
#include "schema/sqltexts.h"
#include "schema/tables.h"
#include "schema/techniques.h"

namespace schema {

namespace {

void call(const std::function<void()>& hook) {
  if (hook) hook();
}

dao::Database openSettings() {
  return dao::OpenDatabase(host::ctx().DataPath + "\\gCtrl.mdb", false, false, dao::connectString());
}

bool markerPresent(dao::Database& ctrl, const char* key) {
  dao::Recordset rs = ctrl.OpenRecordset("SELECT * from eKeys where Variable = ?", {key});
  bool present = !rs.EOF_();
  rs.Close();
  return present;
}

// A default report that still holds the text it was first installed with gets the current text;
// one a user changed keeps the user's text.
void mendDefaultReports(dao::Database& items) {
  for (std::size_t i = 0; i < sql::FirstInstalledReports.size(); ++i) {
    const sql::ReportRow& first = sql::FirstInstalledReports[i];
    items.Execute("Update Reports set RepSQL = ? where RepTitle = ? and RepSQL = ?",
                  {sql::MendedReports[i]->RepSQL, first.RepTitle, first.RepSQL});
  }
}

// The log's previous and new values hold item numbers (a rename logs both), as wide as the
// item number itself; files made before were narrower.
void widenLogValues(dao::Database& log) {
  std::optional<dao::TableDef> trans = log.GetTableDef(table::Trans);
  if (!trans) return;
  dao::TableDef current = currentTable(table::Trans);
  for (const char* name : {"xPrev", "xNew"}) {
    const dao::FieldDef* have = trans->field(name);
    const int wanted = current.field(name)->Size;
    if (!have || have->Type != dao::DataType::Text || have->Size == 0 || have->Size >= wanted) continue;
    dao::FieldDef wider = *have;
    wider.Size = wanted;
    log.AlterField(table::Trans, name, wider);
  }
}

// One pass over the fifteen keys; the first failure ends it.
void upgradePass() {
  UpgradeHooks& hooks = upgradeHooks();
  dao::Database ctrl = openSettings();
  for (const UpgradeStep& step : upgradeSteps()) {
    if (markerPresent(ctrl, step.Key)) continue;
    ctrl.Close();
    call(hooks.showBanner);
    call(hooks.doEvents);
    try {
      step.Run();
    } catch (...) {
      // The banner does not stay up behind the failure report.
      call(hooks.hideBanner);
      throw;
    }
    call(hooks.hideBanner);
    call(hooks.doEvents);
    call(hooks.LoadSettings);
    ctrl = openSettings();
  }
  ctrl.Close();
  // Indexes added to the current layout after the last step reach older files here.
  dao::Database items =
      dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false, dao::connectString());
  detail::ensureIndexes(items, currentTable(table::Inventory));
  mendDefaultReports(items);
  items.Close();
  UpgradeAfterSteps();
}

// The item file's tables added after the last step with their columns, and the low-items query's current text
// where its stored text is one this program installed.
void laterItemLayout(dao::Database& items) {
  for (const dao::TableDef& t : laterItemTables()) {
    detail::createTable(items, t);
    for (const dao::FieldDef& field : t.Fields)
      detail::addField(items, t.Name, field);  // columns added since
  }
  const std::optional<dao::QueryDef> low = items.GetQueryDef(query::LowItemsB);
  if (low && std::find(sql::LowItemsB_Installed.begin(), sql::LowItemsB_Installed.end(), low->SQL) !=
                 sql::LowItemsB_Installed.end())
    items.SetQueryDefSQL(query::LowItemsB, sql::LowItemsB_Current);
}

}  // namespace

void detail::itemsAfterSteps(dao::Database& items) {
  detail::ensureIndexes(items, currentTable(table::Inventory));
  mendDefaultReports(items);
  laterItemLayout(items);
}

void UpgradeAfterSteps() {
  detail::runStep([](detail::StepFiles& f) {
    widenLogValues(f.log());
    laterItemLayout(f.items());
    // An item file that an earlier program put in place (a restored backup) may still follow
    // another reorder trigger than the one Defaults shows.
    mirrorReorderTrigger(f.items(), storedReorderTrigger(f.settings()));
  });
}

UpgradeHooks& upgradeHooks() {
  static UpgradeHooks hooks;
  return hooks;
}

void resetUpgradeHooks() {
  upgradeHooks() = UpgradeHooks{};
}

const std::array<UpgradeStep, 15>& upgradeSteps() {
  static const std::array<UpgradeStep, 15> steps{{
      {"V20", UpgradeToV20},
      {"V25", UpgradeToV25},
      {"V26", UpgradeToV26},
      {"V27", UpgradeToV27},
      {"V29", UpgradeToV29},
      {"V30", UpgradeToV30},
      {"V35", UpgradeToV35},
      {"V40", UpgradeToV40},
      {"V42", UpgradeToV42},
      {"V50", UpgradeToV50},
      {"V53", UpgradeToV53},
      {"V60", UpgradeToV60},
      {"V65", UpgradeToV65},
      {"V66", UpgradeToV66},
      {"V70", UpgradeToV70},
  }};
  return steps;
}

void UpgradeDatabases(const std::string& saidElsewhere) {
  host::HostContext& c = host::ctx();
  c.RetryCount = 0;
  // The dispatcher counts its own failed passes: LoadSettings, run between steps, keeps a count
  // of its own and cannot cut the dispatcher's attempts short.
  const int attempts = std::max<int>(1, c.RetryLimit);
  for (int failed = 0;;) {
    try {
      upgradePass();
      return;
    } catch (...) {
      host::recordLastError();
    }
    ++failed;
    c.RetryCount += 1;
    if (failed < attempts) continue;
    host::DataRoutine routine{"VM177", "Retrieval Error", "Could not retrieve data from database."};
    if (!saidElsewhere.empty() && c.LastError.find(saidElsewhere) != std::string::npos)
      routine.report = host::Report::LogOnly;
    host::reportDataError(routine);
    return;
  }
}

}  // namespace schema
