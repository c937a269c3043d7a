// The item views of the detail pane: the stocking levels, the on-hand quantities and the item
// hierarchy of the item the pane shows.
#include <utility>
#include <vector>

#include "browser/browserstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/gating.h"
#include "host/retry.h"
#include "mainwindow/launchers.h"
#include "shared/datafiles.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace mainwindow {

namespace {

using host::ignoreErrors;

// The item the views show: the pane's part number, upper-cased and trimmed; "" when the list has
// no selected entry or the pane shows no item (after the box that asks for one).
std::string viewedItem(ui::Form& w) {
  if (!selectionShown(w, true, true)) return "";
  return vb::UCase(vb::Trim(w.text("Text1").Text()));
}

}  // namespace

void Command21_Click(ui::Form& w) {
  const std::string item = viewedItem(w);
  if (item.empty()) return;
  shared::runRoutine(state().Routines.OpenStockLevelsView, w.text("Text1").Text(), item);
}

void Command22_Click(ui::Form& w) {
  if (viewedItem(w).empty()) return;
  shared::runRoutine(state().Routines.OpenOnHandWindow, w.text("Text1").Text());
}

void Command23_Click(ui::Form& w) {
  const std::string item = viewedItem(w);
  if (item.empty()) return;
  ui::Form* dialog = targetWindow(state().Windows.frmDialog);
  if (dialog == nullptr) return;
  std::vector<std::pair<std::string, std::string>> entries;  // item, entry
  const bool read =
      host::runDataRoutine({"VM114", "Retrieval Error", "Could not retrieve data from database."},
                           [&] { entries = shared::readItemEntries(); });
  if (!read) return;
  ignoreErrors([&] {
    ui::ComboBox& list = dialog->combo("Combo1");
    list.Clear();
    for (const auto& [number, entry] : entries) browser::addItemEntry(list, number, entry);
  });
  autoSize(w, *dialog);
  copyLogo(w, *dialog, "Picture3");
  // The item's entry is found by its item, so that a description the pane shows with blanks the
  // list trims still finds it; an item no longer listed opens the window without a selection.
  ignoreErrors([&] { browser::selectItem(dialog->combo("Combo1"), item); });
  showModal(w, *dialog);
}

}  // namespace mainwindow
