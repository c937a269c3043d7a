// The item browser's shared state: the flags and caches the main window's filter lists, item
// list, item tree and side grids share, the services of other areas the browser calls, and the
// window whose controls it fills (the main window; tests hand it a window of their own).
#pragma once

#include <QPixmap>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/workcontext.h"

namespace ui {
class Form;
class ListBox;
class ComboBox;
}  // namespace ui

namespace browser {

// The ALL entries of the six filter lists (leading blank included).
inline constexpr const char* AllWarehouses = " ALL WAREHOUSES";
inline constexpr const char* AllLocations = " ALL LOCATIONS";
inline constexpr const char* AllItemTypes = " ALL ITEM TYPES";
inline constexpr const char* AllCompanies = " ALL COMPANIES";
inline constexpr const char* AllEquipment = " ALL EQUIPMENT";
inline constexpr const char* AllModels = " ALL MODELS";

// The six filter lists, in the order the alert reset walks them, with their ALL entries.
struct FilterList {
  const char* name;
  const char* all;
};
inline constexpr FilterList FilterLists[] = {
    {"Combo1", AllWarehouses}, {"Combo2", AllLocations}, {"Combo3", AllItemTypes},
    {"Combo4", AllCompanies},  {"Combo5", AllEquipment}, {"Combo6", AllModels},
};

// U+00B7, the separator of the equipment-id list and of the operating-state cache.
inline constexpr const char* MiddleDot = "\xC2\xB7";

// Routines of other areas that the browser calls; each is skipped while it is not wired.
struct BrowserServices {
  std::function<void()> ShowItemDetails;  // fills the detail pane
  // Refills the on-hand, capacity, expired, reserved and location figures of the item shown in
  // the window after a movement.
  std::function<void(ui::Form&, const std::string&)> RefreshStockFigures;
  std::function<void()> ForgetItemPicture;  // the picture the detail pane showed is gone
  std::function<std::string(const std::string&)> GetOnOrderQuantity;  // open requisitions
  std::function<void()> CheckLowQuantities;                           // queues reorder requests
  std::function<void(bool)> CopyItemHierarchy;                        // tree text to the clipboard
  std::function<void()> PrintItemHierarchy;
  std::function<void()> ClearHierarchyText;  // empties HierarchyText after a print or copy
  std::function<void()> ShowBarCodeWindow;   // frmBarCode, modal
  // frmSearchItem, modal; answers SearchItemText as the window left it.
  std::function<std::string()> SearchItem;
  // The equipment status pictures of the summary window: 1 operational, 0 not operational,
  // anything else unknown.
  std::function<QPixmap(int)> StatusPicture;
  std::function<bool()> IsAutoReorderEnabled;  // option A33 as the settings database holds it
  // The saved warehouse, stock-location and item-type filters ("fltWH", "fltSL", "fltIT").
  std::function<std::vector<std::string>()> SavedFilters;
};

struct BrowserState {
  bool MainWindowReady = false;            // false while the main window is being filled
  bool SuspendFilterEvents = false;        // true while "Reset All Filters" changes the lists
  std::string EquipFilter;                 // ·id··id· of the equipment-listing filter, "" when off
  std::string EquipFilterText;             // the model of that filter
  std::vector<std::string> OpStatusCache;  // Op_Status + "··" + OpState per OpStatus row
  bool TreeExpandAll = false;
  double TreeNodeCount = 0;     // item placements of the last tree load
  bool ShowEquipPanel = false;  // the equipment panel is shown (set by the layout)
  BrowserServices Services;
  ui::Form* Window = nullptr;  // the window holding the browser's controls; frmMain when null

  // Re-entrancy: a load or fill that yields to the event loop is never entered a second time.
  bool TreeLoading = false;
  bool TreeReloadPending = false;
  bool SideGridsRunning = false;
  bool SideGridsRearm = false;
};

// The one browser state of the process.
BrowserState& state();
// Back to the fresh-process state (tests).
void resetState();

// The window whose controls the browser reads and fills.
ui::Form& browserWindow();

// The main window shows the desk's work: for its lifetime the desk's context is the active one, so
// that the lists, the detail pane and the counts are filled from the desk's site and under its
// options whatever work asks for the fill (a host request, a window a request left open).
class DeskView {
 public:
  DeskView() : scope_(host::deskContext()) {}

 private:
  host::ContextScope scope_;
};

// The item of a list entry or tree node text: the text before the first ":", trimmed; the whole
// trimmed text when there is no colon.
std::string itemOfEntry(const std::string& entry);

// Lists of items keep each entry's item with the entry (ItemKey), so that an item number holding
// ":" is read back whole; an entry without a kept item is read by itemOfEntry.
std::string itemAt(const ui::ListBox& list, int index);
std::string itemAt(const ui::ComboBox& list, int index);
// The item of the selected entry, "" without one; a combo's text that is no entry of its list
// (typed) is read by itemOfEntry.
std::string selectedItem(const ui::ListBox& list);
std::string selectedItem(const ui::ComboBox& list);
// The item of the main list's (List2's) selected entry, "" when none is selected.
std::string selectedListItem(ui::Form& w);
// Selects the first entry whose item is `item`, trimmed, letter case aside; false when there is none.
bool selectItem(ui::ListBox& list, const std::string& item);
bool selectItem(ui::ComboBox& list, const std::string& item);
// Adds an entry of an item list (its place as the list sorts it), keeping `item` with it.
void addItemEntry(ui::ComboBox& list, const std::string& item, const std::string& entry);

// The text without the blanks at either end (as vb::Trim, without a copy).
std::string_view trimView(std::string_view s);

// The order of the item list and the tree: the letters A to Z alike in either case, then by bytes.
bool lessNoCase(std::string_view a, std::string_view b);

// Runs a service when it is wired.
template <class F, class... A>
void callService(const F& service, A&&... args) {
  if (service) service(std::forward<A>(args)...);
}

}  // namespace browser
