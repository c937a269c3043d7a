/*
 * Carries out the warehouse window's actions: filling the lists, showing details, saving,
 * deleting, and freezing or thawing. Showing details stores a snapshot of the row in the window's
 * shownWarehouse; edits and deletes take their key from it and stop if the row has changed since.
 * Database work runs inside host::runDataRoutine, with the log row written in the same attempt as
 * the change it describes. Results leave an attempt through flags, and messages are shown after it
 * ends. LoadWarehouses then rebuilds the lists from the table.
 */
#include "stock/warehouses.h"

#include <optional>

#include "host/context.h"
#include "host/options.h"
#include "host/retry.h"
#include "shared/loadedrows.h"
#include "stock/frmPoints.h"
#include "stock/frmStock.h"
#include "stock/frmWH.h"
#include "stock/stockstate.h"
#include "stock/warehouserecords.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace stock {

namespace {

constexpr const char* kRetrieval = "Could not retrieve data from database.";
constexpr const char* kUpdate = "Could not update database.";

// The form used for lists and labels: " main " becomes "MAIN".
std::string listedName(const std::string& stored) {
  return vb::UCase(vb::Trim(stored));
}

// What the editor panel holds, as SaveWarehouse stores and logs it.
struct PanelEntry {
  // Values to store; the strings below are wording and unconverted box text for the log.
  WarehouseRow row;
  std::string freezeWord, restrictionWord, costCenterText, buildingText;
};

// Reads the controls into one entry without touching the database. CreatedOn and CreatedBy stay
// empty, since SaveWarehouse sets them for a new warehouse.
PanelEntry readPanel(frmWH& w) {
  PanelEntry e;
  const bool frozen = w.check("Check1").Value() == ui::vbChecked;
  e.row.Locked = frozen ? "1" : "0";
  e.freezeWord = frozen ? "FROZEN" : "THAWED";
  // Option2 is tested first, then Option3; with neither chosen the warehouse has no restriction.
  if (w.option("Option2").Value()) {
    e.row.State = "2";
    e.restrictionWord = "CHECK-OUT ONLY";
  } else if (w.option("Option3").Value()) {
    e.row.State = "1";
    e.restrictionWord = "CHECK-IN ONLY";
  } else {
    e.row.State = "0";
    e.restrictionWord = "NO RESTRICTIONS";
  }
  const std::string mode = stockState().WHEditMode;
  ui::TextBox& name = w.text("Text1");
  // Apostrophes in a new name become backquotes, and the box shows the result: "JOE'S" is stored
  // as "JOE`S". An edit skips this because its name is an existing key that must keep matching.
  if (mode == "ADD" || mode == "COPY") name.setText(vb::Replace(name.Text(), "'", "`"));
  e.row.Warehouse = vb::UCase(vb::Trim(name.Text()));
  e.costCenterText = w.combo("Combo6").Text();
  e.buildingText = w.combo("Combo1").Text();
  e.row.CostCenter = vb::UCase(e.costCenterText);
  e.row.Location = vb::UCase(e.buildingText);
  return e;
}

// The background colour goes along with the picture, so the status box looks the same as the icon
// it copies.
void copyStatusPicture(frmWH& w, const char* from) {
  ui::PictureBox& status = w.picture("Picture10");
  ui::PictureBox& icon = w.picture(from);
  status.setPicture(icon.Picture());
  status.setBackColor(icon.BackColor());
}

// Shared by freezing and thawing. The flag update and its single log row are in one attempt, so
// neither is kept without the other; on failure the list stays as it was.
void setAllLocked(bool freeze) {
  frmWH& w = ui::form<frmWH>();
  ui::ListBox& warehouses = w.list("List1");
  // Remembered now because LoadWarehouses clears the list and its selection with it.
  const int selected = warehouses.ListIndex();
  const bool ok = host::runDataRoutine({freeze ? "VM137" : "VM138", "Update Failed", kUpdate}, [&] {
    setAllWarehousesLocked(freeze ? "1" : "0");
    logWarehouseEvent({.type = freeze ? "FROZE ALL WH" : "THAWED ALL WH",
                       .notes = freeze ? "Froze all warehouses." : "Thawed all warehouses."});
  });
  if (!ok) return;
  if (!host::options().BypassConfirm)
    ui::MsgBox(freeze ? "All warehouses have been frozen." : "All warehouses have been thawed.",
               ui::vbOKOnly | ui::vbInformation, "Success");
  LoadWarehouses();
  host::ignoreErrors([&] { warehouses.SetFocus(); });
  // The reloaded list may be shorter, or nothing may have been selected (-1); an index outside the
  // list is not set.
  if (selected >= 0 && selected < warehouses.ListCount()) warehouses.setListIndex(selected);
}

}  // namespace

