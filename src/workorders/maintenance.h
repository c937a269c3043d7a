// The sibling add-ins as the work-order screens reach them: each action creates the sibling's
// class afresh by its name, calls one member, each told the site folder of the work first
// (host::SiteSibling), and lets the object go. The maintenance add-in's members are gathered here;
// its databases gTasks.mdb and gWOC.mdb are read and written by the routines that use them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/siblingsdetect.h"

namespace workorders {

// Class names of the siblings.
inline constexpr const char* MaintenanceClass = "Sorbeck.clsMain";
inline constexpr const char* PurchasingClass = "Ombrane.clsMain";
inline constexpr const char* ContactClass = "pellory.clsMain";
inline constexpr const char* EquipmentClass = "dravlin.clsMain";
inline constexpr const char* EMailClass = "Corvane.clsMain";

// DLOC of the maintenance add-in: the folder that holds gWOC.mdb.
std::string maintenanceDataFolder();
// How many characters the maintenance add-in keeps of a work-order number where a consumption
// books its parts (WONum of cParts in gWOC.mdb); nullopt when the add-in is absent or its file
// cannot tell.
std::optional<int> maintenanceWorkOrderSize();
// INView of a sibling (maintenance or purchasing): 0 when no work order or purchase order uses
// the item, else its screen was shown.
std::uint8_t viewItemOrders(host::SiteSibling& sibling, const std::string& item);
// ShowCWO of the maintenance add-in: shows the work order in its own screen.
void ShowClosedWorkOrder(const std::string& workOrder);

}  // namespace workorders
