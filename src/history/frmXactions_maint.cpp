// The log window's maintenance buttons: delete one transaction, reset the log, export the grid to a
// workbook, and open the on-hand activity chart.
#include <algorithm>

#include "history/frmOHQChart.h"
#include "history/frmXactions.h"
#include "history/historystate.h"
#include "history/logdata.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "shared/loadedrows.h"
#include "stock/gridexport.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace history {

void frmXactions::cmdDel_Click() {
  ui::FlexGrid& g = grid("Flx1");
  const std::string id = g.Row() == 0 ? std::string() : vb::Trim(g.TextMatrix(g.Row(), 0));
  if (id.empty()) return shared::refuseMissingSelection("a transaction");
  if (ui::MsgBox("Are you sure you want to delete transaction ID #" + id + "?",
                 ui::vbYesNo | ui::vbExclamation, "Delete Transaction") != ui::vbYes)
    return;
  // The row as the grid shows it: a transaction removed, archived or changed since is left as it is.
  const auto shown =
      std::find_if(shownRows_.begin(), shownRows_.end(), [&](const LogRow& row) { return row[0] == id; });
  const TransactionDelete outcome = deleteTransaction(shown == shownRows_.end() ? LogRow{} : *shown);
  if (outcome == TransactionDelete::Failed) {
    host::ignoreErrors([&] { g.setVisible(true); });
    return;
  }
  if (outcome == TransactionDelete::ChangedMeanwhile)
    shared::reportChangedMeanwhile("This transaction", "Delete Failed");
  else  // logged once the row is gone, never for a delete that failed or was refused
    host::WriteHostLog("Deleted transaction ID# " + id + " from transaction log.");
  redisplay();
}

void frmXactions::cmdReset_Click() {
  if (ui::MsgBox(
          "WARNING!\r\nAre you sure you want to DELETE all transactions? You will lose all transaction "
          "records for all recorded activities.",
          ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "Reset Transaction Log") != ui::vbYes)
    return;
  if (!resetTransactionLog()) {
    host::ignoreErrors([&] { grid("Flx1").setVisible(true); });
    return;
  }
  redisplay();
  host::WriteHostLog("Reset transaction log.");
  ui::MsgBox("Transaction log has been reset.", ui::vbInformation, "Reset Log");
}

void frmXactions::Command12_Click() {
  stock::ExportGridToExcel(grid("Flx1"), label("label2"), label("Label1"), "VM212", "Object Creation Error",
                           "Transaction Log");
}

void frmXactions::Command10_Click() {
  bool filtered = false;
  host::ignoreErrors([&] { filtered = label("lblFiltApply").Visible(); });
  if (filtered) {
    ui::MsgBox("Your transaction log is filtered. You must remove the filter to use this function.",
               ui::vbInformation, "Active Filter");
    return;
  }
  ui::FlexGrid& g = grid("Flx1");
  if (historyState().LogGridSorted) {
    host::ignoreErrors([&] {
      g.setRow(1);
      g.setCol(0);
      // Back to the log's own order, newest transaction first, so that the chart always shows
      // the latest changes with the oldest of them at the left.
      g.setSort(ui::flexSortNumericDescending);
    });
    historyState().LogGridSorted = false;
  }
  bool data = false;
  host::ignoreErrors([&] {
    for (int r = 1; r < g.Rows() && !data; ++r) data = vb::Val(g.TextMatrix(r, 15)) != 0;
  });
  if (!data) {
    ui::MsgBox("There is no data available to generate a chart.", ui::vbInformation, "No Data");
    return;
  }
  frmOHQChart& chart = ui::form<frmOHQChart>();
  host::ignoreErrors([&] { chart.picture("Picture3").setPicture(picture("Picture3").Picture()); });
  host::ignoreErrors([&] { chart.picture("Picture11").setPicture(picture("Picture11").Picture()); });
  chart.Show(ui::vbModal, this);
}

}  // namespace history
