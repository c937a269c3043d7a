#include "catalog/editor_fixture.h"

#include <QTest>
#include <algorithm>
#include <filesystem>

#include "browser/browserevents.h"
#include "browser/browserstate.h"
#include "browser/itemlist.h"
#include "catalog/itemcommands.h"
#include "catalog/itemeditor.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/options.h"
#include "schema/install.h"
#include "shared/lookupequipment.h"
#include "shared/stocklevels.h"
#include "support/figures.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace catalogtest {

namespace {

// Creating a folder that already exists does nothing, so two databases can go into the same
// folder, as gTasks.mdb and gWOC.mdb do in sorbeck.
void siblingFile(const std::string& root, const std::string& name, const std::string& file,
                 std::initializer_list<const char*> ddl) {
  const std::string folder = root + "/" + name;
  std::filesystem::create_directories(folder);
  dao::Database db = dao::CreateDatabase(folder + "\\" + file, dao::databasePassword());
  for (const char* statement : ddl) db.Execute(statement);
}

// The site every test starts from, built once per run and copied: the add-in's files in their
// current layout and the three sibling add-ins' databases.
class TemplateSite {
 public:
  // The files are made inside a TempSite, which removes its own root when it goes out of scope.
  // Renaming the root, say from x to x-template, takes the finished files out of its reach, and an
  // empty folder takes their place.
  TemplateSite() {
    testsupport::TempSite built(testsupport::TempSite::Layout::Current);
    siblingFile(built.root(), "dravlin", "gEInfo.mdb",
                {"Create Table Equip (e_ID Text(50), e_Desc Text(50), e_Model Text(50), e_Serial Text(50), "
                 "e_Asset Text(50), e_Status Text(50))",
                 "Create Table Units (Unit Text(50))", "Create Table CostCenters (Account Text(50))",
                 "Create Table Curr (CurrType Text(50))"});
    siblingFile(built.root(), "sorbeck", "gTasks.mdb",
                {"Create Table Parts (Part Text(70), PartCost Text(50), Inventoried Long)",
                 "Create Table WOParts (Part Text(70), PartCost Text(50), Inventoried Long)",
                 "Create Table oMultiItem (miRoutItem Text(70), miRoutType Text(50))"});
    siblingFile(built.root(), "sorbeck", "gWOC.mdb",
                {"Create Table cParts (Part Text(70), Inventoried Long)"});
    siblingFile(built.root(), "ombrane", "gOBMain.mdb",
                {"Create Table Header (ID Long, Status Text(20))",
                 "Create Table Details (ReqHeaderID Long, ItemPN Text(70), ItemType Text(50))",
                 "Create Table InvReorder (Item Text(70))"});
    root_ = built.root() + "-template";
    std::filesystem::rename(built.root(), root_);
    std::filesystem::create_directories(built.root());  // for the TempSite to remove
  }
  // This runs at process exit, as the only instance is a static. The error_code overload reports a
  // failed removal without throwing, and a throw from a destructor would end the process.
  ~TemplateSite() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // The target root already exists, so existing files are overwritten; without that option the
  // copy would throw on the first name already there.
  void copyInto(const std::string& root) const {
    std::filesystem::copy(
        root_, root,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::string root_;
};

// The static is built on the first call, so only the first test of a run pays for creating the
// databases.
const TemplateSite& templateSite() {
  static const TemplateSite site;
  return site;
}

}  // namespace

// The site starts with the Empty layout because the template supplies the files. The form is
// constructed here but not loaded until the copy and the data path are in place.
CatalogTest::CatalogTest()
    : site(testsupport::TempSite::Layout::Empty), main(std::make_unique<browser::frmBrowserControls>()) {
  templateSite().copyInto(site.root());
  host::ctx().DataPath = site.dataPath();
  // Set before the form loads, so a box raised while loading also fails the test, with its kind,
  // title and prompt.
  boxes.onUnexpected([](const ui::ShownBox& b) {
    ADD_FAILURE() << "unexpected " << b.kind << ": " << b.title << ": " << b.prompt;
  });
  browser::resetState();
  browser::BrowserState& s = browser::state();
  s.Window = main.get();
  s.MainWindowReady = true;
  // This replaces the detail pane with the item number alone, which is what selectInMain checks.
  // It captures this, so the browser state must not outlive the fixture.
  s.Services.ShowItemDetails = [this] {
    main->text("Text1").setText(browser::itemOfEntry(main->list("List2").Text()));
  };
  main->Load();
  browser::connectBrowserEvents(*main);
  // The browser's events are connected by now, so the window counts as not ready while the filters
  // receive their first entries and texts.
  s.MainWindowReady = false;
  for (const browser::FilterList& filter : browser::FilterLists) {
    main->combo(filter.name).AddItem(filter.all);
    main->combo(filter.name).setText(filter.all);
  }
  s.MainWindowReady = true;
  host::options() = host::OptionsState{};
  host::HostContext& c = host::ctx();
  c.DataPath = site.dataPath();
  c.UserName = "TESTER";
  c.UserLevel = "2";
  // Tests set single positions, such as OptionFlags[37], so the string must already be long enough
  // to index.
  c.OptionFlags = std::string(56, '0');
  dravlin = site.root() + "/dravlin";
  sorbeck = site.root() + "/sorbeck";
  ombrane = site.root() + "/ombrane";
  c.DravlinDataPath = dravlin;
  c.SorbeckDataPath = sorbeck;
  c.OmbraneDataPath = ombrane;
}

// The equipment database and the forms are closed while the site's files still exist. The browser
// state holds a raw pointer to the main window, so it is reset before main is destroyed. The site
// is the first member declared and therefore the last destroyed.
CatalogTest::~CatalogTest() {
  shared::CloseEquipmentDatabase();
  ui::destroyForms();
  catalog::resetItemEditor();
  catalog::resetLookupState();
  shared::stockLevels() = shared::PendingStockLevels{};
  browser::resetState();
  host::options() = host::OptionsState{};
  main.reset();
}

dao::Database CatalogTest::sibling(const std::string& folder, const std::string& file) const {
  return dao::OpenDatabase(folder + "\\" + file, false, false, dao::connectString());
}

// The vector keeps columns in insertion order, so names, marks and parameters line up. An extra
// setting replaces a default of exactly the same name or is appended: "Cost=3.00" gives a tenth
// column and a tenth mark.
void CatalogTest::addItem(const std::string& item, const std::string& desc,
                          std::initializer_list<const char*> extra) {
  std::vector<std::pair<std::string, std::string>> values{
      {"Item", item},        {"[Desc]", desc},    {"ItemType", "PUMPS"},
      {"CostCenter", "CC1"}, {"Active", "YES"},   {"StockMeth", "FIFO"},
      {"Expires", "NO"},     {"Consigned", "NO"}, {"UseWHCC", "NO"}};
  for (const char* setting : extra) {
    const std::string s = setting;
    // The split is at the first '=', so a value may contain more of them, and its blanks are kept.
    // Each setting needs an '='.
    const auto eq = s.find('=');
    const std::string column = s.substr(0, eq);
    auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == column; });
    if (it == values.end()) it = values.insert(values.end(), {column, ""});
    it->second = s.substr(eq + 1);
  }
  std::string columns, marks;
  dao::Params params;
  for (const auto& [column, value] : values) {
    columns += (columns.empty() ? "" : ", ") + column;
    marks += marks.empty() ? "?" : ", ?";
    params.push_back(value);
  }
  items().Execute("Insert into gItems (" + columns + ") values (" + marks + ")", params);
}

