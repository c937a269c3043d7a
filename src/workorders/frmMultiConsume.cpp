/*
 * Specialises the shared allocation dialog for stock going out to a work order. The caller
 * supplies the order and its reservations through forWorkOrder; the base class then uses the
 * overrides here to fill the grid, refuse warehouses and limit each row to what its location
 * holds. Unlike the receipt dialog, a confirmed cancel has an effect on stored data, because it
 * deletes the reservations kept in reservations_. That member must therefore belong to the order
 * being asked about before the user can cancel.
 */
#include "workorders/frmMultiConsume.h"

#include <utility>

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"
#include "workorders/availability.h"
#include "workorders/consume.h"

namespace workorders {

namespace {

const ui::FormSpec kForm{
    "frmMultiConsume", "[Complex] Part Consumption Request - User Intervention Required", 10425, 5880,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=2;"
    "BackColor=&H00E0E0E0&"};
// clang-format off
const std::vector<ui::ControlSpec>& controls() {
  static const std::vector<ui::ControlSpec> c = allocationControls(
      {ui::Kind::Label, "Label2", "The following part assigned to this work order exists in multiple stock locations. Please enter the quantity you would like to retrieve from each stock location:",
       120, 1140, 10185, 435, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;WordWrap=1"},
      "FixedRows=1;FixedCols=0;Rows=1;Cols=5;ToolTipText=Displays the locations this part is stored.",
      {{ui::Kind::Label, "lblWO", "", 1200, 5340, 1500, 240, "Visible=0"}});
  return c;
}
// clang-format on
TALLIMAR_FORM(frmMultiConsume)

}  // namespace

// LoadAllocationRows fills the first three columns in this order, and takeAll and refuseEntry read
// column 2 as the available quantity. The widths add up to 9895, the same as in the receipt
// dialog, which has one more column.
frmMultiConsume::frmMultiConsume()
    : AllocationDialog(kForm, controls(),
                       {{"Warehouse", 3135, ui::flexAlignLeftCenter},
                        {"Stock Loc.", 3240, ui::flexAlignLeftCenter},
                        {"Avail. Qty.", 1510, ui::flexAlignRightCenter},
                        {"Consume Qty.", 1510, ui::flexAlignRightCenter},
                        {"All", 500, ui::flexAlignCenterCenter}}) {}

// There is no maximum in the grouping, so each warehouse and location pair gives a single row with
// the sum of its unexpired lots. An error ends the fill quietly and leaves the rows appended so
// far.
void frmMultiConsume::LoadAllocationRows() {
  host::ignoreErrors([&] {
    dao::Database db = shared::openItemDatabase();
    dao::Recordset rs = db.OpenRecordset(
        "SELECT i.warehouse, i.stockloc, SUM(Cdbl(I.QUANTITY)) AS QTY FROM INVENTORY I, GITEMS G Where "
        "G.Item = I.Item AND I.ITEM = ? AND (G.EXPIRES = 'NO' OR (G.EXPIRES = 'YES' AND " +
            unexpiredCondition() + ")) group by i.warehouse, i.stockloc",
        {label("lblPN").Caption()});
    for (; !rs.EOF_(); rs.MoveNext())
      appendRow({vb::Trim(shared::textOf(rs["Warehouse"].Value())),
                 vb::Trim(shared::textOf(rs["StockLoc"].Value())),
                 qty(vb::valOfPrefixed(rs["QTY"].Value()))});
  });
}

// Frozen, or restricted to check-in.
bool frmMultiConsume::unusableWarehouse(double locked, double state) const {
  // State 2, which the receipt dialog refuses, may still be drawn from here.
  return locked == 1 || state == 1;
}

// The row's quantity grows by what is still required, capped by what the location holds; a row
// already at its cap stays as it is, so "All" never takes back what the row holds.
bool frmMultiConsume::takeAll(int row) {
  // With 12 required, 7 allocated (2 of them in this row) and 20 available, remaining is 5 and
  // wanted is 7. The location can cover that, so the row becomes 7 and the total rises by 5 to 12.
  // With only 4 available the row would stop at 4 and the total at 9.
  ui::FlexGrid& g = grid("Flx1");
  const double required = numberIn(label("lblQty").Caption());
  const double allocated = numberIn(label("lblAllocate").Caption());
  const double available = numberIn(g.TextMatrix(row, 2));
  const double chosen = numberIn(g.TextMatrix(row, qtyCol()));
  const double remaining = required - allocated;
  if (!(remaining > 0)) return false;
  const double wanted = chosen + remaining;
  const double taken = available < wanted ? available : wanted;
  if (!(taken > chosen)) return false;
  g.setFigureMatrix(row, qtyCol(), qty(taken));
  addToTotal(taken - chosen);
  return true;
}

bool frmMultiConsume::refuseEntry(int row, double entered) {
  // The cell's text is kept because the message shows it through shownFigure, while the comparison
  // uses its number. Taking exactly what is available is allowed.
  const std::string available = grid("Flx1").TextMatrix(row, 2);
  if (!(numberIn(available) < entered)) return false;
  ui::MsgBox(
      "Quantity entered exceeds the available quantity for the location.\r\n(Maximum allowable quantity is " +
          ui::shownFigure(available) + ".)",
      ui::vbCritical, "Invalid Quantity");
  return true;
}

// The reservations are replaced as a whole, so a dialog used again for another order does not keep
// the earlier order's rows.
void frmMultiConsume::forWorkOrder(const std::string& workOrder, shared::LoadedRows reservations) {
  label("lblWO").setCaption(workOrder);
  reservations_ = std::move(reservations);
}

// This removes the reservations of the whole work order, not just those of the item on screen. A
// false result means that stored rows no longer match the ones read, and that nothing was deleted.
void frmMultiConsume::cancelConfirmed() {
  if (!DeleteWOReservations(reservations_))
    shared::reportChangedMeanwhile("This work order's reservation", "Delete Failed");
}

const char* frmMultiConsume::cancelQuestion() const {
  return "By closing this screen, you will not be consuming the associated parts that have been assigned to "
         "this work order. This may cause your inventory to become inaccurate.\r\n\r\nAre you sure you want "
         "to do this?";
}

}  // namespace workorders
