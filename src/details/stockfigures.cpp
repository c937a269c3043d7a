// The stock figures of the main window's detail pane (the second half of ShowItemDetails).
#include <cctype>
#include <optional>
#include <string>

#include "browser/onhand.h"
#include "catalog/lookupvalues.h"
#include "dao/dao.h"
#include "details/itemdetails.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/settings.h"
#include "shared/receiptdate.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "vb/colour.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace details {

namespace {

using host::ignoreErrors;

const std::int32_t kGrey = vb::RGB(224, 224, 224), kBlack = vb::RGB(0, 0, 0);

// A stored number as the pane reads it: the leading number of "0" and the text, so that an empty
// value, Null or a leading minus sign read 0.
double numberOf(const vb::Variant& v) {
  return vb::valOfPrefixed(v);
}

std::string quantityText(double q) {
  return vb::Format(vb::Variant(q), "0.0##");
}

// A figure label: the figure (program's form) as the desktop writes it, its colours, and its tip
// with the figure as shown.
void paint(ui::Label& label, const std::string& figure, std::int32_t back, std::int32_t fore,
           const std::string& tip) {
  label.setFigureCaption(figure);
  label.setBackColor(back);
  label.setForeColor(fore);
  label.setToolTipText(tip.empty() ? tip : tip + label.ShownCaption());
}

// The quantity of the item's lots; with `freshOnly` only the lots younger than DAR days.
double lotQuantity(dao::Database& db, const std::string& item, bool freshOnly) {
  std::string sql =
      "SELECT SUM(Cdbl(I.QUANTITY)) AS QTY FROM INVENTORY I, GITEMS G Where G.Item = I.Item AND I.ITEM = ?";
  if (freshOnly) sql += " AND G.EXPIRES = 'YES' AND " + shared::freshLotCondition("i.DateReceived");
  dao::Recordset rs = db.OpenRecordset(sql, {item});
  return rs.EOF_() || rs["QTY"].Value().isNull() ? 0 : numberOf(rs["QTY"].Value());
}

// A colour setting: decimal digits or "&H" hexadecimal; nullopt when it spells no number.
std::optional<std::int32_t> colourOf(const std::string& setting) {
  const std::string t = vb::Trim(setting);
  if (t.empty() ||
      !(std::isdigit(static_cast<unsigned char>(t[0])) || t.rfind("&H", 0) == 0 || t.rfind("&h", 0) == 0))
    return std::nullopt;
  return static_cast<std::int32_t>(vb::Val(t));
}

void showCapacity(ui::Form& w, double stock, double maximum) {
  ui::Label& capacity = w.label("lblCapacity");
  if (maximum == 0) {
    capacity.setCaption("N/A");
    capacity.setToolTipText("");
    capacity.setBackColor(vb::RGB(255, 255, 255));
    return;
  }
  const double ratio = stock / maximum;
  capacity.setFigureCaption(vb::Format(vb::Variant(ratio * 100), "0.0") + "%");
  capacity.setToolTipText("% of Capacity: " + capacity.ShownCaption());
  const host::SettingsState& s = host::settings();
  const std::string& colour = s.CapLow / 100.0 > ratio    ? s.CapBgLow
                              : s.CapHigh / 100.0 < ratio ? s.CapBgHigh
                                                          : s.CapBgOK;
  if (const auto c = colourOf(colour)) capacity.setBackColor(*c);
}

}  // namespace

void ShowStockFigures(ui::Form& w, const std::string& item, const std::string& expires) {
  dao::Database db;
  if (!ignoreErrors([&] { db = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false); }))
    return;

  // 1. Parent relations.
  ignoreErrors([&] {
    dao::Recordset rs = db.OpenRecordset("Select count(*) as N from Relations where Child = ?", {item});
    const long n = rs.EOF_() ? 0 : static_cast<long>(numberOf(rs["N"].Value()));
    w.text("Text13").setText(n == 0 ? "NO RELATIONS"
                                    : std::to_string(n) + (n == 1 ? " RELATION" : " RELATIONS"));
    w.button("Command29").setEnabled(n != 0);
  });
  // 2. Attachments: the attachment button's picture.
  ignoreErrors([&] {
    const bool some = !db.OpenRecordset("Select * from Attach where PartNumber = ?", {item}).EOF_();
    w.button("Command28").setPicture(w.button(some ? "Command50" : "Command45").Picture());
  });
  // 3. On hand: the stock that can be issued.
  ignoreErrors([&] { w.text("Text16").setText(quantityText(browser::onHandTotal(item))); });
  // 5. Expired quantity.
  ignoreErrors([&] {
    ui::Label& expired = w.label("Label34");
    if (expires != "YES") {
      paint(expired, "N/A", kGrey, vb::RGB(64, 64, 64), "");
      return;
    }
    const double valid = lotQuantity(db, item, true), total = lotQuantity(db, item, false);
    const bool same = vb::CStr(vb::Variant(valid)) == vb::CStr(vb::Variant(total));
    const std::string caption = same ? "0.0" : quantityText(total - valid);
    paint(expired, caption, same ? kGrey : vb::RGB(255, 255, 0), kBlack, "# of Expired items: ");
  });
  // 6. Reserved quantity against the on-hand quantity.
  ignoreErrors([&] {
    dao::Recordset rs =
        db.OpenRecordset("Select sum(cdbl(Quantity)) as Qty from InvReserved where PartNumber = ?",
                         {vb::UCase(vb::Trim(item))});
    ui::Label& reserved = w.label("Label36");
    if (rs.EOF_()) {
      paint(reserved, "0.00", kGrey, kBlack, "# Reserved: ");
      return;
    }
    const double q = numberOf(rs["Qty"].Value());
    const std::string caption = quantityText(q);
    const double shown = vb::valOfPrefixed(vb::Variant(w.text("Text16").Text()));
    if (q == 0)
      paint(reserved, caption, kGrey, kBlack, "# Reserved: ");
    else if (shown < q)
      paint(reserved, caption, vb::RGB(200, 0, 0), vb::RGB(255, 255, 255), "# Reserved: ");
    else
      paint(reserved, caption, vb::RGB(255, 255, 0), kBlack, "# Reserved: ");
  });
  // 7. Stock locations, each name once over all warehouses.
  ignoreErrors([&] {
    dao::Recordset rs = db.OpenRecordset(
        "Select Distinct StockLoc from Inventory where Item = ? order by StockLoc asc", {item});
    std::string lines;
    int n = 0;
    for (; !rs.EOF_(); rs.MoveNext(), ++n)
      lines += vb::Trim(vb::CStr(vb::Nz(rs["StockLoc"].Value(), ""))) + "\r\n";
    w.text("Text6").setText(lines);
    w.label("Label38").setCaption("Locations: (" + std::to_string(n) + ")");
  });
  // 8 and 9. Capacity: how full the locations are, expired stock filling them too.
  db.Close();
  ignoreErrors([&] {
    const catalog::CapacityFigures figures = catalog::capacityFigures(item);
    showCapacity(w, figures.stock, figures.capacity);
  });
}

void RefreshStockFigures(ui::Form& w, const std::string& item) {
  std::string expires;
  ignoreErrors([&] {
    dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false);
    dao::Recordset rs = db.OpenRecordset("Select Expires from gItems where Item = ?", {item});
    if (!rs.EOF_()) expires = vb::UCase(vb::Trim(vb::CStr(vb::Nz(rs["Expires"].Value(), ""))));
  });
  ShowStockFigures(w, item, expires);
}

}  // namespace details
