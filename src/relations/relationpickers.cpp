#include "relations/relationpickers.h"

#include <utility>
#include <vector>

#include "browser/browserstate.h"
#include "catalog/ascItem.h"
#include "catalog/frmAdd.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/context.h"
#include "host/retry.h"
#include "relations/frmRelations.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace relations {

namespace {

using host::ignoreErrors;

constexpr const char* kRetrievalMessage = "Could not retrieve data from database.";

std::string upperTrim(const std::string& s) {
  return vb::UCase(vb::Trim(s));
}

std::vector<std::string> listEntries(ui::ListBox& l) {
  std::vector<std::string> entries;
  for (int i = 0; i < l.ListCount(); ++i) entries.push_back(l.List(i));
  return entries;
}

}  // namespace

void LoadRelationCandidates(const std::string& item) {
  frmRelations& picker = ui::form<frmRelations>();
  ui::ListBox& candidates = picker.list("List1");
  const std::vector<std::string> parents = listEntries(ui::form<catalog::frmAdd>().list("List3"));
  host::runDataRoutine({"VM256", "Retrieval Error", kRetrievalMessage}, [&] {
    candidates.Clear();
    dao::Database sharedDB = shared::openItemDatabase();
    dao::Recordset sharedRS =
        sharedDB.OpenRecordset("SELECT * from gItems where Item <> ? order by Item asc", {item});
    if (sharedRS.EOF_()) return;
    for (int r = 0; !sharedRS.EOF_(); sharedRS.MoveNext(), ++r) {
      const std::string stored = shared::textOf(sharedRS["Item"].Value());
      const std::string number = upperTrim(stored);
      candidates.AddItem(number + ": " + catalog::GetItemDescription(stored));
      for (const std::string& parent : parents)
        if (parent == number) candidates.setSelected(candidates.NewIndex(), true);
    }
    sharedRS.Close();
    sharedDB.Close();
    picker.label("Label5").setCaption(std::to_string(candidates.ListCount()));
  });
}

void LoadEquipmentList() {
  catalog::ascItem& picker = ui::form<catalog::ascItem>();
  ui::ListBox& rows = picker.list("List1");
  ignoreErrors([&] {
    rows.Clear();
    rows.setVisible(false);
  });
  if (!shared::equipmentAddInPresent()) return;
  const std::vector<std::string> associated = listEntries(ui::form<catalog::frmAdd>().list("List1"));
  std::vector<std::pair<std::string, std::string>> equipment;
  const bool read = host::runDataRoutine({"VM146", "Retrieval Failed", kRetrievalMessage}, [&] {
    equipment.clear();
    dao::Database sharedDB = shared::openEquipmentFile();
    dao::Recordset sharedRS = sharedDB.OpenRecordset("Select * from Equip order by e_ID Asc");
    // From here a row that cannot be read is passed over.
    for (; !sharedRS.EOF_(); ignoreErrors([&] { sharedRS.MoveNext(); }))
      ignoreErrors([&] {
        equipment.emplace_back(upperTrim(shared::textOf(sharedRS["e_ID"].Value())),
                               upperTrim(shared::textOf(sharedRS["e_Desc"].Value())));
      });
    ignoreErrors([&] {
      sharedRS.Close();
      sharedDB.Close();
    });
  });
  if (!read) return;
  std::size_t matches = 0;
  for (const auto& row : equipment)
    ignoreErrors([&] {
      const std::string& id = row.first;
      rows.AddItem(id + ": " + row.second);
      const int place = rows.NewIndex();
      for (std::size_t m = matches; m < associated.size(); ++m) {
        const std::string& entry = associated[m];
        if (browser::itemOfEntry(entry) != id) continue;
        rows.setSelected(place, true);
        ++matches;
        break;
      }
    });
  ignoreErrors([&] {
    rows.setVisible(true);
    picker.label("Label5").setCaption(std::to_string(rows.ListCount()));
  });
}

}  // namespace relations
