/*
 * Ties clicks on the pane's labels, picture and buttons to the windows they open.
 * connectDetailPaneActions registers the handlers; caption labels go through a table to zoomField,
 * while the count labels first test their own figure or target and then open a window or fire
 * another control's click. Most steps run under ignoreErrors, so a control that cannot be read
 * does not break the click.
 */
#include "details/paneactions.h"

#include "admin/frmDataZoom.h"
#include "catalog/lookupstate.h"
#include "details/detailsstate.h"
#include "details/frmBigLogo.h"
#include "details/frmFullView.h"
#include "details/frmResource.h"
#include "host/context.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/strings.h"
#include "workorders/frmReserves.h"

namespace details {

namespace {

// The caption labels and the field each zooms.
constexpr std::pair<const char*, const char*> kFieldZooms[] = {
    {"Label2", "Text1"},  {"Label3", "Text3"},   {"Label8", "Text4"},   {"Label15", "Text2"},
    {"Label7", "Text12"}, {"Label12", "Text9"},  {"Label11", "Text11"}, {"Label10", "Text8"},
    {"Label9", "Text10"}, {"Label21", "Text13"}, {"Label25", "Text16"}, {"Label5", "Text15"},
    {"Label38", "Text6"}, {"Label6", "Label13"}, {"Label13", "Label13"}};

}  // namespace

// The zoom shows a field as the field shows it (a figure as the desktop writes it).
void zoomField(ui::Form& w, const std::string& field) {
  std::string text;
  host::ignoreErrors([&] {
    ui::Control& c = w.control(field);
    // Labels and text boxes are read through different accessors, so the kind decides. If the read
    // fails, the zoom opens with empty text.
    text = c.kind() == ui::Kind::Label ? w.label(field).ShownCaption() : w.text(field).ShownText();
  });
  host::ignoreErrors([&] { admin::ShowDataZoom(text); });
}

// Each cell is followed by the blanks, the last of a row too. An error part way returns the text
// gathered so far.
std::string gridZoomText(ui::Form& w, const std::string& grid, int first, int last) {
  std::string text;
  host::ignoreErrors([&] {
    ui::FlexGrid& g = w.grid(grid);
    for (int r = 1; r < g.Rows(); ++r) {
      for (int c = first; c <= last; ++c) text += g.ShownMatrix(r, c) + "   ";
      text += "\r\n";
    }
  });
  return text;
}

void Image3_Click(ui::Form& w) {
  if (vb::Trim(w.list("List2").Text()).empty()) return;
  // A picture behind a link that is not followed is zoomed as nothing: the box says why instead.
  if (!w.image("Image3").Refusal().empty() && ui::ShowLinkRefusal(detailsState().CurrentImagePath)) return;
  host::ignoreErrors([&] { OpenImageZoom(w.image("Image3").Picture()); });
}

void Label34_Click(ui::Form& w) {
  // ShowStockFigures writes "N/A" when the item's Expires is not YES, so such an item has no
  // expired lots to view.
  if (vb::Trim(w.label("Label34").Caption()) == "N/A") return;
  std::string item, onHand;
  // Read separately, so that a failure of one leaves the other value usable.
  host::ignoreErrors([&] { item = w.text("Text1").Text(); });
  host::ignoreErrors([&] { onHand = w.text("Text16").Text(); });
  host::ignoreErrors([&] { OpenFullView(item, onHand, "*", ""); });
}

void Label35_Click(ui::Form& w) {
  // An empty caption reads as 0 and is ignored like a zero quantity.
  if (vb::valOfPrefixed(w.label("Label35").Caption()) == 0) return;
  host::ignoreErrors([&] { w.fire("vAPO", "Click"); });
}

void Label36_Click(ui::Form&) {
  host::ignoreErrors([] { workorders::OpenReservationsWindow(); });
}

void lblCapacity_Click(ui::Form& w) {
  host::ignoreErrors([&] {
    // The label stands in for the button, so it must do nothing while the button is disabled.
    if (w.button("Command21").Enabled()) w.fire("Command21", "Click");
  });
}

void connectDetailPaneActions(ui::Form& w) {
  for (const auto& [label, field] : kFieldZooms) {
    // Each handler keeps its own copy of the field name because it runs long after this loop. The
    // window is captured by reference and must outlive its handlers.
    const std::string f = field;
    w.on(std::string(label) + "_Click", [&w, f] { zoomField(w, f); });
  }
  w.on("Label14_Click",
       [&w] { host::ignoreErrors([&] { admin::ShowDataZoom(gridZoomText(w, "flxAE", 1, 6)); }); });
  w.on("Label4_Click",
       [&w] { host::ignoreErrors([&] { admin::ShowDataZoom(gridZoomText(w, "Flx1", 0, 5)); }); });
  w.on("Image3_Click", [&w] { Image3_Click(w); });
  w.on("Label20_Click", [] { OpenItemTypeBreakdown(); });
  w.on("Label34_Click", [&w] { Label34_Click(w); });
  w.on("Label35_Click", [&w] { Label35_Click(w); });
  w.on("Label36_Click", [&w] { Label36_Click(w); });
  w.on("lblCapacity_Click", [&w] { lblCapacity_Click(w); });
  // Both note buttons share one function; the flag picks the consignment text over the ordering
  // text.
  w.on("Command1_Click", [&w] { ShowItemNotes(w, false); });
  w.on("Command20_Click", [&w] { ShowItemNotes(w, true); });
  w.on("Command24_Click", [&w] { ShowItemDetailsWindow(w); });
  w.on("Command9_Click", [&w] { ShowHazardLabel(w); });
}

}  // namespace details
