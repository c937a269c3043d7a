// The sibling add-ins' data on the demo site: one function per sibling writes every table, column
// and saved query that the add-in reads from that sibling's databases, with sample rows that make
// each feature show something. Each sibling's data folder is demo::siblingDataFolder.
#pragma once

#include <filesystem>

namespace demo {

// Equipment (dravlin): gEInfo.mdb with its equipment, operating states, units, currencies, cost
// centers and buildings, and their saved queries.
void addEquipmentAddIn(const std::filesystem::path& folder, const std::filesystem::path& itemsFile);
// Contacts (pellory): gTessary.mdb with the companies and their contacts.
void addContactsAddIn(const std::filesystem::path& folder);
// Maintenance (sorbeck): gTasks.mdb with the open work orders and their parts (WO-1003 with the
// parts the README's host recipe reserves), and gWOC.mdb with the closed ones. The open work
// orders' inventoried parts are reserved in the item database.
void addMaintenanceAddIn(const std::filesystem::path& folder, const std::filesystem::path& itemsFile);
// Purchasing (ombrane): gOBMain.mdb with requisitions and purchase orders, one of them open.
void addPurchasingAddIn(const std::filesystem::path& folder);
// E-mail (corvane): its program folder and outbox.
void addMailAddIn(const std::filesystem::path& folder);

}  // namespace demo
