/*
 * Fills the callback tables through which the start-up, the item browser, the launchers and the
 * administration window reach code in other areas. Each table belongs to the area that calls
 * through it, so that area needs no include of the window or routine it opens; the dependencies
 * meet here instead. Wiring stores the functions and calls none of them, apart from the
 * registration of one form by name. Control therefore comes back to these lambdas later, when a
 * hook, service or launcher runs, and whatever they read, such as settings or permissions, is read
 * at that moment. A new target needs its slot filled here.
 */
#include "mainwindow/install.h"

#include "admin/adminstate.h"
#include "admin/frmAdmin.h"
#include "alerts/frmEMail.h"
#include "alerts/lowquantity.h"
#include "alerts/lowview.h"
#include "browser/browserstate.h"
#include "browser/filterlists.h"
#include "bulk/frmBulkDelete.h"
#include "bulk/frmCCBulk.h"
#include "bulk/frmFileImport.h"
#include "bulk/frmXLImport.h"
#include "catalog/clipboardcopy.h"
#include "catalog/itemcommands.h"
#include "catalog/lookupvalues.h"
#include "details/attachments.h"
#include "details/detailsstate.h"
#include "details/frmAttach.h"
#include "details/frmOHQ.h"
#include "details/itemdetails.h"
#include "history/archive.h"
#include "history/frmArchive.h"
#include "history/frmArchiveViewer.h"
#include "history/historylaunch.h"
#include "host/options.h"
#include "host/settings.h"
#include "host/startup.h"
#include "mainwindow/initmain.h"
#include "mainwindow/launchers.h"
#include "mainwindow/mainpictures.h"
#include "relations/frmAltPart.h"
#include "relations/frmDialog.h"
#include "relations/frmEquipListing.h"
#include "relations/frmRelationsHier.h"
#include "relations/hierarchytext.h"
#include "relations/relationsstate.h"
#include "reports/bulkprint/frmBulkPrint.h"
#include "reports/menu/frmReports.h"
#include "reports/print/itemsheet.h"
#include "search/frmBarCode.h"
#include "search/frmPicSearch.h"
#include "search/frmSearch.h"
#include "search/frmSearchItem.h"
#include "shared/quantitylookups.h"
#include "stock/batches.h"
#include "stock/frmAdjust.h"
#include "stock/frmCheckIn.h"
#include "stock/frmCheckOut.h"
#include "stock/frmInvIn.h"
#include "stock/frmInvOut.h"
#include "stock/prechecks.h"
#include "stock/stocklevelview.h"
#include "stock/translaunch.h"
#include "stock/warehouselaunch.h"
#include "workorders/frmLinks.h"
#include "workorders/frmReserves.h"
#include "workorders/hostlaunchers.h"
#include "workorders/siblinglinks.h"

