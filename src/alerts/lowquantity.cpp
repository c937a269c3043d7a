#include "alerts/lowquantity.h"

#include <map>
#include <set>

#include "alerts/hostalerts.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "host/siblingsdetect.h"
#include "host/workcontext.h"
#include "shared/onhandsum.h"
#include "shared/quantitylookups.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/openers.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace alerts {

namespace {

using shared::textOf;

std::string keyText(const vb::Variant& value) {
  return vb::UCase(vb::Trim(textOf(value)));
}

dao::Database openItems() {
  return dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false, dao::connectString());
}

// The check-out details window while it is open and visible.
ui::Form* visibleCheckOutWindow() {
  ui::Form* window = catalog::lookupWindow("frmInvOut");
  return window && window->isLoaded() && window->Visible() ? window : nullptr;
}

// Shows or hides the check-out window's busy sign ("Processing low order requests...").
void showBusySign(ui::Form& window, bool on) {
  host::ignoreErrors([&] { window.picture("Picture4").setVisible(on); });
  host::ignoreErrors([&] { window.label("Label10").setVisible(on); });
  host::ignoreErrors([&] { window.Refresh(); });
}

// Whether any location of the item holds no more stock that can be issued than its reorder point:
// grouped and counted as the low-item queries group and count the lots, so an item for which this
// is false is in none of them. The queries group every lot of the site; this looks at the item's
// own lots first. True when it cannot tell.
bool mayBeLow(dao::Database& db, const std::string& item) {
  try {
    dao::Recordset rs = db.OpenRecordset(
        std::string("Select Count(*) as n from (Select Sum(") + shared::issuableLotQuantity() +
            ") as Q, CDbl(i.ReOrderPT) as RP from Inventory i, gItems g where i.Item = g.Item and i.Item = ? "
            "group by i.Warehouse, i.StockLoc, i.ReOrderPT, i.ReOrderQty) where Q <= RP",
        {item});
    return rs.EOF_() || vb::Val(rs["n"].Value()) > 0;
  } catch (...) {
    return true;
  }
}

}  // namespace

void RaiseLowQuantityAlert(const std::string& item) {
  bool low = false;
  const bool read = host::ignoreErrors([&] {
    dao::Database db = openItems();
    const std::string wanted = vb::UCase(vb::Trim(item));
    if (!mayBeLow(db, wanted)) return;
    dao::Recordset rs = shared::openLowItems(db);
    for (; !rs.EOF_() && !low; rs.MoveNext())
      low = keyText(rs["Item"].Value()) == wanted && keyText(rs["Active"].Value()) == "YES";
    rs.Close();
    db.Close();
  });
  // The mail names the item itself: a number holding ":" is not cut at it.
  if (read && low)
    RaiseSystemAlert(AlertReorder, item + ": " + catalog::GetItemDescription(item),
                     vb::UCase(vb::Trim(item)));
}

std::vector<std::string> reorderRequestLines(std::vector<ReorderRequest> requests) {
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (vb::Trim(requests[i].Item).empty()) continue;
    double total = 0;
    bool merged = false;
    for (std::size_t j = i + 1; j < requests.size(); ++j) {
      if (requests[j].Item != requests[i].Item) continue;
      if (!merged) total = vb::Val(requests[i].Quantity);
      total += vb::Val(requests[j].Quantity);
      merged = true;
      requests[j].Item.clear();
    }
    if (merged) requests[i].Quantity = vb::numberText(total);
  }
  std::vector<std::string> lines;
  for (const ReorderRequest& r : requests)
    if (!vb::Trim(r.Item).empty() && r.Active == "YES")
      lines.push_back(r.Item + RequestSeparator + r.Warehouse + RequestSeparator + r.StockLoc +
                      RequestSeparator + r.Quantity);
  return lines;
}

std::set<std::string>& requestsWaiting() {
  static std::map<std::string, std::set<std::string>> sites;
  return sites[host::siteKey()];
}

void CheckLowQuantities() {
  ui::Form* checkOut = visibleCheckOutWindow();
  if (checkOut) showBusySign(*checkOut, true);

  std::vector<ReorderRequest> requests;
  std::set<std::string> low;  // every item listed, usable or not
  bool readAll = false;
  host::ignoreErrors([] { host::DetectSiblingAddIns(); });
  try {
    dao::Database db = openItems();
    dao::Recordset rs = shared::openLowItems(db);
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string item = keyText(rs["Item"].Value());
      low.insert(item);
      if (catalog::GetItemUsageState(db, item) != 0) continue;
      requests.push_back({item, keyText(rs["Warehouse"].Value()), keyText(rs["StockLoc"].Value()),
                          keyText(rs["RQ"].Value()), keyText(rs["Active"].Value())});
    }
    readAll = true;
  } catch (...) {
    host::WriteHostLog("ERROR: Fx:CheckLowQuantities Failure");
  }
  std::set<std::string>& waiting = requestsWaiting();
  // An item no longer low got its stock: a later shortage asks anew.
  if (readAll) std::erase_if(waiting, [&](const std::string& item) { return !low.contains(item); });

  const host::HostContext& c = host::ctx();
  if (!vb::Trim(c.OmbraneDataPath).empty()) {
    // One request per shortage: none for an item whose request was sent and still waits, or that
    // open requisitions of the purchasing add-in already await.
    const std::set<std::string> awaited = shared::itemsOnOpenRequisitions();
    std::erase_if(requests, [&](const ReorderRequest& r) {
      return waiting.contains(r.Item) || awaited.contains(r.Item);
    });
    std::optional<host::SiteSibling> purchasing;
    host::ignoreErrors([&] {
      purchasing = host::SiteSibling::create("ombrane.clsMain");
      if (purchasing) purchasing->tell();
    });
    ui::openWindow("frmOrderReq", {reorderRequestLines(std::move(requests))});
    purchasing.reset();
    ui::DoEvents();
  }

  if (checkOut) showBusySign(*checkOut, false);
}

}  // namespace alerts
