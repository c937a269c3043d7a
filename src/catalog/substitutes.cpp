/*
 * Fills two list boxes from the item database: the substitutes of the item named in the main
 * window, and the other items from which substitutes can be picked. Both show "number:
 * description" and store the number as the entry's key. The picker also marks the numbers already
 * in the editor's own list, which it collects before the database work starts.
 */
#include "catalog/substitutes.h"

#include <algorithm>
#include <vector>

#include "browser/browserstate.h"
#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/itemsave.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace catalog {

namespace {

constexpr const char* kRetrievalMessage = "Could not retrieve data from database.";

std::string upperTrim(const std::string& s) {
  return vb::UCase(vb::Trim(s));
}

}  // namespace

void LoadSubstitutes(ui::ListBox& viewer) {
  const std::string item = upperTrim(mainWindow().text("Text1").Text());
  host::runDataRoutine({"VM156", "Retrieval Failed", kRetrievalMessage}, [&] {
    // Cleared within the attempt, so a retry does not list entries twice.
    viewer.Clear();
    dao::Database sharedDB = openItemDatabase();
    // The join drops a substitute that has no gItems row, since there is no description to show
    // for it.
    dao::Recordset sharedRS = sharedDB.OpenRecordset(
        "Select s.altItem, g.desc from gSubs s, gItems g where s.altItem = g.item and s.[mItem] = ?", {item});
    for (; !sharedRS.EOF_(); sharedRS.MoveNext()) {
      const std::string number = upperTrim(textOf(sharedRS["altItem"].Value()));
      viewer.AddItem(number + ": " + vb::Trim(textOf(sharedRS["desc"].Value())));
      viewer.setItemKey(viewer.NewIndex(), number);  // a number holding ":" is read back whole
    }
    sharedRS.Close();
    sharedDB.Close();
  });
}

void LoadOtherItems(ui::ListBox& picker) {
  frmAdd& editor = ui::form<frmAdd>();
  const std::string item = editorItem();
  std::vector<std::string> chosen;
  const ui::ListBox& subs = editor.list("List2");
  for (int i = 0; i < subs.ListCount(); ++i) chosen.push_back(subs.List(i));
  host::runDataRoutine({"VM155", "Retrieval Failed", kRetrievalMessage}, [&] {
    picker.Clear();
    dao::Database sharedDB = openItemDatabase();
    // The edited item is left out, so it cannot be picked as its own substitute.
    dao::Recordset sharedRS =
        sharedDB.OpenRecordset("Select item, desc from gItems where [Item] <> ? order by Item Asc", {item});
    // k counts the rows read and serves as the list index in setSelected. This relies on the
    // picker being cleared first and on entries staying in the order they are added.
    for (int k = 0; !sharedRS.EOF_(); sharedRS.MoveNext(), ++k) {
      const std::string number = upperTrim(textOf(sharedRS["item"].Value()));
      picker.AddItem(number + ": " + upperTrim(textOf(sharedRS["desc"].Value())));
      picker.setItemKey(picker.NewIndex(), number);  // a number holding ":" is read back whole
      // Numbers are compared whole, so a chosen "AB1" marks AB1 but not AB12.
      if (std::find(chosen.begin(), chosen.end(), number) != chosen.end()) picker.setSelected(k, true);
    }
    sharedRS.Close();
    sharedDB.Close();
  });
}

}  // namespace catalog
