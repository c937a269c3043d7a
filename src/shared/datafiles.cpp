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

}  // namespace shared