// Fills the warehouse lists of up to three windows from one read, so they agree. Callers use it
// both before opening a window and after a change. Selections are lost, and a caller that wants
// one back must restore it afterwards.
void LoadWarehouses() {
  frmWH& wh = ui::form<frmWH>();
  frmStock& locations = ui::form<frmStock>();
  frmPoints& points = ui::form<frmPoints>();
  std::vector<std::string> names;
  // The names are read in full before any list is cleared, so a failed read leaves the lists as
  // they were.
  if (!host::runDataRoutine({"VM134", "Retrieval Failed", kRetrieval}, [&] { names = warehouseNames(); }))
    return;
  ui::ListBox& list = wh.list("List1");
  ui::ComboBox& stockList = locations.combo("Combo1");
  list.Clear();
  stockList.Clear();
  // The level editor's combo is filled just when that window is loaded; the other two windows are
  // filled in any case.
  const bool levels = points.isLoaded();
  if (levels) points.combo("Combo1").Clear();
  for (const std::string& stored : names) {
    const std::string name = listedName(stored);
    list.AddItem(name);
    stockList.AddItem(name);
    if (levels) points.combo("Combo1").AddItem(name);
  }
  wh.label("Label5").setCaption(std::to_string(list.ListCount()));
  // A single warehouse leaves nothing to choose, so it is selected for the user.
  if (stockList.ListCount() == 1) stockList.setListIndex(0);
  ui::ListBox& stockLocations = locations.list("List1");
  if (stockLocations.ListCount() > 0) stockLocations.setListIndex(0);
}

