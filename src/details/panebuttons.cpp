// The detail pane's buttons that show the selected item read-only: its ordering and consignment
// notes, the item details window and the hazardous-material label.
#include "browser/browserstate.h"
#include "catalog/frmAddNotes.h"
#include "catalog/frmDetails.h"
#include "catalog/lookupstate.h"
#include "details/frmHazMat.h"
#include "details/paneactions.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "shared/lookupequipment.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace details {

namespace {

// True, after the box that asks for one, when the pane shows no item (or the list has no entry
// selected, where `listEntry` asks for one too).
bool noItemShown(ui::Form& w, bool listEntry = false) {
  // Starts as true, so a Text1 that cannot be read counts as no item shown.
  bool none = true;
  host::ignoreErrors([&] { none = vb::Trim(w.text("Text1").Text()).empty(); });
  if (!none && listEntry) host::ignoreErrors([&] { none = vb::Trim(w.list("List2").Text()).empty(); });
  if (none) shared::refuseMissingSelection();
  return none;
}

// Gives an empty string when the selection cannot be read; the queries of the callers then run
// with that empty key.
std::string selectedItem(ui::Form& w) {
  std::string item;
  host::ignoreErrors([&] { item = browser::selectedListItem(w); });
  return item;
}

void copyHeader(ui::Form& w, ui::Form& target) {
  host::ignoreErrors([&] { target.picture("Picture3").setPicture(w.picture("Picture3").Picture()); });
}

}  // namespace

// Fills the notes window before it is shown, then sets its captions and buttons for reading, and
// opens it modally last. Nothing is opened when the read fails or the item's row is gone.
void ShowItemNotes(ui::Form& w, bool consignment) {
  if (noItemShown(w)) return;
  const std::string item = selectedItem(w);
  // A column name cannot be bound as a parameter, so it is joined into the SQL from these two
  // literals; the item itself is bound.
  const char* column = consignment ? "ConsignDetails" : "OrderDetails";
  catalog::frmAddNotes& notes = ui::form<catalog::frmAddNotes>();
  // The routine also returns true when the row is missing, so this flag tells a vanished item from
  // a successful read.
  bool found = true;
  const bool read = host::runDataRoutine(
      {consignment ? "VM111" : "VM110", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        dao::Database db = shared::openItemDatabase();
        dao::Recordset rs =
            db.OpenRecordset(std::string("Select ") + column + " from gItems where Item = ?", {item});
        // Returning normally keeps a missing row from being retried or reported as a database
        // error.
        if (rs.EOF_()) {
          found = false;
          return;
        }
        const std::string note = vb::Trim(shared::textOf(rs[column].Value()));
        notes.text("Text1").setText(note.empty() ? "(None)" : note);
      });
  if (!read) return;
  if (!found) {
    shared::reportItemGone();
    return;
  }
  // From here on the steps only dress the window, each guarded on its own so that one failure does
  // not stop the rest.
  host::ignoreErrors([&] { notes.setCaption(consignment ? "Consignment Details" : "Ordering Details"); });
  host::ignoreErrors(
      [&] { notes.label("Label1").setCaption(consignment ? "Consignment Details:" : "Ordering Details:"); });
  host::ignoreErrors([&] { notes.label("Label2").setCaption("%"); });
  host::ignoreErrors([&] { notes.button("Command3").setVisible(false); });
  host::ignoreErrors([&] { notes.text("Text1").setLocked(true); });
  copyHeader(w, notes);
  // Exactly one of the two pictures is meant to show: Picture1 for consignment, Picture2 for
  // ordering.
  host::ignoreErrors([&] { notes.picture("Picture1").setVisible(consignment); });
  host::ignoreErrors([&] { notes.picture("Picture2").setVisible(!consignment); });
  host::ignoreErrors([&] { notes.button("Command31").setLeft(90); });
  shared::openWindow(notes, ui::vbModal, &w);
}

// Unlike ShowItemNotes, this also needs a selected list entry, and it treats a missing row as a
// failed read that ends in the VM112 report.
void ShowItemDetailsWindow(ui::Form& w) {
  if (noItemShown(w, true)) return;
  const std::string item = selectedItem(w);
  catalog::frmDetails& d = ui::form<catalog::frmDetails>();
  // Without a configured path the equipment database is not opened, and each associated item is
  // listed with an empty description, such as "AB12: ".
  const bool sibling = !vb::Trim(host::ctx().DravlinDataPath).empty();
  const bool read =
      host::runDataRoutine({"VM112", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        // Declared inside the routine, so each attempt gathers the associated items from an empty
        // list.
        std::vector<std::string> ids;
        {
          // This block ends the item database's lifetime before the equipment database is opened;
          // the ids are copied out for that reason.
          dao::Database db = shared::openItemDatabase();
          {
            dao::Recordset rs = db.OpenRecordset("Select * from gItems where Item = ?", {item});
            if (rs.EOF_()) throw std::runtime_error("No current record.");
            const vb::Variant dar = rs["DAR"].Value();
            // A Null DAR is turned into an error by hand, because textOf is given the value only
            // after this test and the whole read must fail instead.
            if (dar.isNull()) throw std::runtime_error("Invalid use of Null");
            d.check("Check2").setValue(
                vb::UCase(vb::Trim(shared::textOf(rs["Expires"].Value()))) == "YES" ? 1 : 0);
            d.text("Text2").setText(shared::textOf(dar));
            const std::string method = vb::UCase(vb::Trim(shared::textOf(rs["StockMeth"].Value())));
            const char* option = method == "NONE"   ? "Option3"
                                 : method == "FIFO" ? "Option4"
                                 : method == "LIFO" ? "Option5"
                                                    : "";
            // A stocking method outside the three known ones selects no option button.
            if (*option != '\0') d.option(option).setValue(true);
          }
          dao::Recordset rs = db.OpenRecordset("Select * from gAssoc where aItem = ?", {item});
          for (; !rs.EOF_(); rs.MoveNext())
            ids.push_back(vb::UCase(vb::Trim(shared::textOf(rs["AssocItem"].Value()))));
        }
        ui::ListBox& list = d.list("List1");
        // Removes the entries of an earlier item or of an attempt that failed part way.
        list.Clear();
        if (sibling) shared::OpenEquipmentDatabase();
        for (const std::string& id : ids)
          list.AddItem(id + ": " + (sibling ? shared::GetEquipmentDescription(id) : ""));
        if (sibling) shared::CloseEquipmentDatabase();
      });
  if (!read) return;
  host::ignoreErrors([&] {
    // The first entry is selected only if there is one, as index 0 does not exist in an empty
    // list.
    if (d.list("List1").ListCount() > 0) d.list("List1").setListIndex(0);
  });
  host::ignoreErrors([&] { d.label("Label17").setCaption(w.text("Text1").Text()); });
  copyHeader(w, d);
  // Opened last, since a modal window holds up this function until it is closed.
  shared::openWindow(d, ui::vbModal, &w);
}

void ShowHazardLabel(ui::Form& w) {
  if (noItemShown(w)) return;
  // The label window does its own reading; this function passes on just the key, after the check
  // that an item is shown.
  ShowItemHazMat(selectedItem(w));
}

}  // namespace details
