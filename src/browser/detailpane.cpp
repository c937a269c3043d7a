/*
 * Brings the detail pane and its side grids to their empty state. ClearItemDetails cuts the grids
 * to one row and leaves headers and column widths alone, while ResetItemGrids rebuilds the layout
 * through layoutGrid. The overloads without a window act on browserWindow().
 */
#include "browser/detailpane.h"

#include <initializer_list>
#include <span>

#include "browser/browserstate.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "vb/colour.h"
#include "vb/convert.h"

namespace browser {

namespace {

constexpr const char* kMfgVendHeaders[] = {"M/V", "Company", "Part No.", "Model", "Cost", "Lead Time"};
constexpr const char* kEquipmentHeaders[] = {"ST",       "Item",    "Description", "Model #",
                                             "Serial #", "Asset #", "Status"};

// Column count follows the header array, so adding a header adds a column. Every step is guarded
// separately, so one failure does not stop the rest. A leadTimeWidth of 0 leaves the widths alone.
void layoutGrid(ui::FlexGrid& grid, std::span<const char* const> headers, int leadTimeWidth) {
  using host::ignoreErrors;
  const int cols = static_cast<int>(headers.size());
  ignoreErrors([&] { grid.Clear(); });
  ignoreErrors([&] { grid.setRows(1); });
  ignoreErrors([&] { grid.setCols(cols); });
  for (int c = 0; c < cols; ++c) ignoreErrors([&] { grid.setTextMatrix(0, c, headers[c]); });
  // Column 5 is "Lead Time" only in the manufacturer/vendor grid; in the equipment grid it is
  // "Asset #", hence the 0 passed there.
  if (leadTimeWidth > 0) ignoreErrors([&] { grid.setColWidth(5, leadTimeWidth); });
  for (int c = 0; c < cols; ++c) ignoreErrors([&] { grid.setColAlignment(c, ui::flexAlignLeftBottom); });
  for (int c = 0; c < cols; ++c)
    ignoreErrors([&] {
      // Bold applies to the current cell, so row and column must be set first.
      grid.setRow(0);
      grid.setCol(c);
      grid.setCellFontBold(true);
    });
}

}  // namespace

void layoutMfgVendGrid(ui::FlexGrid& grid) {
  layoutGrid(grid, kMfgVendHeaders, 0);
}

void layoutEquipmentGrid(ui::Form& w, ui::FlexGrid& grid) {
  layoutGrid(grid, kEquipmentHeaders, 0);
  // The status column takes what the panel leaves beside the other six.
  host::ignoreErrors([&] {
    double used = 0;
    for (int c = 0; c <= 5; ++c) used += grid.ColWidth(c);
    // With Picture7 8400 wide and the first six columns taking 6000, the status column gets 8400 -
    // 6000 - 350 = 2050.
    grid.setColWidth(6, vb::roundHalfEven(w.picture("Picture7").Width() - used - 350));
  });
}

void ClearItemDetails(ui::Form& w) {
  using host::ignoreErrors;
  for (const char* box : {"Text1", "Text13", "Text10", "Text8", "Text9", "Text12", "Text6", "Text15",
                          "Text16", "Text4", "Text5", "Text3", "Text11", "Text2"})
    ignoreErrors([&] { w.text(box).setText(""); });
  for (const char* label : {"Label29", "Label42", "lblCapacity", "Label34", "Label35", "Label36", "Label13"})
    ignoreErrors([&] { w.label(label).setCaption(""); });
  for (const char* badge : {"Label16", "pic_consign", "Label17", "pic_uwh", "picNoReq"})
    ignoreErrors([&] { w.control(badge).setVisible(false); });
  // The location count goes with the rest: left, it counted the item shown before beside an empty pane.
  ignoreErrors([&] { w.label("Label38").setCaption("Locations: (0)"); });
  ignoreErrors([&] { w.label("Label4").setCaption(MfgVendHeading); });
  ignoreErrors([&] { w.label("Label14").setCaption(EquipmentHeading); });
  for (const char* label : {"Label13", "lblCapacity", "Label34", "Label35", "Label36"})
    ignoreErrors([&] { w.label(label).setBackColor(vb::RGB(224, 224, 224)); });
  // Image1 serves as the stock picture for an empty pane; its picture is copied into the visible
  // Image3.
  ignoreErrors([&] { w.image("Image3").setPicture(w.image("Image1").Picture()); });
  callService(state().Services.ForgetItemPicture);
  // One row is kept because it is the header.
  ignoreErrors([&] { w.grid("Flx1").setRows(1); });
  ignoreErrors([&] { w.grid("flxAE").setRows(1); });
  ignoreErrors([&] { w.button("Command27").SetFocus(); });
}

void ClearItemDetails() {
  ClearItemDetails(browserWindow());
}

void ResetItemGrids(ui::Form& w) {
  host::ignoreErrors([&] { layoutEquipmentGrid(w, w.grid("flxAE")); });
  host::ignoreErrors([&] { layoutGrid(w.grid("Flx1"), kMfgVendHeaders, 1320); });
}

void ResetItemGrids() {
  ResetItemGrids(browserWindow());
}

}  // namespace browser
