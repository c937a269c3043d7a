#include "shared/quantitylookups.h"

#include "host/context.h"
#include "host/retry.h"
#include "shared/datafiles.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace shared {

namespace {

// What the open requisitions' lines still await, summed: each line its quantity requested less
// what was received on it (nothing received counts 0), never below 0, so that a line received
// beyond its quantity takes nothing from the others.
#define TALLIMAR_LINE_AWAITS "CDBL(D.QTY) - NZ(CDBL(D.RQTY), 0)"
constexpr const char* OpenRequisitionTotals =
    "CDBL(0 & SUM(IIF(" TALLIMAR_LINE_AWAITS " > 0, " TALLIMAR_LINE_AWAITS
    ", 0))) AS [AWAITED] FROM DETAILS D INNER JOIN HEADER H ON H.ID = D.REQHEADERID WHERE H.STATUS = 'OPEN'";
#undef TALLIMAR_LINE_AWAITS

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

// Still on order; "" when it cannot be read.
std::string onOrderText(const dao::Recordset& rs) {
  const std::optional<double> awaited = numberOf(rs, "AWAITED");
  return awaited ? quantityText(*awaited) : std::string();
}

}  // namespace

dao::Database openPurchasingDatabase() {
  return dao::OpenDatabase(host::ctx().OmbraneDataPath + "\\GOBMAIN.MDB", false, false, dao::connectString());
}

// Lines that cannot be read give the empty text, which callers show as a figure they could not
// tell, never as nothing on order.
std::string GetOnOrderQuantity(dao::Database& reportDB2, const std::string& item) {
  if (purchasingAbsent()) return "UNK";
  std::string result;
  host::ignoreErrors([&] {
    dao::Recordset rs = reportDB2.OpenRecordset(
        std::string("SELECT ") + OpenRequisitionTotals + " AND D.ITEMPN = ?", {vb::UCase(vb::Trim(item))});
    result = rs.EOF_() ? quantityText(0) : onOrderText(rs);
    rs.Close();
  });
  return result;
}

std::string GetOnOrderQuantity(const std::string& item) {
  if (purchasingAbsent()) return "UNK";
  std::string result;
  host::ignoreErrors([&] {
    dao::Database db = openPurchasingDatabase();
    result = GetOnOrderQuantity(db, item);
    db.Close();
  });
  return result;
}

std::optional<std::map<std::string, std::string>> onOrderQuantities(dao::Database& reportDB2) {
  std::optional<std::map<std::string, std::string>> out;
  host::ignoreErrors([&] {
    dao::Recordset rs = reportDB2.OpenRecordset(
        std::string("SELECT D.ITEMPN, ") + OpenRequisitionTotals + " GROUP BY D.ITEMPN", {},
        dao::RecordsetType::Snapshot);
    std::map<std::string, std::string> figures;
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string figure = onOrderText(rs);
      if (figure.empty()) return;
      figures.emplace(vb::UCase(shared::textOf(rs["ITEMPN"].Value())), figure);
    }
    out = std::move(figures);
  });
  return out;
}

std::set<std::string> itemsOnOpenRequisitions() {
  if (purchasingAbsent()) return {};
  std::set<std::string> items;
  host::ignoreErrors([&] {
    dao::Database db = openPurchasingDatabase();
    std::map<std::string, std::string> figures;
    if (auto all = onOrderQuantities(db)) {
      figures = std::move(*all);
    } else {
      // A line that cannot be read leaves its own item unknown, not every other.
      dao::Recordset rs = db.OpenRecordset(
          "SELECT DISTINCT D.ITEMPN FROM DETAILS D INNER JOIN HEADER H ON H.ID = D.REQHEADERID WHERE "
          "H.STATUS = 'OPEN'",
          {}, dao::RecordsetType::Snapshot);
      for (; !rs.EOF_(); rs.MoveNext()) {
        const std::string item = vb::UCase(shared::textOf(rs[0].Value()));
        figures.emplace(item, GetOnOrderQuantity(db, item));
      }
    }
    for (const auto& [item, figure] : figures)
      if (!vb::Trim(item).empty() && vb::Val(figure) > 0) items.insert(item);
  });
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
