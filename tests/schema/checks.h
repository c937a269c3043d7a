// Helpers of the schema tests: counting hooks, reading rows as text, and the check that a site's
// files hold the current layout with exactly the rows the upgrade steps give them.
#pragma once

#include <string>
#include <vector>

#include "dao/dao.h"
#include "support/site.h"

namespace schematest {

struct HookCounts {
  int shown = 0;
  int hidden = 0;
  int loads = 0;
  int ccOff = 0;
};
// Installs hooks that count their calls into the returned object (reset to zero).
HookCounts& countHooks();

// Runs UpgradeDatabases and expects it to end without a failure report.
void upgradeWithoutReport();

// The rows of a query, each as its columns' texts (Null as "<null>").
std::vector<std::vector<std::string>> rows(dao::Database& db, const std::string& sql,
                                           const dao::Params& p = {});
// The first column of each row.
std::vector<std::string> column(dao::Database& db, const std::string& sql, const dao::Params& p = {});

// Every table, column (type, size, zero-length rule, default), saved query, setting row, option
// value and report of the current layout, nothing more and nothing twice.
void expectCurrentLayout(const testsupport::TempSite& site);

}  // namespace schematest
