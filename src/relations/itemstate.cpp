/*
 * Turns an item's Active and Consigned values into an image key, either from values the caller
 * already holds or through a lookup of the item's row.
 */
#include "relations/itemstate.h"

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "vb/strings.h"

namespace relations {

std::string ItemStateKeyOf(const std::string& active, const std::string& consigned) {
  const std::string a = vb::UCase(vb::Trim(active));
  const std::string c = vb::UCase(vb::Trim(consigned));
  // Consigned is tested first, so a value other than yes or no gives "ACTIVE" even when Active is
  // "NO".
  if (c != "NO" && c != "YES") return "ACTIVE";
  const std::string prefix = c == "YES" ? "C" : "";
  if (a == "YES") return prefix + "ACTIVE";
  if (a == "NO") return prefix + "INACTIVE";
  // Active "con" with Consigned "Yes" gives "CCONSUME".
  if (a == "CON") return prefix + "CONSUME";
  return "ACTIVE";
}

std::string GetItemStateKey(const std::string& item) {
  std::string key = "ACTIVE";
  host::ignoreErrors([&] {
    dao::Database db = shared::openItemDatabase();
    dao::Recordset rs = db.OpenRecordset("Select Consigned, Active from gItems where Item = ?", {item});
    if (!rs.EOF_())
      key = ItemStateKeyOf(shared::textOf(rs["Active"].Value()), shared::textOf(rs["Consigned"].Value()));
  });
  return key;
}

}  // namespace relations
