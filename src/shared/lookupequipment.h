// Lookups of equipment records in the equipment add-in's gEInfo.mdb. A batch of descriptions runs
// between OpenEquipmentDatabase and CloseEquipmentDatabase on one connection. Nothing here reports,
// retries or logs: a failure gives the lookup's missing-row value.
//
// Usage:
//   OpenEquipmentDatabase();
//   for (const auto& id : ids) list.AddItem(id + ": " + GetEquipmentDescription(id));
//   CloseEquipmentDatabase();
#pragma once

#include <string>

#include "dao/dao.h"

namespace shared {

// Opens the batch connection on DravlinDataPath\gEInfo.mdb (replacing a connection already open); a failed
// open is ignored and leaves no usable connection.
void OpenEquipmentDatabase();
// Closes the batch connection; closing a closed handle is ignored.
void CloseEquipmentDatabase();

// The equipment's description, trimmed, as stored, read through the batch connection; "" for a missing record,
// a closed connection or an absent equipment add-in.
std::string GetEquipmentDescription(const std::string& id);

// The detail line "description·model·serial·asset·status·" (each upper-cased and trimmed) read
// through the caller's open connection to gEInfo.mdb; "·····" for a missing record or a failure,
// "" when the equipment add-in is absent.
std::string GetEquipmentDetails(dao::Database& valueDB, const std::string& id);

// The separator of the detail line, U+00B7.
inline constexpr const char* EquipmentSeparator = "\xC2\xB7";

}  // namespace shared
