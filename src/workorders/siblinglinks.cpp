/*
 * Opens add-in screens for what is selected in the main window, along two paths. Work orders and
 * purchase orders go through viewOrders, which takes the item from the main window and logs a
 * failure under its VM code. Companies and equipment go through viewEntity, which takes the
 * current row of a grid and shows its messages without logging. In both, an answer of 0 means the
 * add-in had nothing to show.
 */
#include "workorders/siblinglinks.h"

#include <optional>

#include "catalog/lookupstate.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"
#include "workorders/maintenance.h"

namespace workorders {

namespace {

// The values in which the two order links differ, so that viewOrders can serve both.
struct OrderLink {
  const char* className;
  // Used twice: in the log line and in the title of the failure box.
  const char* code;
  const char* logTitle;  // as the log line writes it
  const char* failure;
  const char* addIn;
  // Shown when the add-in answers 0, which is not handled as a failure and is not logged.
  const char* nothing;
};

// Gives "" when the main window or its Text1 cannot be found or read; the text is passed on
// untrimmed.
std::string mainWindowItem() {
  std::string item;
  host::ignoreErrors([&] {
    if (ui::Form* main = catalog::lookupWindow("frmMain"); main != nullptr && main->hasControl("Text1"))
      item = main->text("Text1").Text();
  });
  return item;
}

void viewOrders(const OrderLink& link) {
  std::optional<host::SiteSibling> sibling;
  try {
    // Opening and calling share one try, so an absent add-in and a failed call end in the same log
    // line and box.
    sibling = host::SiteSibling::open(link.className);
    if (viewItemOrders(*sibling, mainWindowItem()) == 0)
      ui::MsgBox(link.nothing, ui::vbCritical, "Invalid Reference");
  } catch (...) {
    host::WriteHostLog(std::string("ERROR: ") + link.code + " : " + link.logTitle);
    host::ignoreErrors([&] {
      ui::MsgBox(std::string(link.failure) +
                     "\r\n\r\nIf you continue to get this error, ensure you are using the "
                     "correct version of the " +
                     link.addIn + " add-in.",
                 ui::vbCritical, std::string(link.code) + " : Link Failed");
    });
  }
}

// Column 1 of the grid's current row; "" when the grid holds only its heading row.
std::string currentCell(ui::Form& main, const char* gridName) {
  ui::FlexGrid& g = main.grid(gridName);
  // Row 0 is the heading, so a count of 1 means there is no data row to read.
  if (g.Rows() <= 1) return "";
  return g.TextMatrix(g.Row(), 1);
}

// Opens the sibling (its failure shown as `invalidLink`), calls the view and shows `missing`
// when it answers 0 or fails.
void viewEntity(const char* className, const std::string& member, const std::vector<vb::Variant>& args,
                const std::string& invalidLink, const std::string& missing) {
  std::optional<host::SiteSibling> sibling;
  try {
    sibling = host::SiteSibling::open(className);
    // Kept in the same try as the opening, so a failure here is reported as an invalid link and
    // the view is not called.
    sibling->tell();
  } catch (...) {
    host::ignoreErrors([&] { ui::MsgBox(invalidLink, ui::vbCritical, "Invalid Link"); });
    return;
  }
  // Starting from 0 makes a call that throws, or a reply that does not convert to a byte, end like
  // an answer of 0.
  std::uint8_t shown = 0;
  host::ignoreErrors([&] { shown = vb::CByte(sibling->call(member, args)); });
  if (shown == 0) host::ignoreErrors([&] { ui::MsgBox(missing, ui::vbCritical, "Missing Information"); });
}

}  // namespace

void ViewItemWorkOrders() {
  viewOrders({MaintenanceClass, "VM193", "Link Failed ", "Cannot view associated work orders.", "Sorbeck",
              "Part number is not associated to any work orders within the Sorbeck database."});
}

void ViewItemPurchaseOrders() {
  viewOrders({PurchasingClass, "VM194", "Link Failed", "Cannot view associated purchase orders.", "Ombrane",
              "Entity no longer exists within the Ombrane database."});
}

void ViewCompanyDetails(ui::Form& main, bool fromMenu) {
  std::string company;
  // A grid that cannot be read leaves the name empty and so leads to the missing-selection
  // message.
  host::ignoreErrors([&] { company = currentCell(main, "Flx1"); });
  if (vb::Trim(company).empty()) {
    shared::refuseMissingSelection("a manufacturer / vendor");
    return;
  }
  // The name is sent trimmed and in upper case: " north " goes out as "NORTH". `fromMenu` changes
  // only the wording of the message for a missing record.
  viewEntity(ContactClass, "CView", {std::string(), vb::UCase(vb::Trim(company))},
             "To select or assign a MANUFACTURER to a record,\r\nyou must have the PELLORY add-in installed.",
             fromMenu ? "Information for this company has been removed."
                      : "Information for this manufacturer has been removed.");
}

void ViewEquipmentDetails(ui::Form& main) {
  std::string equipment;
  host::ignoreErrors([&] { equipment = currentCell(main, "flxAE"); });
  if (vb::Trim(equipment).empty()) {
    shared::refuseMissingSelection("an equipment item");
    return;
  }
  // Unlike the company name, the equipment text is sent exactly as the grid holds it; trimming
  // serves only the emptiness test above.
  viewEntity(EquipmentClass, "iView", {equipment},
             "To view equipment information, you must\r\nhave the DRAVLIN add-in installed.",
             "Information for this item has been removed.");
}

}  // namespace workorders
