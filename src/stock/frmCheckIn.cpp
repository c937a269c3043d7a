/*
 * Sets the shared pick window up for check-ins: its query admits only rows of gItems whose Active
 * is 'YES', so an inactive item is not offered, and the item given to openDetails goes on to
 * OpenCheckInDetails.
 */
#include "stock/frmCheckIn.h"

#include "stock/translaunch.h"

namespace stock {

namespace {

const ui::FormSpec kForm{
    "frmCheckIn", "Check-In Inventory", 8685, 3120,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
const std::vector<ui::ControlSpec> kControls =
    pickWindowControls({-135, 5500, 3090, -180, "Default=1;ToolTipText=Click to check-in the selected item.",
                        "Cancel=1;ToolTipText=Click to close check-in window."});
TALLIMAR_FORM(frmCheckIn)

}  // namespace

frmCheckIn::frmCheckIn()
    : ItemPickWindow(kForm, kControls, {"Select * from gItems where Active = 'YES'", "VM116", true}) {}

void frmCheckIn::openDetails(const std::string& item) {
  OpenCheckInDetails(item);
}

}  // namespace stock
