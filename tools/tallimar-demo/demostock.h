// The demo site's sample stock in the add-in's own item database: warehouses and their stock
// locations, item types, items, lots, manufacturers and vendors, equipment associations, and the
// alert conditions and e-mail notification rules that name the host's sample accounts.
// One function per family of tables, so that each area adds its own sample rows beside them.
#pragma once

#include "dao/dao.h"

namespace demo {

// The equipment ids of the equipment add-in's sample rows that the items are associated with.
inline constexpr const char* SampleEquipment[] = {"PMP-101", "CNV-201", "CMP-301", "AHU-401"};

void addWarehouses(dao::Database& items);
void addItemTypes(dao::Database& items);
void addSubTypes(dao::Database& items);
void addItems(dao::Database& items);
void addLots(dao::Database& items);
void addSuppliers(dao::Database& items);
void addAssociations(dao::Database& items);
void addAlertsAndNotifications(dao::Database& items);

// All of the above, in gTalm.mdb of the data folder (in the current layout).
void addSampleStock(const std::string& dataPath);

}  // namespace demo
