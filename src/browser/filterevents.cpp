/*
 * Turns clicks on the filter lists and their buttons into rebuilds of the item list. Setting a
 * list's text can itself raise its click event, so SuspendFilterEvents, kept in the browser state,
 * mutes the two list handlers while "Reset All Filters" changes several lists, and one rebuild
 * follows at the end. Steps on the controls stand in an ignoreErrors of their own, so that one
 * control failing does not stop the steps after it.
 */
#include "browser/filterevents.h"

#include <cstring>
#include <string>

#include "browser/browserstate.h"
#include "browser/filterlists.h"
#include "browser/itemlist.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/screen.h"

namespace browser {

namespace {

using host::ignoreErrors;

struct ResetButton {
  const char* button;
  const char* list;
  const char* all;
};
constexpr ResetButton kResetButtons[] = {
    {"Command30", "Combo1", AllWarehouses}, {"Command34", "Combo2", AllLocations},
    {"Command33", "Combo3", AllItemTypes},  {"Command32", "Combo4", AllCompanies},
    {"Command40", "Combo6", AllModels},     {"Command38", "Combo5", AllEquipment},
};

bool equipmentListingOn(ui::Form& w) {
  bool on = false;
  ignoreErrors([&] { on = w.picture("Picture9").Visible(); });
  return on;
}

// Selects the text unless the list already shows it.
void selectUnlessShown(ui::Form& w, const char* list, const std::string& text) {
  ignoreErrors([&] {
    ui::ComboBox& combo = w.combo(list);
    // Setting the text counts as a selection and can start a rebuild, so a list that already shows
    // it is left alone.
    if (combo.Text() != text) combo.setText(text);
  });
}

}  // namespace

void Combo1_Click(ui::Form& w) {
  if (state().SuspendFilterEvents) return;
  ignoreErrors([&] { LoadStockLocationFilter(w); });
  ignoreErrors([&] { RefreshItemList(w); });
  // The refill leaves Combo2 without a selection, and a rebuild in that state keeps the old
  // entries; selecting the ALL entry is what brings the new ones.
  ignoreErrors([&] { w.combo("Combo2").setText(AllLocations); });
}

void FilterList_Click(ui::Form& w) {
  if (state().SuspendFilterEvents) return;
  ignoreErrors([&] { RefreshItemList(w); });
}

void clearEquipmentListing(ui::Form& w) {
  BrowserState& s = state();
  // Emptied here, before the caller selects an entry in Combo5: the rebuild that follows would
  // otherwise still test the old id list.
  s.EquipFilter.clear();
  s.EquipFilterText.clear();
  ignoreErrors([&] { w.combo("Combo5").setEnabled(true); });
  ignoreErrors([&] { w.picture("Picture9").setVisible(false); });
  ignoreErrors([&] { w.combo("Combo5").setVisible(true); });
}

void ResetButton_Click(ui::Form& w, const char* button) {
  for (const ResetButton& r : kResetButtons) {
    if (std::strcmp(r.button, button) != 0) continue;
    if (std::strcmp(button, "Command38") == 0 && equipmentListingOn(w)) {
      clearEquipmentListing(w);
      ignoreErrors([&] { w.combo("Combo5").setText(AllEquipment); });
      return;
    }
    ignoreErrors([&] { w.combo(r.list).SetFocus(); });
    selectUnlessShown(w, r.list, r.all);
    return;
  }
}

void menResetAll_Click(ui::Form& w) {
  BrowserState& s = state();
  std::vector<std::string> saved{AllWarehouses, AllLocations, AllItemTypes};
  ignoreErrors([&] {
    if (s.Services.SavedFilters) saved = s.Services.SavedFilters();
  });
  // Makes the three indexes below valid whatever the service returned: two entries gain an empty
  // third, five lose the last two.
  saved.resize(3);
  s.SuspendFilterEvents = true;
  std::string warehouse;
  ignoreErrors([&] { warehouse = w.combo("Combo1").Text(); });
  selectUnlessShown(w, "Combo1", saved[0]);
  // The location list follows the warehouse now shown, so the saved location is looked up
  // among that warehouse's entries.
  ignoreErrors([&] {
    if (w.combo("Combo1").Text() != warehouse) LoadStockLocationFilter(w);
  });
  selectUnlessShown(w, "Combo2", saved[1]);
  selectUnlessShown(w, "Combo3", saved[2]);
  selectUnlessShown(w, "Combo4", AllCompanies);
  if (equipmentListingOn(w)) {
    clearEquipmentListing(w);
    ignoreErrors([&] { w.combo("Combo5").setText(AllEquipment); });
  }
  selectUnlessShown(w, "Combo5", AllEquipment);
  selectUnlessShown(w, "Combo6", AllModels);
  s.SuspendFilterEvents = false;
  ignoreErrors([&] { RefreshItemList(w); });
}

void Command36_Click(ui::Form& w) {
  // The item the user was looking at: after the rebuild it is selected again, so that its figures
  // (on hand, reserved, the detail pane and its side grids) are read afresh from the files.
  std::string shown;
  ignoreErrors([&] { shown = selectedListItem(w); });
  ui::Form* banner = ui::formByName("frmProcessing");
  ignoreErrors([&] {
    if (!banner) return;
    banner->Show(ui::vbModeless, &w);
    banner->setTopMost(true);
  });
  ignoreErrors([&] { RefreshItemList(w); });
  ignoreErrors([&] {
    ui::ListBox& list = w.list("List2");
    // The rebuild normally selects the first entry; if that is already the item wanted, it is not
    // selected a second time.
    if (!shown.empty() && selectedItem(list) != shown) selectItem(list, shown);
  });
  ui::DoEvents();
  ignoreErrors([&] {
    if (banner) banner->Unload();
  });
  // Reorder requests are queued only where automatic reordering is on.
  bool reorder = false;
  // The service may be unset, so it is tested before it is called; if the call fails, reorder
  // stays false.
  ignoreErrors(
      [&] { reorder = state().Services.IsAutoReorderEnabled && state().Services.IsAutoReorderEnabled(); });
  if (reorder) ignoreErrors([] { callService(state().Services.CheckLowQuantities); });
}

}  // namespace browser
