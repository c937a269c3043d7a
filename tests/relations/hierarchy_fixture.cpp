/*
 * Gives each test its own copy of the item database with a small known catalogue, and turns trees
 * and message boxes into plain strings to compare. The constructor fills the tables and the shared
 * host state before a test opens a window, since the windows read both. The destructor closes the
 * forms and resets the shared state, so that nothing leaks into the next test.
 */
#include "relations/hierarchy_fixture.h"

#include <filesystem>

#include "host/context.h"
#include "host/folders.h"
#include "host/settings.h"
#include "relations/hierarchytools.h"
#include "relations/relationsstate.h"
#include "ui/tree.h"
#include "vb/strings.h"

namespace relationstest {

HierarchyTest::HierarchyTest() : templateFiles(testsupport::TempSite::shared()) {
  site.copyDataFrom(testsupport::TempSite::shared());
  host::HostContext& c = host::ctx();
  c.RetryLimit = 2;
  c.HostLogPath = site.root();
  c.UserLevel = "2";
  c.OptionFlags = std::string(56, '0');
  host::folders().AppPath = site.programPath() + "/";
  // Expansion is a saved choice, so it starts as false and a test that wants open trees saves true
  // itself.
  relations::saveHierarchyExpand(false);
  dao::Database db = site.open("gTalm.mdb");
  // Only PUMPS and SEALS are listed as types; PARTS exists solely through the items A and B.
  db.Execute("Delete * from ItemType");
  for (const char* type : {"PUMPS", "SEALS"}) db.Execute("Insert into ItemType ([Type]) values (?)", {type});
  // The last two values decide a node's image: YES with NO gives ACTIVE, YES with YES gives
  // CACTIVE, CON gives CONSUME and NO gives INACTIVE.
  const char* items[][5] = {{"PUMP-100", "Centrifugal pump", "PUMPS", "YES", "NO"},
                            {"SEAL-7", "Seal kit", "SEALS", "YES", "YES"},
                            {"IMP-3", "Impeller", "PUMPS", "CON", "NO"},
                            {"A", "Alpha", "PARTS", "NO", "NO"},
                            {"B", "Beta", "PARTS", "YES", "NO"}};
  for (const auto& i : items)
    db.Execute("Insert into gItems (Item, [Desc], ItemType, Active, Consigned) values (?, ?, ?, ?, ?)",
               {i[0], i[1], i[2], i[3], i[4]});
  const char* relations[][3] = {{"PUMP-100", "SEAL-7", "2.0"},
                                {"PUMP-100", "IMP-3", "1.0"},
                                {"IMP-3", "SEAL-7", "3.0"},
                                {"A", "B", "1.0"},
                                {"B", "A", "1.0"}};
  for (const auto& r : relations)
    db.Execute("Insert into Relations (Parent, Child, Qty) values (?, ?, ?)", {r[0], r[1], r[2]});
  // GONE has no row in gItems, so SEAL-7 shows neither a child nor a count.
  const char* subs[][2] = {{"PUMP-100", "SEAL-7"}, {"PUMP-100", "IMP-3"}, {"SEAL-7", "GONE"}};
  for (const auto& s : subs) db.Execute("Insert into gSubs (mItem, altItem) values (?, ?)", {s[0], s[1]});
  // SEAL-7 is assigned twice on purpose; the part assignment tree must show and count it once.
  for (const char* item : {"PUMP-100", "SEAL-7", "SEAL-7"})
    db.Execute("Insert into gAssoc (aItem, AssocItem) values (?, 'EQ1')", {item});
  main.window.entries(
      {"A: ALPHA", "B: BETA", "IMP-3: IMPELLER", "PUMP-100: CENTRIFUGAL PUMP", "SEAL-7: SEAL KIT"});
}

HierarchyTest::~HierarchyTest() {
  ui::destroyForms();
  relations::resetRelationsState();
  host::folders().AppPath.clear();
  host::settings() = host::SettingsState{};
}

std::vector<std::string> HierarchyTest::nodes(ui::TreeView& tree) {
  std::vector<std::string> out;
  for (int i = 1; i <= tree.Count(); ++i) {
    const ui::Node* n = tree.Nodes(i);
    int level = 0;
    // The level is the number of ancestors: a grandchild has two and is indented four blanks.
    for (const ui::Node* p = n->Parent(); p != nullptr; p = p->Parent()) ++level;
    out.push_back(std::string(2 * level, ' ') + n->Text() + " [" + n->Image() + "]");
  }
  return out;
}

std::vector<std::string> HierarchyTest::shown() const {
  std::vector<std::string> out;
  for (const ui::ShownBox& b : boxes.transcript()) out.push_back(b.title + "|" + b.prompt);
  return out;
}

std::vector<std::string> HierarchyTest::lines(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& l : vb::Split(text, "\r\n")) out.push_back(l);
  return out;
}

}  // namespace relationstest
