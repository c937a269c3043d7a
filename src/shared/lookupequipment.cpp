/*
 * Reads single equipment records by id over two separate connections: descriptions through a
 * static handle that the open and close calls replace, detail lines through the handle the caller
 * passes in. Both lookups check first that the add-in is present, then match the id trimmed and
 * upper-cased. Errors end inside host::ignoreErrors, so a caller sees only the fallback text.
 */
#include "shared/lookupequipment.h"

#include "host/retry.h"
#include "shared/datafiles.h"
#include "vb/strings.h"

namespace shared {

namespace {

// gEInfo.mdb between OpenEquipmentDatabase and CloseEquipmentDatabase.
dao::Database& equipDB() {
  static dao::Database db;
  return db;
}

std::string key(const std::string& id) {
  return vb::UCase(vb::Trim(id));
}

}  // namespace

void OpenEquipmentDatabase() {
  dao::Database& db = equipDB();
  host::ignoreErrors([&] { db.Close(); });
  // Reset before the new open, so that a throw there cannot leave the previous handle in place.
  db = dao::Database();
  host::ignoreErrors([&] { db = openEquipmentFile(); });
}

void CloseEquipmentDatabase() {
  host::ignoreErrors([] { equipDB().Close(); });
  equipDB() = dao::Database();
}

std::string GetEquipmentDescription(const std::string& id) {
  if (!equipmentAddInPresent()) return "";
  std::string result;
  host::ignoreErrors([&] {
    dao::Database& db = equipDB();
    if (!db.isOpen()) return;
    dao::Recordset rs = db.OpenRecordset("Select e_Desc from Equip where e_ID = ?", {key(id)});
    if (!rs.EOF_()) result = vb::Trim(textOf(rs["e_Desc"].Value()));
  });
  return result;
}

std::string GetEquipmentDetails(dao::Database& valueDB, const std::string& id) {
  if (!equipmentAddInPresent()) return "";
  const std::string missing = vb::repeatChar(5, EquipmentSeparator);
  std::string result = missing;
  const bool ok = host::ignoreErrors([&] {
    dao::Recordset rs = valueDB.OpenRecordset(
        "Select e_Desc, e_Model, e_Serial, e_Asset, e_Status from Equip where e_ID = ?", {key(id)});
    if (rs.EOF_()) return;
    std::string line;
    // The separator follows the last column too: "pump" with four empty columns gives "PUMP·····".
    for (const char* column : {"e_Desc", "e_Model", "e_Serial", "e_Asset", "e_Status"})
      line += key(textOf(rs[column].Value())) + EquipmentSeparator;
    result = line;
  });
  return ok ? result : missing;
}

}  // namespace shared