// "WH1/A1" is stored as Warehouse WH1 and StkLoc A1; the location is bound first because the
// statement names it first. Each place needs its slash.
void CatalogTest::addStockLocations(std::initializer_list<const char*> places) {
  for (const std::string place : places) {
    const std::size_t slash = place.find('/');
    items().Execute("Insert into StockLoc (StkLoc, Warehouse) values (?, ?)",
                    {place.substr(slash + 1), place.substr(0, slash)});
  }
}

void CatalogTest::addLot(const std::string& item, const std::string& warehouse, const std::string& location,
                         const std::string& quantity, const std::string& reorderPoint) {
  items().Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, Cost) "
      "values "
      "(?, ?, ?, ?, ?, '2.0', '9.0', '1.00')",
      {item, warehouse, location, quantity, reorderPoint});
}

void CatalogTest::addMfgVend(const std::string& item, const std::string& type, const std::string& company,
                             const std::string& cpu, const std::string& active, const std::string& model) {
  items().Execute("Insert into MfgVend (Mitem, Type, CompName, CPU, Active, Model) values (?, ?, ?, ?, ?, ?)",
                  {item, type, company, cpu, active, model});
}

void CatalogTest::exec(dao::Database&& db, const std::string& sql, const dao::Params& params) {
  db.Execute(sql, params);
}

