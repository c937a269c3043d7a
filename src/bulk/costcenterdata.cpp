/*
 * Reads the cost center accounts and moves the items, and on request the logged transactions, from
 * one cost center to another. CountCharged comes first: it returns the counts together with the
 * results they rest on. ChangeCostCenter takes that result back and updates only if it still
 * matches the stored data. Both calls need the same withLog, since the transaction part is filled
 * only when it is set.
 */
#include "bulk/costcenterdata.h"

#include "dao/dao.h"
#include "host/context.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace bulk {

namespace {

dao::Database openFile(const std::string& folder, const std::string& file) {
  return dao::OpenDatabase(folder + "\\" + file, false, false, dao::connectString());
}

// The count of a "count(...) as cnt" query: the leading number of "0" and the field; 0 without
// a row.
long countOf(dao::Database& db, const std::string& sql, const std::string& value) {
  dao::Recordset rs = db.OpenRecordset(sql, {value});
  if (rs.EOF_()) return 0;
  const vb::Variant v = rs["cnt"].Value();
  // The leading "0" makes Null read as 0 and leaves a number unchanged: "12" becomes "012", which
  // is 12.
  return static_cast<long>(vb::Val("0" + (v.isNull() ? std::string() : vb::CStr(v))));
}

const char* const kItemCount = "Select count(Item) as cnt from gItems where CostCenter = ?";
const char* const kChargedItems = "Select Item, CostCenter from gItems where CostCenter = ?";
const char* const kTransactionCount = "Select count(xItem) as cnt from Trans where xCostCenter = ?";

}  // namespace

std::vector<std::string> ReadCostCenterAccounts() {
  dao::Database db = openFile(host::ctx().DravlinDataPath, "gEInfo.mdb");
  dao::Recordset rs = db.OpenRecordset("Select * from CostCenters");
  std::vector<std::string> accounts;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const vb::Variant v = rs["Account"].Value();
    // Accounts are trimmed and in upper case. A Null account gives an empty entry, and duplicates
    // are kept.
    accounts.push_back(vb::UCase(vb::Trim(v.isNull() ? std::string() : vb::CStr(v))));
  }
  return accounts;
}

ChargedCounts CountCharged(const std::string& from, bool withLog) {
  ChargedCounts counts;
  dao::Database items = openFile(host::ctx().DataPath, "gTalm.mdb");
  counts.items = countOf(items, kItemCount, from);
  // The rows are kept besides their count, because one item can replace another while the count
  // stays the same.
  counts.itemRows = shared::LoadedRows::read(items, kChargedItems, {from});
  if (withLog) {
    dao::Database log = openFile(host::ctx().DataPath, "gXact.mdb");
    counts.transactions = countOf(log, kTransactionCount, from);
    counts.transactionCount = shared::LoadedRows::read(log, kTransactionCount, {from});
  }
  return counts;
}

bool ChangeCostCenter(const std::string& from, const std::string& to, bool withLog,
                      const ChargedCounts& counted) {
  dao::Database items = openFile(host::ctx().DataPath, "gTalm.mdb");
  dao::Database log;
  if (withLog) log = openFile(host::ctx().DataPath, "gXact.mdb");
  // Both checks come before the first update, so a false result leaves both databases unwritten.
  // The log is consulted only with withLog, as it isn't opened otherwise.
  if (!counted.itemRows.stillStored(items) || (withLog && !counted.transactionCount.stillStored(log)))
    return false;
  items.Execute("Update gItems set CostCenter = ? where CostCenter = ?", {to, from});
  if (withLog) log.Execute("Update Trans set xCostCenter = ? where xCostCenter = ?", {to, from});
  return true;
}

}  // namespace bulk
