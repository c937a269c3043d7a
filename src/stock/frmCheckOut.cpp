/*
 * Sets the shared pick window up for check-outs: its query has no condition on Active, so it also
 * reads inactive rows of gItems, and the item given to openDetails goes on to OpenCheckOutDetails.
 */
#include "stock/frmCheckOut.h"

#include "stock/translaunch.h"

namespace stock {

namespace {

const ui::FormSpec kForm{
    "frmCheckOut", "Check-Out Inventory", 8685, 3120,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
const std::vector<ui::ControlSpec> kControls =
    pickWindowControls({-180, 5200, 3405, -240, "Default=1;ToolTipText=Click to check-out the selected item.",
                        "Cancel=1;ToolTipText=Click to close check-out window."});
TALLIMAR_FORM(frmCheckOut)

}  // namespace

frmCheckOut::frmCheckOut() : ItemPickWindow(kForm, kControls, {"Select * from gItems", "VM119", false}) {}

void frmCheckOut::openDetails(const std::string& item) {
  OpenCheckOutDetails(item);
}

}  // namespace stock
