#include "stock/warehousefilters.h"

#include "browser/browserstate.h"
#include "browser/filterlists.h"
#include "host/retry.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace stock {

namespace {

// The window of the two filters when it is loaded.
ui::Form* filterWindow() {
  ui::Form* main = nullptr;
  host::ignoreErrors([&] { main = &browser::browserWindow(); });
  return main != nullptr && main->isLoaded() ? main : nullptr;
}

std::string filterText(const char* name) {
  ui::Form* main = filterWindow();
  std::string text;
  if (main != nullptr) host::ignoreErrors([&] { text = main->combo(name).Text(); });
  return text;
}

// Selects the entry equal to `text` without regard to case; false when there is none.
bool selectEntry(ui::ComboBox& list, const std::string& text) {
  for (int i = 0; i < list.ListCount(); ++i) {
    if (!vb::equalsText(list.List(i), text)) continue;
    list.setListIndex(i);
    return true;
  }
  return false;
}

// Keeps the main window's item list on the entry it showed: rebuilding a filter list rebuilds
// the item list, which starts again at its first entry.
class MainSelectionKept {
 public:
  explicit MainSelectionKept(ui::Form* main) : main_(main) {
    if (main_ != nullptr) host::ignoreErrors([&] { item_ = browser::selectedListItem(*main_); });
  }
  ~MainSelectionKept() {
    if (main_ == nullptr || vb::Trim(item_).empty()) return;
    host::ignoreErrors([&] {
      if (browser::selectedListItem(*main_) != item_) browser::selectItem(main_->list("List2"), item_);
    });
  }
  MainSelectionKept(const MainSelectionKept&) = delete;
  MainSelectionKept& operator=(const MainSelectionKept&) = delete;

 private:
  ui::Form* main_;
  std::string item_;
};

}  // namespace

std::string mainWarehouseFilterText() {
  return filterText("Combo1");
}

std::string mainLocationFilterText() {
  return filterText("Combo2");
}

bool restoreMainWarehouseFilter(const std::string& text) {
  ui::Form* main = filterWindow();
  if (main == nullptr) return true;
  const MainSelectionKept kept(main);
  browser::LoadWarehouseFilter(*main);
  bool found = false;
  host::ignoreErrors([&] { found = selectEntry(main->combo("Combo1"), text); });
  return found;
}

void restoreMainLocationFilter(const std::string& text) {
  ui::Form* main = filterWindow();
  if (main == nullptr) return;
  const MainSelectionKept kept(main);
  browser::LoadStockLocationFilter(*main);
  host::ignoreErrors([&] {
    ui::ComboBox& list = main->combo("Combo2");
    if (!selectEntry(list, text)) list.setText(browser::AllLocations);
  });
}

void resetMainFilters() {
  ui::Form* main = filterWindow();
  if (main == nullptr) return;
  const MainSelectionKept kept(main);
  host::ignoreErrors([&] { main->combo("Combo1").setText(browser::AllWarehouses); });
  host::ignoreErrors([&] { main->combo("Combo2").setText(browser::AllLocations); });
}

}  // namespace stock
