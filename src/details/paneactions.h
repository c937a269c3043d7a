// The detail pane's actions on the main window: the caption labels and the picture open their
// enlarged views, the count labels their windows (item-type breakdown, lot view, purchase orders,
// reservations, stock levels), and the buttons the ordering and consignment notes, the item
// details window and the hazardous-material label of the selected item.
#pragma once

#include <string>

namespace ui {
class Form;
}

namespace details {

// Connects every handler below to the main window `w` (its Click events).
void connectDetailPaneActions(ui::Form& w);

// The field zoom of a caption label: the text of `field` (a text box, or the caption of a label)
// shown in the enlarged-text window.
void zoomField(ui::Form& w, const std::string& field);
// The rows of a grid below its titles, the cells of columns first..last joined by three blanks,
// each row ended by CR LF.
std::string gridZoomText(ui::Form& w, const std::string& grid, int first, int last);

void Image3_Click(ui::Form& w);       // the picture zoom
void Label34_Click(ui::Form& w);      // the lot view of the expired quantity
void Label35_Click(ui::Form& w);      // the purchase orders of the on-order quantity
void Label36_Click(ui::Form& w);      // the reservations
void lblCapacity_Click(ui::Form& w);  // the stock levels

// Command1 (ordering details) and Command20 (consignment details) read-only in frmAddNotes.
void ShowItemNotes(ui::Form& w, bool consignment);
// Command24: frmDetails filled with the item's expiry, stocking method and associated equipment.
void ShowItemDetailsWindow(ui::Form& w);
// Command9: frmHazMat with the item's notes and hazard diamond, read-only.
void ShowHazardLabel(ui::Form& w);

}  // namespace details
