// The equipment picker's list, filled from the equipment add-in.
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "browser/browserstate.h"
#include "catalog/ascItem.h"
#include "catalog/frmAdd.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using host::ignoreErrors;

// Shown with the "Retrieval Failed" title when the records cannot be read.
constexpr const char* kRetrievalMessage = "Could not retrieve data from database.";

}  // namespace

// Works in three steps: collect the editor's associated ids, read the whole table into memory,
// then fill the list. The database is therefore finished with before the first row is added, and a
// failed read leaves the list empty and hidden.
void LoadEquipmentList() {
  ascItem& picker = ui::form<ascItem>();
  ui::ListBox& rows = picker.list("List1");
  ignoreErrors([&] {
    rows.Clear();
    rows.setVisible(false);
  });
  if (!equipmentAddInPresent()) return;
  // The ids of the editor's associations, each matched whole: the list's order is its own.
  std::unordered_set<std::string> associated;
  // Ids are upper-cased here and again when read from the table, so the comparison ignores case.
  for (const std::string& entry : ui::form<frmAdd>().list("List1").items())
    associated.insert(vb::UCase(browser::itemOfEntry(entry)));
  std::vector<std::pair<std::string, std::string>> equipment;
  const bool read = host::runDataRoutine({"VM146", "Retrieval Failed", kRetrievalMessage}, [&] {
    // Emptied at the start so that running this body again could not double the rows.
    equipment.clear();
    dao::Database sharedDB = openEquipmentFile();
    dao::Recordset sharedRS = sharedDB.OpenRecordset("Select * from Equip order by e_ID Asc");
    // From here a row that cannot be read is passed over.
    for (; !sharedRS.EOF_(); ignoreErrors([&] { sharedRS.MoveNext(); }))
      ignoreErrors([&] {
        // If either field fails to read, no pair is added.
        equipment.emplace_back(vb::UCase(vb::Trim(textOf(sharedRS["e_ID"].Value()))),
                               vb::UCase(vb::Trim(textOf(sharedRS["e_Desc"].Value()))));
      });
    ignoreErrors([&] {
      sharedRS.Close();
      sharedDB.Close();
    });
  });
  if (!read) return;
  for (const auto& row : equipment)
    ignoreErrors([&] {
      const std::string& id = row.first;
      rows.AddItem(id + ": " + row.second);
      // The list is sorted, so a new row may land anywhere; NewIndex tells where it went.
      if (associated.contains(id)) rows.setSelected(rows.NewIndex(), true);
    });
  ignoreErrors([&] {
    rows.setVisible(true);
    picker.label("Label5").setCaption(std::to_string(rows.ListCount()));
  });
}

}  // namespace catalog
