/*
 * Works out the on-hand total of an item from gTalm.mdb and shows it in the detail pane. A refresh
 * goes to the RefreshStockFigures service when there is one and Text1 holds an item; otherwise it
 * writes the total into Text16 alone.
 */
#include "browser/onhand.h"

#include "browser/browserstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/onhandsum.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace browser {

double onHandTotal(const std::string& item) {
  double total = 0;
  host::ignoreErrors([&] {
    dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false);
    total = shared::issuableOnHand(db, item);
  });
  return total;
}

void RefreshOnHandQty(ui::Form& w) {
  const DeskView desk;
  std::string item;
  host::ignoreErrors([&] { item = vb::Trim(w.text("Text1").Text()); });
  // A movement changes more than the total: the capacity, expired and reserved figures and the
  // locations follow it.
  if (!item.empty() && state().Services.RefreshStockFigures)
    return state().Services.RefreshStockFigures(w, item);
  // The format keeps one to three decimals: 12 shows as "12.0" and 3.14159 as "3.142".
  host::ignoreErrors([&] { w.text("Text16").setText(vb::Format(vb::Variant(onHandTotal(item)), "0.0##")); });
}

void RefreshOnHandQty() {
  RefreshOnHandQty(browserWindow());
}

}  // namespace browser
