/*
 * Fills and opens the window in which the parents of the edited item are ticked. The ticks come
 * from the editor's List3, copied before the data routine starts, and are matched to catalogue
 * rows by item number. The opener loads the list under the editor's busy sign, selects the first
 * row and then waits in the modal picker.
 */
#include "relations/relationpickers.h"

#include <vector>

#include "catalog/frmAdd.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/context.h"
#include "host/retry.h"
#include "relations/frmRelations.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/screen.h"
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
    // Cleared inside the routine, so that a repeated attempt does not list the items twice.
    candidates.Clear();
    dao::Database sharedDB = shared::openItemDatabase();
    dao::Recordset sharedRS =
        sharedDB.OpenRecordset("SELECT * from gItems where Item <> ? order by Item asc", {item});
    if (sharedRS.EOF_()) return;
    for (int r = 0; !sharedRS.EOF_(); sharedRS.MoveNext(), ++r) {
      // The number as stored goes to the description lookup; the trimmed, upper-cased form is what
      // is shown, kept as key and compared.
      const std::string stored = shared::textOf(sharedRS["Item"].Value());
      const std::string number = upperTrim(stored);
      candidates.AddItem(number + ": " + catalog::GetItemDescription(stored));
      // NewIndex refers to the entry added last, so key and tick must be set before the next
      // AddItem.
      candidates.setItemKey(candidates.NewIndex(), number);  // a number holding ":" is read back whole
      // The comparison is exact: an entry of List3 ticks a row only if it is already trimmed and
      // in upper case.
      for (const std::string& parent : parents)
        if (parent == number) candidates.setSelected(candidates.NewIndex(), true);
    }
    sharedRS.Close();
    sharedDB.Close();
    picker.label("Label5").setCaption(std::to_string(candidates.ListCount()));
  });
}

void OpenParentPicker(const std::string& item) {
  catalog::frmAdd& editor = ui::form<catalog::frmAdd>();
  editor.showBusy(true);
  // Lets the busy sign be painted before the load occupies the thread.
  ui::DoEvents();
  LoadRelationCandidates(item);
  editor.showBusy(false);
  frmRelations& picker = ui::form<frmRelations>();
  ignoreErrors([&] {
    // An empty list has no row 0 to select.
    if (picker.list("List1").ListCount() > 0) picker.list("List1").setListIndex(0);
  });
  ui::DoEvents();
  picker.Show(ui::vbModal);
}

}  // namespace relations