// Stores the panel as a new warehouse, a copy or an edit. It works in two attempts, with the
// question about stock locations between them, so no transaction stays open while the user
// decides. Returns false after a database failure or a duplicate name, with the panel still open.
// If the row changed meanwhile it reports that, writes nothing, closes the panel and returns true.
bool SaveWarehouse() {
  frmWH& w = ui::form<frmWH>();
  const std::string mode = stockState().WHEditMode;
  const bool copying = mode == "COPY", adding = mode == "ADD" || copying;
  // Taken before the lists are rebuilt; for a copy this is the warehouse whose stock locations are
  // offered.
  const std::string source = vb::UCase(vb::Trim(w.list("List1").Text()));
  // Both attempts use the same routine, so a failure in either is reported alike.
  const host::DataRoutine routine{"VM198", "Retrieval Error", kRetrieval};

  // First the duplicate test and, for a copy, whether the source has stock locations to offer;
  // the question is asked outside any open transaction.
  PanelEntry entry;
  bool duplicate = false, sourceHasLocations = false;
  bool ok = host::runDataRoutine(routine, [&] {
    entry = readPanel(w);
    // An edit stores the warehouse whose details the panel was opened on, under the name they were
    // read with, whatever the (locked) name box reads by now.
    if (!adding) entry.row.Warehouse = loadedKey(w.shownWarehouse, 0);
    // An edit is not tested, since its own row would count as the duplicate.
    duplicate = adding && warehouseExists(entry.row.Warehouse);
    // A duplicate skips this, as the save will be refused and there is nothing to ask about.
    sourceHasLocations = copying && !duplicate && !stockLocationsOf(source).empty();
  });
  if (!ok) return false;
  // Used after either attempt; puts the focus back in the name box so another name can be typed.
  auto refuseDuplicate = [&] {
    ui::MsgBox("The name of this warehouse already exists! Please select a different name.",
               ui::vbOKOnly | ui::vbCritical, "Duplicate Field");
    host::ignoreErrors([&] { w.text("Text1").SetFocus(); });
    return false;
  };
  if (duplicate) return refuseDuplicate();
  // The question is asked just when the source has stock locations; otherwise the left side is
  // false and no box appears.
  const bool copyLocations =
      sourceHasLocations &&
      ui::MsgBox(
          "The warehouse you are copying has stock locations created within it. \r\n\r\n"
          "Did you want to create the same stock locations to this new warehouse?",
          ui::vbYesNo | ui::vbInformation, "Duplicate Stock Locations?") == ui::vbYes;

  const WarehouseRow& row = entry.row;
  bool changedMeanwhile = false;
  ok = host::runDataRoutine(routine, [&] {
    // Tested again because another user may have added the name while the question was open.
    duplicate = adding && warehouseExists(row.Warehouse);
    if (duplicate) return;
    // Must precede the first write. A difference from the loaded snapshot ends the attempt with
    // nothing stored.
    changedMeanwhile = !adding && !stillAsLoaded(w.shownWarehouse);
    if (changedMeanwhile) return;
    if (adding) {
      // A copy of the entry, so the creation stamp and user go into the new row without altering
      // what the panel gave.
      WarehouseRow added = row;
      added.CreatedOn = creationStamp();
      added.CreatedBy = vb::UCase(host::ctx().UserName);
      insertWarehouse(added);
    } else {
      // updateWarehouse needs the stored values to pick the columns that differ. A row that cannot
      // be found under the key is treated like one changed meanwhile.
      const std::optional<WarehouseRow> stored = findWarehouse(row.Warehouse);
      changedMeanwhile = !stored;
      if (changedMeanwhile) return;
      updateWarehouse(*stored, row);
    }
    if (copyLocations) {
      // The source's locations are read again here, so the copy follows what is stored now. A
      // location "a1" is created as "A1", with a log row of its own carrying the freeze and
      // restriction wording.
      for (const std::string& stored : stockLocationsOf(source)) {
        const std::string location = vb::UCase(stored);
        insertStockLocation(row.Warehouse, location);
        logWarehouseEvent({.type = "ADDED STOCKLOC",
                           .fromWH = row.Warehouse,
                           .fromST = location,
                           .prev = entry.freezeWord,
                           .newValue = entry.restrictionWord,
                           .notes = "Added stock location."});
      }
    }
    // Written last in the attempt, after the rows it describes. Cost center and building are
    // logged as the boxes showed them, trimmed but not upper-cased.
    logWarehouseEvent({.type = adding ? "ADDED WH" : "EDITED WH",
                       .fromWH = row.Warehouse,
                       .notes = std::string(adding ? "Added warehouse. " : "Edited warehouse. ") +
                                entry.freezeWord + ", " + entry.restrictionWord,
                       .costCenter = vb::Trim(entry.costCenterText),
                       .custNotes = vb::Trim(entry.buildingText)});
  });
  if (!ok) return false;
  if (duplicate) return refuseDuplicate();
  if (changedMeanwhile) shared::reportChangedMeanwhile("This warehouse");

  // Also runs when the row changed meanwhile, so the list shows what is stored now.
  LoadWarehouses();
  w.picture("Picture4").setVisible(false);
  ui::ListBox& list = w.list("List1");
  list.setEnabled(true);
  // The success message is left out when the user has confirmations switched off, or when nothing
  // was written.
  if (!host::options().BypassConfirm && !changedMeanwhile) {
    if (adding)
      ui::MsgBox("Warehouse successfully added.", ui::vbOKOnly | ui::vbInformation, "New Warehouse");
    else
      ui::MsgBox("Warehouse successfully updated.", ui::vbOKOnly | ui::vbInformation, "Warehouse Updated");
  }
  host::ignoreErrors([&] { list.SetFocus(); });
  // Selects the saved warehouse by name, because its position may differ after the reload.
  host::ignoreErrors([&] { list.setText(row.Warehouse); });
  return true;
}

