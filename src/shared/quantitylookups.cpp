#include "shared/quantitylookups.h"

#include <map>
#include <optional>

#include "host/context.h"
#include "host/retry.h"
#include "shared/datafiles.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace shared {

namespace {

constexpr const char* OpenRequisitionTotals =
    "SELECT CDBL(0 & SUM(CDBL(D.QTY))) AS [TOTAL], CDBL(0 & SUM(CDBL(D.RQTY))) AS [RECD] FROM DETAILS D "
    "INNER JOIN HEADER H ON H.ID = D.REQHEADERID WHERE D.ITEMPN = ? AND H.STATUS = 'OPEN'";
constexpr const char* OpenRequisitionTotal =
    "SELECT CDBL(0 & SUM(CDBL(D.QTY))) AS [TOTAL] FROM DETAILS D INNER JOIN HEADER H ON H.ID = D.REQHEADERID "
    "WHERE D.ITEMPN = ? AND H.STATUS = 'OPEN'";

bool purchasingAbsent() {
  return !shared::siblingPresent(host::ctx().OmbraneDataPath);
}

std::string quantityText(double value) {
  return vb::Format(value, "0.0##");
}

// A column read as a number; nothing when it cannot be read.
std::optional<double> numberOf(const dao::Recordset& rs, const char* column) {
  std::optional<double> value;
  host::ignoreErrors([&] { value = vb::CDbl(rs[column].Value()); });
  return value;
}

}  // namespace

dao::Database openPurchasingDatabase() {
  return dao::OpenDatabase(host::ctx().OmbraneDataPath + "\\GOBMAIN.MDB", false, false, dao::connectString());
}

// A requisition query that cannot be read gives the empty text, which callers show as a figure
// they could not tell, never as nothing on order.
std::string GetRequestedQuantity(dao::Database& reportDB2, const std::string& item) {
  if (purchasingAbsent()) return "UNK";
  std::string result;
  host::ignoreErrors([&] {
    dao::Recordset rs = reportDB2.OpenRecordset(OpenRequisitionTotal, {vb::UCase(vb::Trim(item))});
    if (rs.EOF_()) {
      result = quantityText(0);
      return;
    }
    const std::optional<double> total = numberOf(rs, "TOTAL");
    result = total ? quantityText(*total) : std::string();
    rs.Close();
  });
  return result;
}

std::string GetOnOrderQuantity(const std::string& item) {
  if (purchasingAbsent()) return "UNK";
  std::string result;
  host::ignoreErrors([&] {
    dao::Database db = openPurchasingDatabase();
    dao::Recordset rs = db.OpenRecordset(OpenRequisitionTotals, {vb::UCase(vb::Trim(item))});
    if (rs.EOF_()) {
      result = quantityText(0);
    } else {
      const std::optional<double> total = numberOf(rs, "TOTAL");
      const std::optional<double> received = numberOf(rs, "RECD");
      result = total && received ? quantityText(*total - *received) : std::string();
    }
    rs.Close();
    db.Close();
  });
  return result;
}

std::set<std::string> itemsOnOpenRequisitions() {
  if (purchasingAbsent()) return {};
  std::map<std::string, double> awaited;
  host::ignoreErrors([&] {
    dao::Database db = openPurchasingDatabase();
    for (dao::Recordset rs = db.OpenRecordset(
             "SELECT D.ITEMPN, D.QTY, D.RQTY FROM DETAILS D INNER JOIN HEADER H ON H.ID = D.REQHEADERID "
             "WHERE H.STATUS = 'OPEN'",
             {}, dao::RecordsetType::Snapshot);
         !rs.EOF_(); rs.MoveNext())
      awaited[vb::UCase(vb::Trim(shared::textOf(rs[0].Value())))] +=
          vb::Val(shared::textOf(rs[1].Value())) - vb::Val(shared::textOf(rs[2].Value()));
  });
  std::set<std::string> items;
  for (const auto& [item, quantity] : awaited)
    if (!item.empty() && quantity > 0) items.insert(item);
  return items;
}

std::string GetReservedQuantity(dao::Database& sharedDB, const std::string& item) {
  // A read that fails raises, so that no report prints a made-up quantity as data.
  dao::Recordset rs = sharedDB.OpenRecordset(
      "Select sum(cdbl(Quantity)) as Qty from InvReserved where PartNumber = ?", {vb::UCase(vb::Trim(item))});
  const std::string qty = rs.EOF_() ? std::string() : shared::textOf(rs["Qty"].Value());
  rs.Close();
  return quantityText(vb::Val("0" + qty));
}

}  // namespace shared
