/*
 * Opens the data files by joining a folder from the host context with a file name, and reads their
 * fields as text. The named open functions all pass through openDataFile, which supplies the
 * connect string; readItemEntries uses the item database and textOf to build the list entries.
 */
#include "shared/datafiles.h"

#include "host/context.h"
#include "schema/tables.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace shared {

std::string textOf(const vb::Variant& value) {
  if (value.isNull() || value.isEmpty()) return "";
  return vb::CStr(value);
}

bool siblingPresent(const std::string& folder) {
  return !vb::Trim(folder).empty();
}

bool equipmentAddInPresent() {
  return siblingPresent(host::ctx().DravlinDataPath);
}

dao::Database openDataFile(const std::string& folder, const std::string& file) {
  return dao::OpenDatabase(folder + "\\" + file, false, false, dao::connectString());
}

dao::Database openItemDatabase() {
  return openDataFile(host::ctx().DataPath, schema::file::gTalm);
}

dao::Database openEquipmentFile() {
  return openDataFile(host::ctx().DravlinDataPath, "gEInfo.mdb");
}

dao::Database openLogDatabase() {
  return openDataFile(host::ctx().DataPath, schema::file::gXact);
}

std::vector<std::pair<std::string, std::string>> readItemEntries(bool descriptionAsStored) {
  std::vector<std::pair<std::string, std::string>> entries;
  dao::Database db = openItemDatabase();
  dao::Recordset rs = db.OpenRecordset("Select Item, Desc from gItems", {}, dao::RecordsetType::ForwardOnly);
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::string number = vb::UCase(vb::Trim(textOf(rs["Item"].Value())));
    const std::string desc = vb::Trim(textOf(rs["Desc"].Value()));
    // The entry is built before number is moved from below. Item " ab1 " with "Steel bolt" gives
    // "AB1: STEEL BOLT", or "AB1: Steel bolt" as stored; a Null description leaves "AB1: ".
    std::string entry = number + ": " + (descriptionAsStored ? desc : vb::UCase(desc));
    entries.emplace_back(std::move(number), std::move(entry));
  }
  return entries;
}

}  // namespace shared