std::vector<std::string> CatalogTest::rows(dao::Database&& db, const std::string& sql,
                                           const dao::Params& params) {
  std::vector<std::string> out;
  dao::Recordset rs = db.OpenRecordset(sql, params);
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::string line;
    for (int i = 0; i < rs.fieldCount(); ++i) line += (i ? "|" : "") + shared::textOf(rs[i].Value());
    out.push_back(line);
  }
  return out;
}

// The list is rebuilt first so that rows added since the last load appear in it. The final check
// proves that the selection went through the browser's events to ShowItemDetails; a missing item
// fails there.
void CatalogTest::selectInMain(const std::string& item) {
  browser::RefreshItemList(*main);
  ui::ListBox& list = main->list("List2");
  for (int i = 0; i < list.ListCount(); ++i)
    if (browser::itemOfEntry(list.List(i)) == item) list.setListIndex(i);
  ASSERT_EQ(main->text("Text1").Text(), item);
}

// Both handlers are registered before the command runs, because the windows open inside it. If the
// editor never opens, the result stays false.
bool CatalogTest::editAndSave(const std::string& item, const std::function<void(ui::Form&)>& steps) {
  selectInMain(item);
  ui::ModalScript modal;
  modal.on("frmPoints", [](ui::Form& w) { testsupport::click(w.button("Command3")); });
  bool closed = false;
  modal.on("frmAdd", [&](ui::Form& f) {
    steps(f);
    testsupport::click(f.button("Command13"));
    // The outcome is read before the forced unload, so an editor that refused the save still
    // counts as not closed.
    closed = !f.isLoaded();
    if (f.isLoaded()) f.Unload();
  });
  catalog::EditItemCommand();
  return closed;
}

std::vector<std::string> CatalogTest::shownBoxes() const {
  std::vector<std::string> out;
  for (const ui::ShownBox& b : boxes.transcript()) out.push_back(b.title + ": " + b.prompt);
  return out;
}

// Every outcome is collected and compared once at the end, so one failure shows all the cases side
// by side.
bool CatalogTest::supplierFieldPastesRefused(ui::Form& w, const char* save) {
  std::vector<std::string> refusals, expected;
  // The box's message, or for a text that reads no figure, its title and the figure quoted.
  const auto tryPaste = [&](const char* box, const std::string& pasted, const std::string& refusal) {
    // A good cost is put in first, so that when Text8 or Text9 is tried the cost gives no reason
    // for a refusal.
    w.text("Text14").setText("12.5");
    testsupport::pasteInto(w.text(box), pasted);
    boxes.answer(ui::vbOK);
    testsupport::click(w.button(save));
    const std::string shown = testsupport::lastBox(boxes);
    // An empty refusal stands for the message that quotes the pasted text. A match is reduced to a
    // fixed phrase; otherwise the box's real text is kept and shows up in the comparison.
    const bool figure =
        refusal.empty() && testsupport::refusesFigure(shown, "Invalid Value", QString::fromStdString(pasted));
    refusals.push_back(figure ? "figure refused" : shown);
    expected.push_back(refusal.empty() ? "figure refused" : "Invalid Value: " + refusal);
  };
  for (const char* pasted : testsupport::kUntypedNumbers) tryPaste("Text14", pasted, "");
  // The first figure is the bound itself, so this also proves that the bound is excluded.
  for (const char* pasted : {"100000000000", "1234567890123.456"})
    tryPaste("Text14", pasted, "Please enter a cost below 100,000,000,000.");
  for (const char* box : {"Text8", "Text9"}) tryPaste(box, "A|B", "This entry cannot contain \"|\".");
  // A point alone can be typed; it is no cost either.
  for (const char* box : {"Text8", "Text9"}) w.text(box).setText("");
  // The point is typed key by key to show that the box lets it through, leaving the refusal to the
  // save. Text8 and Text9 were emptied because their "A|B" would be refused as well.
  ui::TextBox& cost = w.text("Text14");
  cost.setText("");
  QTest::keyClicks(cost.widget(), ".");
  EXPECT_EQ(cost.Text(), ".");
  boxes.answer(ui::vbOK);
  testsupport::click(w.button(save));
  refusals.push_back(testsupport::lastBox(boxes));
  expected.push_back(
      "Invalid Value: \".\" is no figure: type digits with at most one decimal mark \".\" (for "
      "example 1234.5).");
  EXPECT_EQ(refusals, expected);
  return refusals == expected;
}

}  // namespace catalogtest
