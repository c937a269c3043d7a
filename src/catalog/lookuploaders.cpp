/*
 * Fills drop-down lists, each from one database column. A constant Loader row holds what differs
 * between lists, such as the query, the first entry and the behaviour without the equipment
 * add-in, and load carries it out inside host::runDataRoutine, which may run the body again after
 * a failure. The overloads that take a list go straight to load, while those without arguments
 * first find the window and its control through loadInto. The supplier company list stands apart,
 * since its data comes from another add-in that has to answer before its file is opened.
 */
#include "catalog/lookuploaders.h"

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/siblingsdetect.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace catalog {

namespace {

enum class Source { Items, Equipment };

// What to do without the equipment add-in.
enum class WhenAbsent {
  NotAsked,  // the list is the add-in's own
  ListNone,  // the list holds "NONE", selected
  KeepList,  // the list keeps its entries
};

// One row describes one list, so a new list needs a row and its entry points while load stays as
// it is. A row with ListNone must also set emptyFirst, because the NONE branch of load adds its
// entry without clearing the list itself.
struct Loader {
  const char* code;
  Source source;
  const char* sql;
  const char* column;
  const char* first;  // entry added ahead of the rows ("" none)
  WhenAbsent absent;
  bool emptyFirst;      // the list is emptied at the start of each attempt, before the query opens
  bool rowEndsAttempt;  // a failure on a row ends the attempt (else the row is passed over)
};

const Loader kWHCostCenters{
    "VM132", Source::Equipment, "Select * from CostCenters", "Account", "", WhenAbsent::ListNone, true,
    false};
const Loader kWHLocations{
    "VM133", Source::Equipment, "Select * from Building", "Building", "", WhenAbsent::ListNone, true, false};
const Loader kItemCostCenters{
    "VM141", Source::Equipment, "Select * from CostCenters", "Account", " ", WhenAbsent::ListNone, true,
    false};
const Loader kUnits{
    "VM140", Source::Equipment, "Select * from Units", "Unit", "", WhenAbsent::KeepList, false, false};
const Loader kCurrencies{
    "VM142", Source::Equipment, "Select * from Curr", "CurrType", "", WhenAbsent::KeepList, false, false};
const Loader kItemTypes{"VM144", Source::Items, "Select * from ItemType", "Type", "", WhenAbsent::NotAsked,
                        false,   false};
const Loader kSubTypes{"VM266", Source::Items, "Select * from SubType", "SubType", " ", WhenAbsent::NotAsked,
                       false,   false};
const Loader kLeadTimes{
    "VM143", Source::Items, "Select * from gLeadTimes", "LeadTime", "", WhenAbsent::NotAsked, false, false};
const Loader kItemTypeFilter{"VM150",
                             Source::Items,
                             "Select * from ItemType order by Type ASC",
                             "Type",
                             " ALL ITEM TYPES",
                             WhenAbsent::NotAsked,
                             false,
                             true};
// The where clause drops empty, blank and Null models; entryOf trims but does not filter, so they
// would otherwise show as empty entries.
const Loader kModelFilter{
    "VM274", Source::Items, "Select Distinct Model from MfgVend where trim(Model)<>'' order by Model ASC",
    "Model", " ALL MODELS", WhenAbsent::NotAsked,
    false,   true};

const char* kRetrievalMessage = "Could not retrieve data from database.";

std::string entryOf(const dao::Recordset& rs, const char* column) {
  return vb::UCase(vb::Trim(textOf(rs[column].Value())));
}

void load(const Loader& l, ui::ComboBox& list) {
  // Decided outside the retried routine, before anything touches the list, so units or currencies
  // loaded earlier stay as they are.
  if (l.absent == WhenAbsent::KeepList && !equipmentAddInPresent()) return;
  // The body can run more than once, so each attempt empties the list, before or after the query
  // opens; otherwise the entries of a failed attempt would appear twice.
  host::runDataRoutine({l.code, "Retrieval Failed", kRetrievalMessage}, [&] {
    if (l.emptyFirst) list.Clear();
    // Returning normally ends the routine as a success, so an absent add-in leads to no retry and
    // no message.
    if (l.absent == WhenAbsent::ListNone && !equipmentAddInPresent()) {
      list.AddItem("NONE");
      list.setText("NONE");
      return;
    }
    dao::Database db = l.source == Source::Items ? openItemDatabase() : openEquipmentFile();
    dao::Recordset rs = db.OpenRecordset(l.sql);
    // Clearing only after the query has opened keeps the old entries when the database or the
    // query fails.
    if (!l.emptyFirst) list.Clear();
    // This tests the first character, so the single space of the sub-types counts as an entry and
    // "" adds none.
    if (*l.first) list.AddItem(l.first);
    while (!rs.EOF_()) {
      // Nothing is caught here, so an error reaches runDataRoutine and the next attempt builds the
      // list anew.
      if (l.rowEndsAttempt) {
        list.AddItem(entryOf(rs, l.column));
        rs.MoveNext();
        continue;
      }
      host::ignoreErrors([&] { list.AddItem(entryOf(rs, l.column)); });
      // After a failed move the cursor might never reach the end, so the loop stops and the list
      // keeps the rows read so far.
      if (!host::ignoreErrors([&] { rs.MoveNext(); })) break;
    }
  });
}

// The list `control` of window `form`, when the program has that window.
void loadInto(const Loader& l, const char* form, const char* control) {
  ui::Form* f = lookupWindow(form);
  if (f == nullptr) return;
  load(l, f->combo(control));
}

// Whether the contact add-in answers: its class created, its folder override set, its DLOC asked.
bool contactAddInAnswers() {
  return host::ignoreErrors([] { host::SiteSibling::open("pellory.clsMain").DLOC(); });
}

}  // namespace

void LoadWHCostCenters(ui::ComboBox& list) {
  load(kWHCostCenters, list);
}
void LoadWHLocations(ui::ComboBox& list) {
  load(kWHLocations, list);
}
void LoadItemCostCenters(ui::ComboBox& list) {
  load(kItemCostCenters, list);
}
void LoadUnits(ui::ComboBox& list) {
  load(kUnits, list);
}
void LoadCurrencies(ui::ComboBox& list) {
  load(kCurrencies, list);
}
void LoadItemTypes(ui::ComboBox& list) {
  load(kItemTypes, list);
}
void LoadSubTypes(ui::ComboBox& list) {
  load(kSubTypes, list);
}
void LoadSupplierLeadTimes(ui::ComboBox& list) {
  load(kLeadTimes, list);
}
void LoadItemTypeFilter(ui::ComboBox& list) {
  load(kItemTypeFilter, list);
}
void LoadModelFilter(ui::ComboBox& list) {
  load(kModelFilter, list);
}

void LoadWHCostCenters() {
  loadInto(kWHCostCenters, "frmWH", "Combo6");
}
void LoadWHLocations() {
  loadInto(kWHLocations, "frmWH", "Combo1");
}
void LoadItemCostCenters() {
  loadInto(kItemCostCenters, "frmAdd", "Combo4");
}
void LoadUnits() {
  loadInto(kUnits, "frmAdd", "Combo7");
}
void LoadCurrencies() {
  loadInto(kCurrencies, "frmAdd", "Combo8");
}
void LoadItemTypes() {
  loadInto(kItemTypes, "frmAdd", "Combo2");
}
void LoadSubTypes() {
  loadInto(kSubTypes, "frmAdd", "Combo1");
}
void LoadSupplierLeadTimes() {
  loadInto(kLeadTimes, "frmSupplier", "Combo9");
}
void LoadItemTypeFilter() {
  loadInto(kItemTypeFilter, "frmMain", "Combo3");
}
void LoadModelFilter() {
  loadInto(kModelFilter, "frmMain", "Combo6");
}

void LoadItemLookups() {
  // Each call finds frmAdd and opens its database for itself, so none of the five depends on
  // another having run.
  LoadItemCostCenters();
  LoadItemTypes();
  LoadSubTypes();
  LoadCurrencies();
  LoadUnits();
}

void LoadSupplierCompanies(ui::ComboBox& list) {
  // Done before the add-in is asked, so without it the list holds just the blank entry.
  list.Clear();
  list.AddItem(" ");
  if (!contactAddInAnswers()) return;
  bool firstAttempt = true;
  host::runDataRoutine({"VM210", "Retrieval Error", kRetrievalMessage}, [&] {
    // A repeated attempt asks the add-in again before the data path is read; the first attempt
    // relies on the call made just above. The answer is not tested here, so a file that cannot be
    // reached shows up as a failure of the open.
    if (!firstAttempt) contactAddInAnswers();
    firstAttempt = false;
    dao::Database db = openDataFile(host::ctx().PelloryDataPath, "gTessary.mdb");
    dao::Recordset rs = db.OpenRecordset("SELECT Company_Name from Listing where Category <> 'INACTIVE'");
    for (; !rs.EOF_(); rs.MoveNext()) list.AddItem(entryOf(rs, "Company_Name"));
  });
}

void LoadSupplierCompanies() {
  if (ui::Form* f = lookupWindow("frmSupplier")) LoadSupplierCompanies(f->combo("Combo6"));
}

}  // namespace catalog
