/*
 * Replaces the whole reservation table with the inventoried parts read from the maintenance
 * add-in's task file. Rows are first collected in memory and sorted into usable and refused ones,
 * then the table is emptied and refilled from the usable ones. The outcome is logged, and windows
 * that may show the old rows are unloaded.
 */
#include "workorders/resync.h"

#include <string>
#include <vector>

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "stock/enginestate.h"
#include "ui/form.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/strings.h"
#include "workorders/workorderstate.h"

namespace workorders {

namespace {

struct PartRow {
  std::string part, quantity, workOrder;
};

// A window that is not loaded is left alone, and an error while unloading is dropped, since the
// rebuild is already complete by then.
void unloadIfLoaded(const char* name) {
  host::ignoreErrors([&] {
    if (ui::Form* f = catalog::lookupWindow(name); f && f->isLoaded()) f->Unload();
  });
}

}  // namespace

void ResyncReservations(std::uint8_t silent) {
  const host::HostContext& c = host::ctx();
  if (silent == 0) {
    if (vb::Trim(c.SorbeckDataPath).empty()) {
      ui::MsgBox("The Sorbeck add-in was not detected.\r\nSynchronization failed.", ui::vbCritical,
                 "Missing Add-In");
      return;
    }
    // The second button, No, is the default, so pressing Enter by reflex does not start the
    // rebuild.
    if (ui::MsgBox("Are you sure you want to resynchronize all part reservations?",
                   ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2,
                   "Reservation Resynchronization") != ui::vbYes)
      return;
  }
  // The parts are read first and the table is rebuilt in one attempt, so a failure keeps the
  // reservations as they were; the confirmation comes only after a complete rebuild.
  std::vector<PartRow> parts, refused;
  const bool rebuilt = host::runDataRoutine({.report = host::Report::None}, [&] {
    // The routine may run this body more than once; without clearing, rows gathered by a failed
    // attempt would be inserted twice.
    parts.clear();
    refused.clear();
    {
      // The enclosing block releases the recordset and the task file before the item database is
      // opened.
      dao::Database tasks = shared::openDataFile(c.SorbeckDataPath, "gTasks.mdb");
      dao::Recordset rs = tasks.OpenRecordset("Select * from WOParts where Inventoried = 1");
      for (; !rs.EOF_(); rs.MoveNext()) {
        PartRow row{shared::textOf(rs["Part"].Value()), shared::textOf(rs["PartQty"].Value()),
                    shared::textOf(rs["WONum"].Value())};
        // The maintenance add-in's quantity is reserved only when it is a plain decimal number,
        // at the three decimals the consumption draws.
        if (const std::optional<double> quantity = stock::storedQuantity(row.quantity)) {
          row.quantity = stock::qtyText(*quantity);
          // An empty quantity text counts as 0 and is therefore kept here; a text such as "abc"
          // has no value and goes to `refused`.
          parts.push_back(row);
        } else {
          refused.push_back(row);
        }
      }
    }
    dao::Database db = shared::openItemDatabase();
    db.Execute("Delete * from InvReserved");
    // Taken once, so every row of one rebuild carries the same date.
    const std::string date = reservationDate();
    for (const PartRow& p : parts)
      db.Execute("Insert into InvReserved (PartNumber, Quantity, WONumber, ReserveDate) values (?, ?, ?, ?)",
                 {p.part, p.quantity, p.workOrder, date});
    db.Close();
  });
  // Logged only after a successful rebuild, so a row is reported once and not again for each
  // attempt.
  if (rebuilt)
    for (const PartRow& p : refused)
      host::WriteHostLog("ERROR: Fx:ResyncReservations : Invalid quantity (" + p.quantity + ") for item " +
                         p.part + " on work order " + p.workOrder + "; not reserved.");
  if (!rebuilt) {
    host::WriteHostLog("ERROR: Fx:ResyncReservations Failure");
    if (silent == 0)
      ui::MsgBox("Could not update database.\r\n(" + host::ctx().LastError + ")", ui::vbCritical,
                 "Update Failed");
    return;
  }
  host::WriteHostLog("Work order reservations synchronized.");
  // That window keeps the rows it loaded in loadedOrders_, which no longer describe the table;
  // this applies to silent runs too.
  unloadIfLoaded("frmReserves");
  if (silent != 0) return;
  ui::MsgBox("Part reservations have been resynchronized.", ui::vbInformation, "Success");
  unloadIfLoaded("frmFullView");
}

}  // namespace workorders
