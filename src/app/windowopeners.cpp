#include "app/windowopeners.h"

#include <QPixmap>
#include <string>
#include <vector>

#include "admin/frmDataZoom.h"
#include "alerts/hostalerts.h"
#include "catalog/cataloghooks.h"
#include "details/detailsstate.h"
#include "details/frmAttach.h"
#include "details/frmBigLogo.h"
#include "details/frmHazMat.h"
#include "details/frmInvView.h"
#include "details/frmLevels.h"
#include "details/frmOHQ.h"
#include "history/historylaunch.h"
#include "relations/frmAltPart.h"
#include "relations/frmEquipHier.h"
#include "relations/frmRelationsHier.h"
#include "relations/relationpickers.h"
#include "stock/stocklevelview.h"
#include "stock/warehouselaunch.h"
#include "stock/workorderhooks.h"
#include "ui/openers.h"
#include "workorders/frmMultiAdd.h"
#include "workorders/frmOrderReq.h"
#include "workorders/woparts.h"

namespace app {

namespace {

using ui::windowArg;
using ui::WindowArgs;

// Runs `open` and answers nothing: the windows whose callers read no answer.
template <class F>
ui::WindowOpener plain(F open) {
  return [open](const WindowArgs& args) -> std::any {
    open(args);
    return {};
  };
}

void wireWindows() {
  // The data zoom: a text; with `true` after it, the report editor's statement to edit.
  ui::setWindowOpener("frmDataZoom", plain([](const WindowArgs& a) {
                        const std::string text = windowArg<std::string>(a, 0);
                        if (windowArg<bool>(a, 1))
                          admin::ShowStatementZoom(text);
                        else
                          admin::ShowDataZoom(text);
                      }));
  // The image zoom of a picture.
  ui::setWindowOpener("frmBigLogo",
                      plain([](const WindowArgs& a) { details::OpenImageZoom(windowArg<QPixmap>(a, 0)); }));
  // The hazardous material editor: the item editor's notes and code.
  ui::setWindowOpener("frmHazMat", plain([](const WindowArgs& a) {
                        details::OpenHazMatEditor(windowArg<std::string>(a, 0), windowArg<std::string>(a, 1));
                      }));
  // The on-hand window of an item; the transfer button by the user's rights unless a second
  // argument says whether it is allowed.
  ui::setWindowOpener("frmOHQ", plain([](const WindowArgs& a) {
                        const bool transfer =
                            a.size() > 1 ? windowArg<bool>(a, 1) : details::userMayTransfer();
                        details::OpenOnHandWindow(windowArg<std::string>(a, 0), transfer);
                      }));
  // The item summary of an item.
  ui::setWindowOpener("frmInvView", plain([](const WindowArgs& a) {
                        details::OpenItemSummary(windowArg<std::string>(a, 0));
                      }));
  // The item editor's attachments.
  ui::setWindowOpener("frmAttach", plain([](const WindowArgs&) { details::OpenEditorAttachments(); }));
  // The stock levels of an item: the heading and the item.
  ui::setWindowOpener("frmLevels", plain([](const WindowArgs& a) {
                        stock::ShowStockLevelsWindow(ui::form<details::frmLevels>(),
                                                     windowArg<std::string>(a, 0),
                                                     windowArg<std::string>(a, 1));
                      }));
  // The item editor's stock levels editor.
  ui::setWindowOpener("frmPoints", plain([](const WindowArgs&) { stock::OpenStockLevelsEditor(); }));
  // The history of an item: the item, the window it opens beside and whether it is modal.
  ui::setWindowOpener("frmXactions", plain([](const WindowArgs& a) {
                        history::OpenItemHistory(windowArg<std::string>(a, 0), windowArg<ui::Form*>(a, 1),
                                                 windowArg<bool>(a, 2));
                      }));
  // The item editor's substitute picker and parent picker (the editor's part number).
  ui::setWindowOpener("frmAltPart", plain([](const WindowArgs&) { relations::OpenSubstitutePicker(); }));
  ui::setWindowOpener("frmRelations", plain([](const WindowArgs& a) {
                        relations::OpenParentPicker(windowArg<std::string>(a, 0));
                      }));
  // The part assignment hierarchy of a piece of equipment.
  ui::setWindowOpener("frmEquipHier", plain([](const WindowArgs& a) {
                        relations::OpenEquipmentHierarchy(windowArg<std::string>(a, 0));
                      }));
  // The parent relations of a part, from the item summary.
  ui::setWindowOpener("frmRelationsHier", plain([](const WindowArgs& a) {
                        relations::OpenParentRelationsFromDetails(windowArg<std::string>(a, 0));
                      }));
  // The reorder-request queue: its lines.
  ui::setWindowOpener("frmOrderReq", plain([](const WindowArgs& a) {
                        workorders::QueueReorderRequests(windowArg<std::vector<std::string>>(a, 0));
                      }));
  // The receipt's allocation dialog: the item and the quantity; answers the stock::Allocation.
  ui::setWindowOpener("frmMultiAdd", [](const WindowArgs& a) -> std::any {
    return workorders::AllocateReceipt(windowArg<std::string>(a, 0), windowArg<double>(a, 1));
  });
}

void wireHooks() {
  catalog::hooks().RaiseItemAlert = [](catalog::ItemEvent event, const std::string& itemText) {
    const alerts::AlertKind kind = event == catalog::ItemEvent::Added    ? alerts::AlertAdded
                                   : event == catalog::ItemEvent::Edited ? alerts::AlertEdited
                                                                         : alerts::AlertDeleted;
    alerts::RaiseSystemAlert(kind, itemText);
  };
  catalog::hooks().SetZoomPicturePath = [](const std::string& path) {
    details::detailsState().CurrentImagePath = path;
  };
  stock::WorkOrderBooking& booking = stock::workOrderBooking();
  booking.AddWorkOrderPart = workorders::AddWorkOrderPart;
  booking.AddClosedWorkOrderPart = workorders::AddClosedWorkOrderPart;
}

}  // namespace

void installWindowOpeners() {
  wireWindows();
  wireHooks();
}

}  // namespace app
