/*
 * Loads the selected item's gItems row as text and spreads it over the main window's pane. The key
 * comes from the list selection; the read and the filling of the fields run together inside one
 * retried data routine, so an attempt that fails repeats both. The picture, the stock figures and
 * the timer follow once that routine has succeeded. Picture11 is hidden while the fields change
 * and shown again on the failure path as well as at the normal end. The path of the current
 * picture is left in detailsState() for the picture zoom.
 */
#include "details/itemdetails.h"

#include <optional>

#include "browser/browserstate.h"
#include "dao/dao.h"
#include "details/detailsstate.h"
#include "host/context.h"
#include "host/gating.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/colour.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace details {

namespace {

using host::ignoreErrors;

// The item row, each column as text (Null as "").
struct ItemRow {
  // The order of these members must match the initializer in readItem, which fills them by
  // position; all are strings, so a swapped pair would still compile.
  std::string Item, CostCenter, Desc, SubType, ItemType, Cost, Currency, Weight, Volume, UnitofMeasure, Notes,
      Expires, DAR, LastUpdated, ROReq, LastUpdatedBy, Consigned, UseWHCC, Active, StockMeth, ImagePath;
};

// Null becomes "" before the conversion to text, so the callers can trim and compare without a
// Null test.
std::string textOf(dao::Recordset& rs, const char* column) {
  return vb::CStr(vb::Nz(rs[column].Value(), ""));
}

// An empty result means that the query ran and found no such item; a failed read leaves as an
// exception for the caller's data routine.
std::optional<ItemRow> readItem(const std::string& key) {
  dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false);
  dao::Recordset rs = db.OpenRecordset("Select * from gItems where [Item] = ?", {key});
  if (rs.EOF_()) return std::nullopt;
  return ItemRow{textOf(rs, "Item"),          textOf(rs, "CostCenter"),  textOf(rs, "Desc"),
                 textOf(rs, "SubType"),       textOf(rs, "ItemType"),    textOf(rs, "Cost"),
                 textOf(rs, "Currency"),      textOf(rs, "Weight"),      textOf(rs, "Volume"),
                 textOf(rs, "UnitofMeasure"), textOf(rs, "Notes"),       textOf(rs, "Expires"),
                 textOf(rs, "DAR"),           textOf(rs, "LastUpdated"), textOf(rs, "ROReq"),
                 textOf(rs, "LastUpdatedBy"), textOf(rs, "Consigned"),   textOf(rs, "UseWHCC"),
                 textOf(rs, "Active"),        textOf(rs, "StockMeth"),   textOf(rs, "ImagePath")};
}

// Costs are shown unless option A30 hides them from everyone but administrators and super users.
// A level that is not a number throws while A30 is set.
bool costShown() {
  if (!host::optionSet(30)) return true;
  return host::userLevelNumber() == 2 || host::ctx().SuperUser == 1;
}

// The last save: stored month first; shown in the host's date format.
std::string lastSaveText(const std::string& stored) {
  // On a day-first host, CDate takes a stored 03/04/2024 as 3 April; written month first that is
  // 04/03/2024, which the second CDate reads as 4 March, the day that was stored.
  const std::string text = vb::Trim(stored);
  if (text.empty()) return "";
  const host::HostContext& c = host::ctx();
  vb::DateTime d = vb::CDate(vb::Variant(text));
  if (!c.MonthFirst) d = vb::CDate(vb::Variant(vb::Format(vb::Variant(d), "MM/DD/YYYY")));
  return vb::Format(vb::Variant(d), c.DateFormat);
}

// One entry ties a stored Active value to its look on the pane and to its option button in
// frmDetails, so both windows follow the same table.
struct Badge {
  const char* active;
  const char* caption;
  std::int32_t back, fore;
  const char* icon;
  const char* detailsOption;
};
// Active is trimmed but not upper-cased before it is compared, so the first column must match the
// stored spelling exactly. The icon names a picture box of the main window whose picture is copied
// into p0.
const Badge kBadges[] = {
    {"YES", " ACTIVE ", vb::RGB(224, 224, 224), vb::RGB(0, 0, 0), "p1", "Option1"},
    {"NO", " INACTIVE ", vb::RGB(255, 0, 0), vb::RGB(255, 255, 255), "p2", "Option2"},
    {"CON", " CONSUME ", vb::RGB(249, 254, 128), vb::RGB(0, 0, 0), "p3", "Option6"},
};

// The item details window's controls kept in step with the item, when that window exists.
void syncDetailsWindow(const ItemRow& r) {
  // Without an open details window there is nothing to keep in step, and the pane's own fields are
  // already filled by then.
  ui::Form* details = ui::formByName("frmDetails");
  if (details == nullptr) return;
  const std::string active = vb::Trim(r.Active), method = vb::Trim(r.StockMeth);
  for (const Badge& b : kBadges)
    if (active == b.active) ignoreErrors([&] { details->option(b.detailsOption).setValue(true); });
  const std::pair<const char*, const char*> methods[] = {
      {"NONE", "Option3"}, {"FIFO", "Option4"}, {"LIFO", "Option5"}};
  for (const auto& [name, option] : methods)
    if (method == name) ignoreErrors([&] { details->option(option).setValue(true); });
  if (vb::Trim(r.Expires) == "YES") {
    ignoreErrors([&] { details->check("Check2").setValue(ui::vbChecked); });
    ignoreErrors([&] { details->text("Text2").setText(vb::Trim(r.DAR)); });
  } else {
    ignoreErrors([&] { details->text("Text2").setText(" "); });
  }
}

