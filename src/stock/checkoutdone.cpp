// The completion of every booked check-out: the receipt, the main window's on-hand box, the
// "OUTITEM" e-mail notice, the low-quantity alert, reorder requests, and the receipt shown.
#include "alerts/lowquantity.h"
#include "browser/onhand.h"
#include "catalog/lookupvalues.h"
#include "host/options.h"
#include "host/retry.h"
#include "stock/checkout.h"
#include "stock/enginestate.h"
#include "stock/frmInvOut.h"
#include "stock/frmOutSuccess.h"
#include "stock/noticemail.h"
#include "stock/transwindows.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace stock {

namespace {

// Reads the stocking method, cost center and equipment straight from frmInvOut, so it must run
// before that window is unloaded.
void fillReceipt(const CheckOutDone& done) {
  frmInvOut& w = ui::form<frmInvOut>();
  frmOutSuccess& r = ui::form<frmOutSuccess>();
  r.text("Text5").setText(done.transaction);
  r.text("Text1").setText(done.item);
  // Formats the entered text anew, since the check-out hands it over as typed.
  r.text("Text2").setText(qtyText(vb::Val(done.quantityText)));
  r.text("Text3").setText(done.warehouse);
  r.text("Text4").setText(done.stockLoc);
  r.text("Text6").setText(w.text("txtStockMethod").Text());
  r.text("Text7").setText(done.workOrderText);
  r.picture("Picture4").setVisible(done.reserved);
  r.showReservation(done.reserved);
  const std::string costCenter = w.chosenCostCenter();
  const std::string equipment = vb::Trim(w.combo("Combo4").Text());
  r.text("Text9").setText(costCenter);
  // Overrides the visibility set above: with a cost center the picture stays hidden even for a
  // reservation.
  if (!costCenter.empty()) r.picture("Picture4").setVisible(false);
  r.text("Text8").setText(equipment);
}

}  // namespace

// Runs after the booking, so errors in the receipt, the notice and the alerts are swallowed one by
// one and a failed step does not stop the next.
void CompleteCheckOut(const CheckOutDone& done) {
  host::ignoreErrors([&] { fillReceipt(done); });
  host::ignoreErrors([] { browser::RefreshOnHandQty(); });
  host::ignoreErrors([] { ui::form<frmInvOut>().setMousePointer(ui::vbHourglass); });
  ui::DoEvents();
  // The notice is built from the receipt's boxes and not from done, apart from the notes and the
  // reservation flag. The receipt must therefore be filled first.
  host::ignoreErrors([&] {
    frmOutSuccess& r = ui::form<frmOutSuccess>();
    const CheckOutNotice notice{r.text("Text1").Text(), r.text("Text5").Text(), r.text("Text2").Text(),
                                r.text("Text3").Text(), r.text("Text4").Text(), r.text("Text7").Text(),
                                r.text("Text8").Text(), r.text("Text9").Text(), done.notes,
                                done.reserved};
    const std::string item = vb::Trim(notice.item);
    sendNotice("OUTITEM", item, checkOutNoticeSubject(notice),
               checkOutNoticeBody(notice, catalog::GetItemDescription(item)));
  });
  host::ignoreErrors([&] { alerts::RaiseLowQuantityAlert(done.item); });
  host::ignoreErrors([] {
    if (host::IsAutoReorderEnabled()) alerts::CheckLowQuantities();
  });
  unloadWindow("frmInvOut");
  unloadWindow("frmCheckOut");
  // An import skips the modal receipt, which would otherwise halt it at each row until someone
  // closed the window.
  if (done.mode != 3) host::ignoreErrors([] { ui::form<frmOutSuccess>().Show(ui::vbModal); });
}

}  // namespace stock
