#include "browser/onhand.h"

#include "browser/browserstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/receiptdate.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace browser {

namespace {

constexpr const char* kAllLots =
    "Select warehouse, stockloc, sum(cdbl(quantity)) as Qty from Inventory where [Item] = ? "
    "group by warehouse, stockloc";
// A lot counts while DAR days have not passed since it was received.
std::string freshLots() {
  return "SELECT I.WAREHOUSE, I.STOCKLOC, SUM(Cdbl(I.QUANTITY)) AS QTY FROM INVENTORY I, GITEMS G Where "
         "G.Item = "
         "i.Item AND I.ITEM = ? AND " +
         shared::freshLotCondition("i.DateReceived") + " group by i.warehouse, i.stockloc";
}

}  // namespace

double onHandTotal(const std::string& item) {
  double total = 0;
  host::ignoreErrors([&] {
    dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false);
    bool expiring = true;  // also for an item without a gItems row
    host::ignoreErrors([&] {
      dao::Recordset rs = db.OpenRecordset("Select Expires from gItems where Item = ?", {item});
      if (!rs.EOF_()) {
        const vb::Variant v = rs["Expires"].Value();
        expiring = !v.isNull() && vb::UCase(vb::Trim(vb::CStr(v))) == "YES";
      }
    });
    const std::string sql = expiring ? freshLots() : kAllLots;
    dao::Recordset rs = db.OpenRecordset(sql, {item});
    for (; !rs.EOF_(); rs.MoveNext()) total += vb::valOfPrefixed(rs["Qty"].Value());
  });
  return total;
}

void RefreshOnHandQty(ui::Form& w) {
  std::string item;
  host::ignoreErrors([&] { item = vb::Trim(w.text("Text1").Text()); });
  // A movement changes more than the total: the capacity, expired and reserved figures and the
  // locations follow it.
  if (!item.empty() && state().Services.RefreshStockFigures)
    return state().Services.RefreshStockFigures(w, item);
  host::ignoreErrors([&] { w.text("Text16").setText(vb::Format(vb::Variant(onHandTotal(item)), "0.0##")); });
}

void RefreshOnHandQty() {
  RefreshOnHandQty(browserWindow());
}

}  // namespace browser