// Runs again in full on a retry, which does no harm because each step sets a control outright and
// adds to nothing.
void fillFields(ui::Form& w, const ItemRow& r) {
  w.text("Text1").setText(vb::UCase(r.Item));
  w.text("Text2").setText(vb::UCase(r.CostCenter));
  w.text("Text3").setText(vb::UCase(r.Desc));
  w.text("Text5").setText(vb::UCase(r.SubType));
  w.text("Text4").setText(vb::UCase(r.ItemType));
  // The right to see costs is tested first, so an empty cost also reads "(Hidden)" for those who
  // may not see it. Otherwise two decimals are kept and a third is optional: 3 gives 3.00 and
  // 1.2346 gives 1.235.
  w.text("Text9").setText(!costShown()     ? "(Hidden)"
                          : r.Cost.empty() ? ""
                                           : vb::Format(vb::Variant(r.Cost), "0.00#"));
  w.text("Text12").setText(vb::UCase(r.Currency));
  w.text("Text10").setText(vb::UCase(r.Weight));
  w.text("Text8").setText(vb::UCase(r.Volume));
  w.text("Text11").setText(vb::UCase(r.UnitofMeasure));
  w.text("Text15").setText(vb::Trim(r.Notes));
  w.label("Label29").setCaption(lastSaveText(r.LastUpdated));
  // An empty or Null ROReq reads as 0 and hides the mark; a value of 1 shows it.
  w.picture("picNoReq").setVisible(vb::valOfPrefixed(vb::Variant(r.ROReq)) == 1);
  w.label("Label42").setCaption(vb::UCase(vb::Trim(r.LastUpdatedBy)));
  const bool consigned = vb::UCase(vb::Trim(r.Consigned)) == "YES";
  w.label("Label16").setVisible(consigned);
  w.picture("pic_consign").setVisible(consigned);
  const bool warehouseCostCenter = vb::UCase(vb::Trim(r.UseWHCC)) == "YES";
  w.label("Label17").setVisible(warehouseCostCenter);
  w.picture("pic_uwh").setVisible(warehouseCostCenter);
  const std::string active = vb::Trim(r.Active);
  for (const Badge& b : kBadges) {
    if (active != b.active) continue;
    ui::Label& badge = w.label("Label13");
    badge.setCaption(b.caption);
    badge.setBackColor(b.back);
    badge.setForeColor(b.fore);
    w.picture("p0").setPicture(w.picture(b.icon).Picture());
  }
  syncDetailsWindow(r);
}

// Called after the data routine, so a picture that cannot be loaded does not make the item's read
// fail.
void showPicture(ui::Form& w, const ItemRow& r) {
  const std::string path = vb::Trim(r.ImagePath);
  if (path.empty()) {
    ignoreErrors([&] { w.image("Image3").setPicture(w.image("Image1").Picture()); });
    detailsState().CurrentImagePath.clear();
    return;
  }
  // Stored before the loading starts, because the zoom needs the path to explain a refused link
  // even when no picture came.
  detailsState().CurrentImagePath = path;
  // Image2's picture goes in first to replace the former item's, so that one is not left standing
  // if the load below fails.
  ignoreErrors([&] { w.image("Image3").setPicture(w.image("Image2").Picture()); });
  ignoreErrors([&] { w.image("Image3").LoadPicture(r.ImagePath); });
}

}  // namespace

void ShowItemDetails(ui::Form& w) {
  const browser::DeskView desk;
  std::string key;
  // If the selection cannot be read, the key stays empty and the steps below run with that.
  ignoreErrors([&] { key = browser::selectedListItem(w); });
  std::optional<ItemRow> row;
  // The routine reports nothing itself, so that Picture11 can be made visible again before the
  // VM152 box appears.
  const bool read = host::runDataRoutine({.retry = host::Retry::Limit, .report = host::Report::None}, [&] {
    w.picture("Picture11").setVisible(false);
    row = readItem(key);
    if (row) fillFields(w, *row);
  });
  if (!read) {
    ignoreErrors([&] { w.picture("Picture11").setVisible(true); });
    host::ReportDataError("VM152", "Retrieval Failed", "Could not retrieve data from database.");
    return;
  }
  // A successful read without a row skips the picture but still refreshes the stock figures; the
  // empty expiry then makes the expired quantity "N/A".
  if (row) showPicture(w, *row);
  ShowStockFigures(w, key, row ? vb::UCase(vb::Trim(row->Expires)) : "");
  // A timer that is already running is left untouched.
  ignoreErrors([&] {
    ui::Timer& timer = w.timer("Timer2");
    if (!timer.Enabled()) timer.setEnabled(true);
  });
  ignoreErrors([&] { w.picture("Picture11").setVisible(true); });
}

void ShowItemDetails() {
  ShowItemDetails(browser::browserWindow());
}

}  // namespace details