// Reads the selected warehouse and shows its details and status. The snapshot is filled by the
// same call, which ties later edits and deletes to the row shown here. On a failed read or a
// missing row it returns early and the labels keep their earlier text.
void ShowWarehouseDetails() {
  frmWH& w = ui::form<frmWH>();
  const std::string name = vb::UCase(w.list("List1").Text());
  std::optional<WarehouseRow> row;
  // Until the row is read again, no edit, delete or rename acts on the warehouse shown before.
  w.shownWarehouse = {};
  if (!host::runDataRoutine({"VM135", "Retrieval Failed", kRetrieval},
                            [&] { row = findWarehouse(name, &w.shownWarehouse); }))
    return;
  if (!row) return;
  w.label("Label7").setCaption(listedName(row->CostCenter));
  w.label("Label8").setCaption(listedName(row->Location));
  w.label("Label14").setCaption(listedName(row->CreatedBy));
  // A warehouse without a readable creation stamp shows no date rather than failing.
  w.label("Label13").setCaption(row->CreatedOnNull ? "" : longCreationText(row->CreatedOn));

  ui::Label& banner = w.label("Label4");
  ui::Label& restriction = w.label("lblOpt");
  ui::PictureBox& status = w.picture("Picture10");
  // The banner, restriction text and icon are reset first, so a warehouse without flags does not
  // keep the previous one's status.
  banner.setVisible(false);
  restriction.setCaption("");
  copyStatusPicture(w, "Picture7");
  // Sets the banner text and icon together; a later call replaces what an earlier one showed.
  auto show = [&](const char* text, const char* icon) {
    banner.setCaption(text);
    banner.setVisible(true);
    status.setVisible(true);
    copyStatusPicture(w, icon);
  };
  if (row->State == "1") {
    show("Check-In Only", "Picture8");
    restriction.setCaption("Check-In Only");
  } else if (row->State == "2") {
    show("Check-Out Only", "Picture9");
    restriction.setCaption("Check-Out Only");
  }
  // Comes last so that frozen wins over a restriction. With State "1" and Locked "1" the banner
  // reads "Warehouse Frozen", while the restriction label still says "Check-In Only".
  if (row->Locked == "1") show("Warehouse Frozen", "Picture5");
}

// Deletes the shown warehouse with its stock locations, unless the row has changed or inventory
// lies in it. Returns true just when the rows were deleted.
bool DeleteWarehouse() {
  frmWH& w = ui::form<frmWH>();
  // The warehouse whose details are shown, under the name they were read with.
  const std::string name = loadedKey(w.shownWarehouse, 0);
  // Read from the labels before the delete, because the log row needs them and the labels are
  // cleared afterwards.
  const std::string costCenter = vb::Trim(w.label("Label7").Caption());
  const std::string building = vb::Trim(w.label("Label8").Caption());
  bool holdsStock = false, changedMeanwhile = false;
  const bool ok = host::runDataRoutine({"VM136", "Update Failed", kUpdate}, [&] {
    changedMeanwhile = !stillAsLoaded(w.shownWarehouse);
    if (changedMeanwhile) return;
    // Checked in the same attempt as the delete. Deleting first would leave inventory rows naming
    // a warehouse that no longer exists.
    holdsStock = warehouseHoldsStock(name);
    if (holdsStock) return;
    deleteWarehouseRows(name);
    logWarehouseEvent({.type = "DELETED WH",
                       .fromWH = name,
                       .notes = "Deleted warehouse.",
                       .costCenter = costCenter,
                       .custNotes = building});
  });
  if (!ok) return false;
  if (changedMeanwhile) {
    shared::reportChangedMeanwhile("This warehouse", "Delete Failed");
    // Reloads the list and selects the name again, so the user can see the current state before
    // another try.
    LoadWarehouses();
    host::ignoreErrors([&] { w.list("List1").setText(name); });
    return false;
  }
  if (holdsStock) {
    ui::MsgBox("Cannot delete warehouse because active items exist within this warehouse.",
               ui::vbOKOnly | ui::vbCritical, "Active Item");
    return false;
  }
  LoadWarehouses();
  if (!host::options().BypassConfirm)
    ui::MsgBox("Warehouse successfully deleted.", ui::vbOKOnly | ui::vbInformation, "Success");
  // The deleted warehouse's details are blanked, since no other warehouse has been read in its
  // place.
  for (const char* detail : {"Label13", "Label14", "Label7", "Label8"})
    host::ignoreErrors([&] { w.label(detail).setCaption(""); });
  // The status of the deleted warehouse goes with its details.
  host::ignoreErrors([&] { w.label("Label4").setVisible(false); });
  host::ignoreErrors([&] { w.picture("Picture10").setVisible(false); });
  host::ignoreErrors([&] { w.list("List1").SetFocus(); });
  return true;
}

void FreezeAllWarehouses() {
  setAllLocked(true);
}

void ThawAllWarehouses() {
  setAllLocked(false);
}

}  // namespace stock
