// Equipment association reports: the equipment of every item, and the items of every piece of
// equipment, with descriptions from the equipment add-in's database.
#include "catalog/lookupvalues.h"
#include "dao/dao.h"
#include "host/context.h"
#include "reports/generator/generator.h"
#include "schema/tables.h"
#include "shared/lookupequipment.h"
#include "vb/strings.h"

namespace reports {

namespace {

// Keeps the equipment database open for one report (when the equipment add-in is there).
class EquipmentBatch {
 public:
  // The flag is set once from the data path, and the destructor tests the flag, not the path. A
  // path changed while the report runs therefore cannot leave an opened database without its
  // close, or close one that was never opened here.
  EquipmentBatch() : present_(!vb::Trim(host::ctx().DravlinDataPath).empty()) {
    if (present_) shared::OpenEquipmentDatabase();
  }
  ~EquipmentBatch() {
    if (present_) shared::CloseEquipmentDatabase();
  }
  // A copy would close the equipment database a second time, so the object stays with the one
  // report that made it.
  EquipmentBatch(const EquipmentBatch&) = delete;
  EquipmentBatch& operator=(const EquipmentBatch&) = delete;

 private:
  bool present_;
};

BlockEnd associationReport(ReportRun& run) {
  const bool byItem = run.number == 33;
  // Lives until the function is left, also by an exception, so each retry by GenerateReport starts
  // with its own open.
  EquipmentBatch equipment;
  run.add(byItem ? "Item                         Associated Equipment" : "Associated Equipment         Item");
  run.add(rule());
  long associations = 0, groups = 0;
  std::string remembered;
  {
    dao::Database db = openItemDatabase();
    // The sort must lead with the same column that forms the group below, or one group would get
    // several headings. The join leaves out associations whose item is not in gItems.
    dao::Recordset rs = db.OpenRecordset(
        byItem
            ? "Select AssocItem, aItem, [Desc] from gAssoc, gItems where gitems.Item = gAssoc.aItem order by "
              "aItem, "
              "AssocItem asc;"
            : "Select AssocItem, aItem, [Desc] from gAssoc, gItems where gitems.Item = gAssoc.aItem order by "
              "AssocItem, aItem asc;");
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++associations;
      const std::string item = fieldText(rs["aItem"].Value());
      const std::string equipmentId = fieldText(rs["AssocItem"].Value());
      const std::string group = byItem ? item : equipmentId;
      // A new heading is due when the key changes. Rows A/E1, A/E2, B/E1 in report 33 give two
      // groups and three associations.
      if (group != remembered) {
        ++groups;
        run.add(BlankLine);
        if (byItem)
          run.addPadded(item + ": " + fieldText(rs["Desc"].Value()));
        else
          run.add(equipmentId + ": " + shared::GetEquipmentDescription(equipmentId));
        remembered = group;
      }
      // The 29 blanks put the detail under the second column heading: "Associated Equipment" has
      // 20 characters and 9 blanks follow it.
      if (byItem)
        run.addPadded(std::string(29, ' ') + equipmentId + ": " +
                      shared::GetEquipmentDescription(equipmentId));
      else
        run.addPadded(std::string(29, ' ') + item + ": " + catalog::GetItemDescription(item));
    }
  }
  run.add(BlankLine);
  run.add(rule());
  run.add("Total Number of Items with Associations: " + std::to_string(groups));
  run.add("Total Number of Associations: " + std::to_string(associations));
  return BlockEnd::Listed;
}

}  // namespace

// Both numbers share one function, which tells them apart by run.number.
ReportBlock equipmentBlock(int number) {
  if (number == 33 || number == 34) return associationReport;
  return {};
}

}  // namespace reports
