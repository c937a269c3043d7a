/*
 * Wraps the calls to the add-ins, opening the maintenance add-in anew for each call that needs it.
 * The size lookup swallows its errors, while the other functions let theirs reach the caller.
 */
#include "workorders/maintenance.h"

#include "host/context.h"
#include "host/hostlog.h"
#include "host/siblingsdetect.h"
#include "shared/datafiles.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace workorders {

std::string maintenanceDataFolder() {
  return host::SiteSibling::open(MaintenanceClass).DLOC();
}

std::optional<int> maintenanceWorkOrderSize() {
  // An absent add-in, an unreadable file, and a missing table or column all give nullopt, on which
  // AddReservations skips its length check.
  try {
    dao::Database db = shared::openDataFile(maintenanceDataFolder(), "gWOC.mdb");
    std::optional<dao::TableDef> parts = db.GetTableDef("cParts");
    const dao::FieldDef* number = parts ? parts->field("WONum") : nullptr;
    if (!number || number->Type != dao::DataType::Text) return std::nullopt;
    // A Text column reporting no size counts as 255, the widest such a column can be.
    return number->Size > 0 ? number->Size : 255;
  } catch (...) {
    return std::nullopt;
  }
}

std::uint8_t viewItemOrders(host::SiteSibling& sibling, const std::string& item) {
  const host::HostContext& c = host::ctx();
  return vb::CByte(sibling.call("INView", {item, c.UserName, c.UserLevel, c.DateFormat}));
}

void ShowClosedWorkOrder(const std::string& workOrder) {
  host::SiteSibling::open(MaintenanceClass)
      .call("ShowCWO", {workOrder, host::ctx().DateFormat, host::hostAccessValue()});
}

}  // namespace workorders