namespace mainwindow {

namespace {

// Gives a slot a function that asks ui::form for the window at each call, so filling the tables
// does not touch the form. The explicit ui::Form& return type matters: without it the lambda would
// return by value and try to copy the window.
template <class T>
Window windowOf() {
  return []() -> ui::Form& { return ui::form<T>(); };
}

void wireStartup() {
  host::StartupHooks& h = host::startup().Hooks;
  // Needs a lambda because the hook takes a function while the target is a flag in the browser's
  // state; the state is looked up at the call, not captured now.
  h.clearFilterSuspend = [] { browser::state().SuspendFilterEvents = false; };
  h.LoadOperationalStates = browser::LoadOperationalStates;
  h.CountItems = catalog::CountItems;
  h.CheckLowQuantities = alerts::CheckLowQuantities;
  // InitMainWindow is overloaded, so its bare name would be ambiguous here; the lambda picks the
  // form without arguments, which runs the fill on the frmMain window.
  h.InitMainWindow = [] { InitMainWindow(); };
  h.FinishArchives = history::finishArchives;
}

void wireBrowser() {
  // A reference into the browser's shared state, so the assignments below change the live services
  // and not a copy.
  browser::BrowserServices& s = browser::state().Services;
  s.IsAutoReorderEnabled = host::IsAutoReorderEnabled;
  s.CheckLowQuantities = alerts::CheckLowQuantities;
  // The three filters carry no names, so their order is the contract: warehouse, location, item
  // type. The vector is built anew at each call, so a filter changed in the settings after the
  // wiring is still picked up.
  s.SavedFilters = [] {
    const host::SettingsState& saved = host::settings();
    return std::vector<std::string>{saved.DefaultWHFilter, saved.DefaultLocFilter, saved.DefaultTypeFilter};
  };
  s.StatusPicture = statusPicture;
  s.ShowItemDetails = [] { details::ShowItemDetails(); };
  s.RefreshStockFigures = details::RefreshStockFigures;
  // Clears only the remembered path in the detail pane's state; no picture control is touched
  // here.
  s.ForgetItemPicture = [] { details::detailsState().CurrentImagePath.clear(); };
  s.GetOnOrderQuantity = [](const std::string& item) { return shared::GetOnOrderQuantity(item); };
  // The browser passes a bool and the relations routine a number: true becomes 1 and false becomes
  // 0.
  s.CopyItemHierarchy = [](bool message) { relations::CopyItemHierarchy(message ? 1 : 0); };
  s.PrintItemHierarchy = relations::PrintItemHierarchy;
  s.ClearHierarchyText = [] { relations::relationsState().HierarchyText.clear(); };
  s.ShowBarCodeWindow = search::ShowBarCodeWindow;
  s.SearchItem = [] { return search::PromptForItem(); };
}

// The windows of other areas, as they land.
void wireLaunchers() {
  // Here state() is the launchers' own state from launchers.cpp, so resetState() also discards
  // everything assigned below, and the launchers then need this wiring again.
  LauncherWindows& w = state().Windows;
  w.frmMainClip = windowOf<catalog::frmMainClip>();
  w.frmReports = windowOf<reports::frmReports>();
  w.frmLinks = windowOf<workorders::frmLinks>();
  w.frmAttach = windowOf<details::frmAttach>();
  // The log and administration windows come from functions of their own areas instead of windowOf,
  // so those areas decide which instance a launcher receives.
  w.frmXactions = []() -> ui::Form& { return history::logWindow(); };
  w.frmAdmin = []() -> ui::Form& { return admin::freshAdminWindow(); };
  w.frmDialog = windowOf<relations::frmDialog>();
  w.frmRelationsHier = windowOf<relations::frmRelationsHier>();
  w.frmEquipListing = windowOf<relations::frmEquipListing>();
  w.frmSearch = windowOf<search::frmSearch>();
  w.frmPicSearch = windowOf<search::frmPicSearch>();
  w.frmInvIn = windowOf<stock::frmInvIn>();
  w.frmAdjust = windowOf<stock::frmAdjust>();
  w.frmBulkPrint = windowOf<reports::frmBulkPrint>();
  w.frmInvOut = windowOf<stock::frmInvOut>();
  w.frmCheckIn = windowOf<stock::frmCheckIn>();
  w.frmCheckOut = windowOf<stock::frmCheckOut>();
  w.frmXLImport = windowOf<bulk::frmXLImport>();
  LauncherRoutines& r = state().Routines;
  r.GetStockingMethod = stock::GetStockingMethod;
  r.GetReceiptCostCenter = catalog::GetReceiptCostCenter;
  r.OpenWarehousesWindow = stock::OpenWarehousesWindow;
  r.OpenStockLocationsWindow = stock::OpenStockLocationsWindow;
  r.OpenStockLevelsView = stock::OpenStockLevelsView;
  // The slot works with int while the stock routine takes a 16-bit mode, hence both casts. A mode
  // must lie within -32768 to 32767 to arrive unchanged.
  r.CheckItemUsageState = [](const std::string& item, int mode) {
    return static_cast<int>(stock::CheckItemUsageState(item, static_cast<std::int16_t>(mode)));
  };
  r.LoadItemWarehouses = [](const std::string& item, int mode) {
    return static_cast<int>(stock::LoadItemWarehouses(item, static_cast<std::int16_t>(mode)));
  };
  // The launcher slot takes no argument, so the routine's flag is fixed to false for every opening
  // from here.
  r.OpenTransferWindow = [] { stock::OpenTransferWindow(false); };
  // The permission is asked for at each opening, not once during the wiring, so the window gets
  // the answer that holds at that time.
  r.OpenOnHandWindow = [](const std::string& item) {
    details::OpenOnHandWindow(item, details::userMayTransfer());
  };
  r.BuildItemSheet = [](std::string& item) { reports::BuildItemSheet(item); };
  r.OpenSubstitutesViewer = relations::OpenSubstitutesViewer;
  r.DispLogs = history::DispLogs;
  r.LoadAttachmentTree = details::LoadAttachmentTree;
  // Reaches the form through the same ui::form lookup as the frmRelationsHier slot above, so the
  // part number goes to the window that slot hands out.
  r.SetRelationsPartNumber = [](const std::string& part) {
    ui::form<relations::frmRelationsHier>().SetPN(part);
  };
  r.AddItem = catalog::AddItemCommand;
  r.EditItem = catalog::EditItemCommand;
  r.CopyItem = catalog::CopyItemCommand;
  r.DeleteItem = catalog::DeleteItemCommand;
  r.RenameItem = catalog::RenameItemCommand;
  r.ShowLowQuantityView = alerts::ShowLowQuantityView;
  r.ViewAssociatedWorkOrders = workorders::ViewItemWorkOrders;
  r.ViewAssociatedPurchaseOrders = workorders::ViewItemPurchaseOrders;
  r.ViewCompanyDetails = workorders::ViewCompanyDetails;
  r.ViewEquipmentDetails = workorders::ViewEquipmentDetails;
  r.CreateItemReminder = workorders::CreateItemReminder;
  r.ShowHostCalendar = workorders::ShowHostCalendar;
  r.OpenItemEMail = [](ui::Form& main) {
    ui::form<alerts::frmEMail>();  // the e-mail window the opener reaches by its name
    workorders::OpenItemEMail(main);
  };
}

// What the administration window opens from other areas.
void wireAdministration() {
  // The administration window has its own table, separate from the launchers', so a target used by
  // both, such as the log window and DispLogs, is assigned in each. Changing one leaves the other
  // as it was.
  admin::AdminServices& a = admin::adminState().Services;
  a.frmXactions = []() -> ui::Form& { return history::logWindow(); };
  a.DispLogs = history::DispLogs;
  a.frmArchive = windowOf<history::frmArchive>();
  a.frmArchiveViewer = windowOf<history::frmArchiveViewer>();
  a.frmBulkDelete = windowOf<bulk::frmBulkDelete>();
  a.frmCCBulk = windowOf<bulk::frmCCBulk>();
  a.frmFileImport = windowOf<bulk::frmFileImport>();
  a.EndProgram = host::EndProgram;
}

}  // namespace

// The four steps write to separate tables and none reads what another has set, so their order
// among themselves is free. What matters is that all have run before the first hook, service or
// launcher is called.
void installMainWindow() {
  wireStartup();
  wireBrowser();
  wireLaunchers();
  wireAdministration();
  // The reservations window the detail pane reaches by its name (referenced here so that it is
  // part of the program).
  ui::registerForm("frmReserves", []() -> ui::Form& { return ui::form<workorders::frmReserves>(); });
}

}  // namespace mainwindow
