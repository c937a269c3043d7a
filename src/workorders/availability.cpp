#include "workorders/availability.h"

#include <map>
#include <optional>
#include <vector>

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/receiptdate.h"
#include "stock/batches.h"
#include "stock/enginestate.h"
#include "vb/convert.h"
#include "vb/strings.h"
#include "workorders/reservations.h"

namespace workorders {

namespace {

constexpr const char* CrLf = "\r\n";

// The item's stock, for an expiring item its unexpired lots only.
std::string quantityQuery(bool expiring) {
  std::string sql =
      "SELECT SUM(Cdbl(I.QUANTITY)) AS QTY FROM INVENTORY I, GITEMS G Where G.Item = I.Item AND I.ITEM = ?";
  if (!expiring) return sql;
  return sql + stock::expiryCondition();
}

// The message of the first test the line fails; nullopt when it passes them all. `requested` is
// what the work order asks of the item up to and with this line: consumption draws its lines one
// after another from the same stock, so two lines of one item must be covered together.
std::optional<std::string> checkLine(dao::Database& db, const ReservationLine& line, double requested) {
  const std::string& item = line.item;
  bool expiring = false;
  {
    dao::Recordset rs = db.OpenRecordset("Select [Active], Expires, DAR from gItems where Item = ?", {item});
    if (rs.EOF_()) return "Could not retrieve part status information.";
    if (vb::UCase(vb::Trim(shared::textOf(rs["Active"].Value()))) == "NO")
      return "The part attribute for part number " + item + " has been set to INACTIVE.";
    if (rs["Expires"].Value().isNull() || rs["DAR"].Value().isNull())
      return "Unable to retrieve item expiration details.";
    expiring = vb::UCase(vb::Trim(shared::textOf(rs["Expires"].Value()))) == "YES";
  }
  double available = 0;
  {
    dao::Recordset rs = db.OpenRecordset(quantityQuery(expiring), {item});
    if (!rs.EOF_()) available = stock::asDecimal(vb::valOfPrefixed(rs["QTY"].Value()));
  }
  if (requested > available)
    return "There is not enough available quantity for part number " + item + "." + CrLf +
           (expiring ? "(Available non-expired quantity: " : "(Available quantity: ") +
           stock::qtyText(available) + "; requested quantity: " + stock::qtyText(requested) + ".)";
  // The stock in warehouses that may supply it, by the same expiry rule: an expired lot in an open
  // warehouse is never drawn, so it cannot make up for fresh stock that lies in a frozen one.
  dao::Recordset rs = db.OpenRecordset(
      "select I.warehouse, I.stockloc, sum(cdbl(I.quantity)) as [TotalQty] from inventory I, gWH W, GITEMS G "
      "where I.warehouse = W.warehouse and G.Item = I.Item and I.item = ? and W.locked='0' and W.State <> "
      "'1'" +
          (expiring ? stock::expiryCondition() : std::string()) + " group by I.warehouse, I.stockloc",
      {item});
  if (rs.EOF_())
    return "Due to warehouse restrictions, there are no stock locations that can provide the quantity for "
           "Part #" +
           item + ".";
  double unrestricted = 0;
  for (; !rs.EOF_(); rs.MoveNext()) unrestricted += vb::valOfPrefixed(rs["TotalQty"].Value());
  if (requested > stock::asDecimal(unrestricted))
    return "Due to warehouse restrictions, there is not enough items available for Part #" + item + ".";
  return std::nullopt;
}

}  // namespace

std::string CheckWOAvailability(const std::string& workOrder) {
  try {
    dao::Database db = shared::openItemDatabase();
    std::map<std::string, double> requested;  // by item, the lines so far
    for (const ReservationLine& line : reservationLines(db, workOrder)) {
      // Read as the consumption reads it: a quantity that is no number makes it refuse the work order.
      if (!line.quantity)
        return "The reserved quantity (" + line.quantityText + ") for part number " + line.item +
               " is not a number.";
      double& soFar = requested[vb::UCase(line.item)];
      // Consumption skips a line of nothing; such a line asks nothing of the stock.
      const double quantity = *line.quantity;
      const double asked = stock::asDecimal(soFar + quantity);
      if (const std::optional<std::string> failed = checkLine(db, line, quantity > 0 ? asked : quantity))
        return *failed;
      soFar = asked;
    }
    return "";
  } catch (...) {
    return CheckFailedText(host::handledErrorText());
  }
}

std::string unexpiredCondition() {
  return shared::freshLotCondition("i.DateReceived");
}

std::string CheckFailedText(const std::string& error) {
  return std::string("Check method for material consumption has failed.") + CrLf + "(" + error + ")";
}

}  // namespace workorders
