/*
 * Specialises the shared allocation dialog for stock coming in. AllocateReceipt prepares the
 * dialog with an item and a quantity and returns the split that choose hands back. The base class
 * asks this class for the location rows, for the warehouses to refuse, and for the limit on each
 * figure, which here is the location's maximum less its present stock. The grid is the working
 * state: chosen quantities are read from and written to its cells, and the running total moves
 * along with them.
 */
#include "workorders/frmMultiAdd.h"

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "stock/enginestate.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"
#include "workorders/availability.h"

namespace workorders {

namespace {

const ui::FormSpec kForm{
    "frmMultiAdd", "[Complex] Part Addition Request - User Intervention Required", 10425, 5880,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=2;"
    "BackColor=&H00E0E0E0&"};
// clang-format off
const std::vector<ui::ControlSpec>& controls() {
  static const std::vector<ui::ControlSpec> c = allocationControls(
      {ui::Kind::Label, "Label11", "The following part assigned to this purchase exists in multiple stock locations. Please enter the quantity you would like to add from each stock location:",
       120, 1140, 10185, 435, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;WordWrap=1"},
      "FixedRows=1;FixedCols=0;Rows=1;Cols=6;ToolTipText=Displays the locations this part is stored.",
      {{ui::Kind::Label, "Label2", "", 120, 1140, 10185, 435, "BackStyle=0;FontName=Arial;FontSize=8.25;"}});
  return c;
}
// clang-format on
TALLIMAR_FORM(frmMultiAdd)

}  // namespace

// The column order is a contract: LoadAllocationRows appends its values in this order, and takeAll
// and refuseEntry read column 2 as the current quantity and column 3 as the maximum. Moving a
// column means changing all three.
frmMultiAdd::frmMultiAdd()
    : AllocationDialog(kForm, controls(),
                       {{"Warehouse", 3135, ui::flexAlignLeftCenter},
                        {"Stock Loc.", 2330, ui::flexAlignLeftCenter},
                        {"Current Qty.", 1310, ui::flexAlignRightCenter},
                        {"Max Qty.", 1310, ui::flexAlignRightCenter},
                        {"Add Qty.", 1310, ui::flexAlignRightCenter},
                        {"All", 500, ui::flexAlignCenterCenter}}) {}

// Stock is summed per warehouse, location and maximum. An item whose EXPIRES is neither YES nor NO
// gives no rows. The item is bound as a parameter, so lblPN must hold it before this runs. An
// error ends the fill quietly and leaves the rows appended so far.
void frmMultiAdd::LoadAllocationRows() {
  host::ignoreErrors([&] {
    dao::Database db = shared::openItemDatabase();
    dao::Recordset rs = db.OpenRecordset(
        "SELECT i.warehouse, i.stockloc, SUM(Cdbl(I.QUANTITY)) AS QTY, i.MaxQty FROM INVENTORY I, GITEMS G "
        "Where G.Item = I.Item AND I.ITEM = ? AND (G.EXPIRES = 'NO' OR (G.EXPIRES = 'YES' AND " +
            unexpiredCondition() + ")) group by i.warehouse, i.stockloc, i.MaxQty",
        {label("lblPN").Caption()});
    for (; !rs.EOF_(); rs.MoveNext())
      appendRow({vb::Trim(shared::textOf(rs["Warehouse"].Value())),
                 vb::Trim(shared::textOf(rs["StockLoc"].Value())), qty(vb::valOfPrefixed(rs["QTY"].Value())),
                 qty(vb::valOfPrefixed(rs["MaxQty"].Value()))});
  });
}

// Frozen, or restricted to check-out.
bool frmMultiAdd::unusableWarehouse(double locked, double state) const {
  // State 1, which the consumption dialog refuses, may still receive here.
  return locked == 1 || state == 2;
}

// The row's quantity grows by what remains to be placed, capped by the room left below the
// location's maximum; a row already at its cap stays as it is.
bool frmMultiAdd::takeAll(int row) {
  // With 10 received, 4 allocated (1 of them in this row), a current stock of 3 and a maximum of
  // 8, remaining is 6, wanted is 7 and room is 5. The row becomes 5 and the total rises by 4 to 8.
  ui::FlexGrid& g = grid("Flx1");
  const double received = numberIn(label("lblQty").Caption());
  const double allocated = numberIn(label("lblAllocate").Caption());
  const double current = numberIn(g.TextMatrix(row, 2));
  const double max = numberIn(g.TextMatrix(row, 3));
  const double chosen = numberIn(g.TextMatrix(row, qtyCol()));
  const double remaining = received - allocated;
  if (!(remaining > 0)) return false;
  const double room = max - current, wanted = chosen + remaining;
  const double added = room < wanted ? room : wanted;
  // Room is negative when the location already holds more than its maximum, so this test also
  // keeps a negative figure out of the row.
  if (!(added > chosen)) return false;
  g.setFigureMatrix(row, qtyCol(), qty(added));
  // The row's earlier figure is already in the total, so only the difference is added.
  addToTotal(added - chosen);
  return true;
}

bool frmMultiAdd::refuseEntry(int row, double entered) {
  ui::FlexGrid& g = grid("Flx1");
  // Reaching the maximum exactly is allowed: with 3 in stock and a maximum of 8, an entry of 5
  // passes and 6 is refused.
  if (entered + numberIn(g.TextMatrix(row, 2)) <= numberIn(g.TextMatrix(row, 3))) return false;
  ui::MsgBox("Quantity entered would exceed the maximum quantity for the location.", ui::vbCritical,
             "Invalid Quantity");
  return true;
}

const char* frmMultiAdd::cancelQuestion() const {
  return "By closing this screen, you will not be adding the associated parts that have been assigned to "
         "this purchase order. This may cause your inventory to become inaccurate.\r\n\r\nAre you sure you "
         "want to do this?";
}

// The dialog gets its item and quantity before choose asks the user, because the rows and the
// limits depend on them.
stock::Allocation AllocateReceipt(const std::string& item, double quantity) {
  frmMultiAdd& dialog = ui::form<frmMultiAdd>();
  dialog.openFor(stock::keyOf(item), stock::qtyText(quantity));
  return dialog.choose();
}

}  // namespace workorders
