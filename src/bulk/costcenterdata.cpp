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
  return static_cast<long>(vb::Val("0" + (v.isNull() ? std::string() : vb::CStr(v))));
}

}  // namespace

std::vector<std::string> ReadCostCenterAccounts() {
  dao::Database db = openFile(host::ctx().DravlinDataPath, "gEInfo.mdb");
  dao::Recordset rs = db.OpenRecordset("Select * from CostCenters");
  std::vector<std::string> accounts;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const vb::Variant v = rs["Account"].Value();
    accounts.push_back(vb::UCase(vb::Trim(v.isNull() ? std::string() : vb::CStr(v))));
  }
  return accounts;
}

ChargedCounts CountCharged(const std::string& from, bool withLog) {
  ChargedCounts counts;
  dao::Database items = openFile(host::ctx().DataPath, "gTalm.mdb");
  counts.items = countOf(items, "Select count(Item) as cnt from gItems where CostCenter = ?", from);
  if (withLog) {
    dao::Database log = openFile(host::ctx().DataPath, "gXact.mdb");
    counts.transactions = countOf(log, "Select count(xItem) as cnt from Trans where xCostCenter = ?", from);
  }
  return counts;
}

void ChangeCostCenter(const std::string& from, const std::string& to, bool withLog) {
  openFile(host::ctx().DataPath, "gTalm.mdb")
      .Execute("Update gItems set CostCenter = ? where CostCenter = ?", {to, from});
  if (withLog)
    openFile(host::ctx().DataPath, "gXact.mdb")
        .Execute("Update Trans set xCostCenter = ? where xCostCenter = ?", {to, from});
}

}  // namespace bulk
