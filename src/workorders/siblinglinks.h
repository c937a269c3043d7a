// The main window's links into the sibling add-ins' screens: a manufacturer or vendor of the
// selected item in the contact add-in (its manufacturer/vendor grid Flx1), an associated
// equipment in the equipment add-in (its grid flxAE), and the item's work orders and purchase
// orders (frmLinks). Each creates the sibling's class afresh, tells it the host-forced data
// folder, calls one view member and tells the user when the sibling has nothing to show.
#pragma once

namespace ui {
class Form;
}

namespace workorders {

// The item's work orders (maintenance add-in) or purchase orders (purchasing add-in), for the item
// in the main window's Text1. A sibling that cannot be reached is reported (VM193, VM194).
void ViewItemWorkOrders();
void ViewItemPurchaseOrders();

// The company of the current row of `main`'s Flx1 (double-click, or the "View Company Details"
// entry when `fromMenu`), and the equipment of the current row of its flxAE (double-click or
// "View Equipment Details"). A row without a company or equipment (a grid of headings only) is
// refused with "Missing Selection".
void ViewCompanyDetails(ui::Form& main, bool fromMenu);
void ViewEquipmentDetails(ui::Form& main);

}  // namespace workorders
