/*
 * Formats work-order numbers and looks up a route item by the number exactly as passed in, without
 * padding it first.
 */
#include "shared/workorderrows.h"

#include "host/context.h"
#include "host/retry.h"
#include "shared/datafiles.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace shared {

std::string workOrderNumber(const std::string& text) {
  if (vb::Left(text, 1) == "*") return text;
  return vb::Format(vb::Variant(text), "000000");
}

std::string GetWorkOrderRoutItem(const std::string& workOrder) {
  std::string result = "(Unknown)";
  if (vb::Trim(workOrder).empty()) return result;
  // An error leaves the result at its starting "(Unknown)"; a row found with a blank RoutItem
  // gives an empty text instead.
  host::ignoreErrors([&] {
    dao::Database db = openDataFile(host::ctx().SorbeckDataPath, "gWOC.mdb");
    dao::Recordset rs = db.OpenRecordset("Select * from WOC where WONum = ?", {workOrder});
    if (!rs.EOF_()) result = vb::Trim(textOf(rs["RoutItem"].Value()));
  });
  return result;
}

}  // namespace shared
