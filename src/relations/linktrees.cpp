/*
 * Fills the link tree window with the items of one company or one piece of equipment. Both entry
 * points pack their query, texts and parameter into a LinkTree and pass it to showTree, which
 * stores the data folder and runs fill as a data routine that may be attempted more than once.
 * Fill therefore rebuilds everything from an empty tree: type roots, items below them, then
 * counts, and shows the window last.
 */
#include "relations/linktrees.h"

#include <functional>

#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "relations/frmRemView.h"
#include "relations/hierarchytools.h"
#include "relations/itemstate.h"
#include "relations/relationsstate.h"
#include "ui/controls.h"
#include "ui/tree.h"
#include "vb/error.h"
#include "vb/strings.h"

namespace relations {

namespace {

// What sets the two trees apart.
struct LinkTree {
  const char* member;  // of the host's request, in the log line of a missing folder
  const char* addIn;   // whose data folder the request gives
  const char* code;    // of the log line after the last failed attempt
  // Besides itemColumn, the query must return the item's ItemType, Active and Consigned, and also
  // type when roleSuffix is set.
  std::string itemQuery, itemColumn, heading;
  dao::Params params;
  bool roleSuffix = false;
};

void fill(frmRemView& w, const LinkTree& t) {
  ui::TreeView& tree = w.tree("tv");
  // A repeated attempt starts here again; nodes left from the failed one would make addNode throw
  // on their keys.
  tree.Clear();
  dao::Database db = shared::openItemDatabase();
  // The roots must exist before the items, which name them as parents; addNode throws when a
  // parent is missing.
  addTypeRoots(db, tree);
  {
    dao::Recordset rs = db.OpenRecordset(t.itemQuery, t.params);
    // The row number keeps keys apart when an item comes back twice: A1 as manufacturer in row 1
    // and as vendor in row 2 gives "XA1|1" and "XA1|2".
    for (int row = 1; !rs.EOF_(); rs.MoveNext(), ++row) {
      const std::string item = vb::UCase(vb::Trim(shared::textOf(rs[t.itemColumn].Value())));
      std::string text =
          item + ": " + vb::Trim(catalog::GetItemDescription(shared::textOf(rs[t.itemColumn].Value())));
      // Only a stored "1" reads as manufacturer; other values, an empty one included, read as
      // vendor.
      if (t.roleSuffix)
        text += vb::Trim(shared::textOf(rs["type"].Value())) == "1" ? " - Manufacturer" : " - Vendor";
      // Each item node keeps its item: a number holding ":" is read back whole.
      addNode(tree, "X" + vb::Trim(shared::textOf(rs["ItemType"].Value())), numberedNodeKey("X", item, row),
              text,
              ItemStateKeyOf(shared::textOf(rs["Active"].Value()), shared::textOf(rs["Consigned"].Value())))
          .Tag = item;
    }
  }
  db.Close();
  // Taken before the counts are appended, so the kept text is the bare type name.
  if (ui::Node* first = tree.Nodes(1)) relationsState().LinkTreeText = first->Text();
  w.label("Label2").setCaption(t.heading);
  w.setCaption("Inventory Hierarchy");
  appendChildCounts(tree);
  w.Show(ui::vbModeless);
  // Switching topmost on and off again raises the window without pinning it above the others.
  w.setTopMost(true);
  w.setTopMost(false);
}

std::uint8_t showTree(const std::string& folder, std::string& folderSetting, const LinkTree& t) {
  frmRemView& w = ui::form<frmRemView>();
  w.tree("tv").Clear();
  // Stored before the blank check, so a blank folder also replaces the former setting.
  folderSetting = folder;
  if (folder.empty()) {
    host::WriteHostLog(std::string("ERROR: ") + t.member + " : No data folder of the " + t.addIn +
                       " add-in was given.");
    return 0;
  }
  host::DataRoutine routine{t.code, "Retrieval Error ", ""};
  routine.report = host::Report::LogOnly;
  return host::runDataRoutine(routine, [&] { fill(w, t); }) ? 1 : 0;
}

}  // namespace

std::uint8_t ShowCompanyHierarchy(const std::string&, const std::string& strDB, const std::string& cname,
                                  const std::string&, const std::string&, const std::string&) {
  return showTree(
      vb::Trim(strDB), host::ctx().PelloryDataPath,
      {"eView",
       "contact",
       "VM235",
       "Select distinct v.compname, g.itemtype, g.item, v.type, g.active, g.consigned from gitems g, "
       "mfgvend v where g.item = v.mitem and v.compname = ?",
       "item",
       "Inventoried Items for Company " + cname + ":",
       {cname},
       true});
}

std::uint8_t ShowEquipmentHierarchy(const std::string& strEID, const std::string& strDB, const std::string&,
                                    const std::string&, const std::string&) {
  return showTree(strDB, host::ctx().DravlinDataPath,
                  {"eqView",
                   "equipment",
                   "VM236",
                   "Select t.*, g.* from gAssoc t, gItems g where t.aItem = g.Item and t.AssocItem = ?",
                   "aItem",
                   "Inventoried Items for Equipment ID #" + strEID + ":",
                   {strEID},
                   false});
}

}  // namespace relations
