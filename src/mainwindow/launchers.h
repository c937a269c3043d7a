// The main window's launchers: the buttons, keys and pop-up entries that prepare a window of
// another area for the selected item and show it (stock and administration, item views, tools).
// The windows and routines they reach belong to other areas and are plugged in here. Each opens
// its window, brings the one already open to the front, or says why it cannot: a missing
// selection, a window or routine this program does not have, an error on the way.
#pragma once

#include <functional>
#include <string>

namespace ui {
class Form;
}

namespace mainwindow {

using Window = std::function<ui::Form&()>;

// The windows of other areas the launchers open; each entry gives the window (loading it on
// first use). Unset: the window does not exist yet.
struct LauncherWindows {
  Window frmReports, frmAdmin, frmInvIn, frmCheckIn, frmInvOut, frmCheckOut;
  Window frmDialog;
  Window frmAdjust, frmAttach, frmRelationsHier, frmXactions, frmMainClip, frmXLImport, frmEquipListing,
      frmAltPart, frmLinks, frmBulkPrint, frmSearch, frmPicSearch;
};

// The routines of other areas the launchers call; each is skipped while it is unset.
struct LauncherRoutines {
  std::function<std::string(const std::string&)> GetStockingMethod;
  std::function<std::string(const std::string&)> GetReceiptCostCenter;
  std::function<int(const std::string&, int)> CheckItemUsageState;  // 1 refused
  std::function<int(const std::string&, int)> LoadItemWarehouses;   // 1 refused
  // The warehouses and stock-locations windows, prepared (rights, lists, logo) and shown modally.
  std::function<void()> OpenWarehousesWindow;
  std::function<void()> OpenStockLocationsWindow;
  // The stock-levels window: its heading, the item whose levels it lists; filled and shown.
  std::function<void(const std::string&, const std::string&)> OpenStockLevelsView;
  // The on-hand window for the item shown by the pane (its part number as the pane shows it):
  // filled, its transfer button by the user's rights, shown.
  std::function<void(const std::string&)> OpenOnHandWindow;
  std::function<void()> LoadAttachmentTree;
  // The substitute window in viewing mode for the main window's item, prepared and shown.
  std::function<void()> OpenSubstitutesViewer;
  // The transfer window filled for the main window's item and shown.
  std::function<void()> OpenTransferWindow;
  // frmXactions.DispLogs(query, heading, sort code).
  std::function<void(const std::string&, const std::string&, int)> DispLogs;
  std::function<void(std::string&)> BuildItemSheet;
  std::function<void(const std::string&)> SetRelationsPartNumber;  // frmRelationsHier.SetPN
  std::function<void()> ViewAssociatedWorkOrders;                  // frmLinks.Command3_Click
  std::function<void()> ViewAssociatedPurchaseOrders;              // frmLinks.Command4_Click
  // The item commands: each prepares the item editor or its dialog for the main window's item.
  std::function<void()> AddItem, EditItem, CopyItem, DeleteItem, RenameItem;
  // The items at or below their reorder point in the report output window.
  std::function<void()> ShowLowQuantityView;
  // The host's services for the main window's item: a reminder, the calendar, the item e-mail.
  std::function<void(ui::Form&)> CreateItemReminder;
  std::function<void()> ShowHostCalendar;
  std::function<void(ui::Form&)> OpenItemEMail;
  // The sibling's screen of the company in Flx1's current row (from the menu entry when the flag
  // is set) and of the equipment in flxAE's current row.
  std::function<void(ui::Form&, bool)> ViewCompanyDetails;
  std::function<void(ui::Form&)> ViewEquipmentDetails;
};

struct MainWindowState {
  LauncherWindows Windows;
  LauncherRoutines Routines;
};
MainWindowState& state();
void resetState();

// Connects every launcher's handler to the main window.
void connectLaunchers(ui::Form& w);

// Stock and administration.
void Command10_Click(ui::Form& w);  // reports
void Command15_Click(ui::Form& w);  // warehouses
void Command16_Click(ui::Form& w);  // administrator's menu
void Command17_Click(ui::Form& w);  // check in
void Command18_Click(ui::Form& w);  // check out
void Command19_Click(ui::Form& w);  // stock locations

// Item views.
void Command21_Click(ui::Form& w);  // stocking levels
void Command22_Click(ui::Form& w);  // on-hand quantities
void Command23_Click(ui::Form& w);  // item hierarchy

// Item commands and the host's services.
void Command11_Click(ui::Form& w);  // add an item
void Command12_Click(ui::Form& w);  // edit the selected item
void Command13_Click(ui::Form& w);  // delete the selected item
void Command14_Click(ui::Form& w);  // copy the selected item
void Command25_Click(ui::Form& w);  // rename the selected item
void Command27_Click(ui::Form& w);  // a reminder in the host
void Command37_Click(ui::Form& w);  // e-mail the selected item
void Command41_Click(ui::Form& w);  // items at or below their reorder point
void Command46_Click(ui::Form& w);  // the host's calendar
// The side grids' links into the siblings: double-click or pop-up entry.
void Flx1_DblClick(ui::Form& w);
void vCD_Click(ui::Form& w);
void flxAE_DblClick(ui::Form& w);
void vED_Click(ui::Form& w);

// Tools and views.
void Command26_Click(ui::Form& w);  // adjustments
void Command28_Click(ui::Form& w);  // attachments
void Command29_Click(ui::Form& w);  // parent relations (also F2 in Text13)
void Command3_Click(ui::Form& w);   // the item's transaction log
void Command31_Click(ui::Form& w);  // copy to the clipboard
void Command35_Click(ui::Form& w);  // import manual transactions
void Command39_Click(ui::Form& w);  // equipment listing
void Command4_Click(ui::Form& w);   // substitutes
void Command43_Click(ui::Form& w);  // help
void Command5_Click(ui::Form& w);   // links
void Command52_Click(ui::Form& w);  // bulk print
void Command6_Click(ui::Form& w);   // location transfer
void Command7_Click(ui::Form& w);   // detailed search
void Command8_Click(ui::Form& w);   // print the item sheet
void menImageBrowser_Click(ui::Form& w);
void vAWO_Click(ui::Form& w);
void vAPO_Click(ui::Form& w);

// Shared steps: the selected item of the list entry ("" when none), the pane item test, the logo
// copied into a window's logo box, and the size viewers take under option A55.
std::string selectedListItem(ui::Form& w);
bool paneItemShown(ui::Form& w);
void copyLogo(ui::Form& w, ui::Form& target, const std::string& box);
void autoSize(ui::Form& w, ui::Form& target);
// The window of an entry; nullptr, after a box that says why, when it cannot be had.
ui::Form* targetWindow(const Window& window);
// Shows the window modally over the main window, or says why it cannot.
void showModal(ui::Form& w, ui::Form& target);
// The selection a launcher acts on: an entry of the item list and/or an item in the detail pane.
// False, after the box that asks for one, when it is missing.
bool selectionShown(ui::Form& w, bool listEntry, bool paneItem);

}  // namespace mainwindow
