/*
 * Looks up equipment by id: a description through the shared handle that must be opened first, or
 * five details through a database the caller passes. Database errors end as blank results, not
 * exceptions.
 */
#include "catalog/lookupequipment.h"

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "vb/strings.h"

namespace catalog {

namespace {

std::string key(const std::string& id) {
  return vb::UCase(vb::Trim(id));
}

}  // namespace

void OpenEquipmentDatabase() {
  LookupState& s = lookupState();
  host::ignoreErrors([&] { s.EquipDB.Close(); });
  // Reset before opening, so a failed open leaves a fresh handle instead of the previous database.
  s.EquipDB = dao::Database();
  host::ignoreErrors([&] { s.EquipDB = openEquipmentFile(); });
}

void CloseEquipmentDatabase() {
  host::ignoreErrors([] { lookupState().EquipDB.Close(); });
  lookupState().EquipDB = dao::Database();
}

std::string GetEquipmentDescription(const std::string& id) {
  if (!equipmentAddInPresent()) return "";
  std::string result;
  host::ignoreErrors([&] {
    dao::Database& db = lookupState().EquipDB;
    if (!db.isOpen()) return;
    dao::Recordset rs = db.OpenRecordset("Select e_Desc from Equip where e_ID = ?", {key(id)});
    if (!rs.EOF_()) result = vb::Trim(textOf(rs["e_Desc"].Value()));
  });
  return result;
}

std::string GetEquipmentDetails(dao::Database& valueDB, const std::string& id) {
  if (!equipmentAddInPresent()) return "";
  // One separator for each column read below, so an unknown id still yields five fields, all
  // blank.
  const std::string missing = vb::repeatChar(5, EquipmentSeparator);
  std::string result = missing;
  const bool ok = host::ignoreErrors([&] {
    dao::Recordset rs = valueDB.OpenRecordset(
        "Select e_Desc, e_Model, e_Serial, e_Asset, e_Status from Equip where e_ID = ?", {key(id)});
    if (rs.EOF_()) return;
    std::string line;
    // The last value gets a separator too: a row holding only the description "pump " gives PUMP
    // and five separators.
    for (const char* column : {"e_Desc", "e_Model", "e_Serial", "e_Asset", "e_Status"})
      line += key(textOf(rs[column].Value())) + EquipmentSeparator;
    result = line;
  });
  return ok ? result : missing;
}

}  // namespace catalog
