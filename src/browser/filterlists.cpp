/*
 * Fills the warehouse, location, company and equipment lists from their databases and keeps a
 * cache that turns an operating status into a number. The loaders run their queries through
 * runDataRoutine, which may run the block again after a failure; clearing the list inside the
 * block keeps a second attempt from doubling the entries. The location list depends on the text of
 * Combo1, so it has to be loaded after the warehouse is chosen. The overloads without a form pass
 * browserWindow().
 */
#include "browser/filterlists.h"

#include "browser/browserstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/siblingsdetect.h"
#include "shared/lookupequipment.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace browser {

namespace {

constexpr const char* kRetrievalMessage = "Could not retrieve data from database.";

dao::Database openItems() {
  return dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false);
}

// A text column of the current row: Null as "".
std::string column(const dao::Recordset& rs, const char* name) {
  const vb::Variant v = rs[name].Value();
  return v.isNull() ? "" : vb::CStr(v);
}

std::string listed(const dao::Recordset& rs, const char* name) {
  return vb::UCase(vb::Trim(column(rs, name)));
}

bool present(const std::string& folder) {
  return !vb::Trim(folder).empty();
}

// Whether the contact add-in answers: its class is created and its folder query succeeds.
bool contactAddInAnswers() {
  try {
    host::SiteSibling::open("pellory.clsMain").DLOC();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void LoadWarehouseFilter(ui::Form& w) {
  const DeskView desk;
  ui::ComboBox& list = w.combo("Combo1");
  const bool ok = host::runDataRoutine({"VM148", "Retrieval Failed", kRetrievalMessage}, [&] {
    dao::Database db = openItems();
    dao::Recordset rs = db.OpenRecordset("Select * from gWH order by Warehouse asc");
    list.Clear();
    list.AddItem(AllWarehouses);
    for (; !rs.EOF_(); rs.MoveNext()) list.AddItem(listed(rs, "Warehouse"));
  });
  // Selected outside the block and only after success: the selection runs Combo1's click handler,
  // which thus takes no part in a repeated attempt.
  if (ok) list.setText(AllWarehouses);
}

void LoadStockLocationFilter(ui::Form& w) {
  const DeskView desk;
  ui::ComboBox& list = w.combo("Combo2");
  const std::string warehouse = w.combo("Combo1").Text();
  host::runDataRoutine({"VM149", "Retrieval Failed", kRetrievalMessage}, [&] {
    dao::Database db = openItems();
    dao::Recordset rs =
        warehouse != AllWarehouses && !warehouse.empty()
            ? db.OpenRecordset("Select * from StockLoc where [Warehouse] = ? order by StkLoc asc",
                               {vb::UCase(vb::Trim(warehouse))})
            : db.OpenRecordset("Select * from StockLoc order by stkLoc asc");
    // Under the ALL entry a location name alone would not tell which warehouse is meant, so A1 of
    // MAIN is listed as "s.A1 (w.MAIN)"; parseFilters splits it again.
    const bool qualified = vb::UCase(warehouse) == AllWarehouses;
    list.Clear();
    list.AddItem(AllLocations);
    for (; !rs.EOF_(); rs.MoveNext())
      list.AddItem(qualified ? "s." + listed(rs, "StkLoc") + " (w." + listed(rs, "Warehouse") + ")"
                             : listed(rs, "StkLoc"));
  });
}

void LoadCompanyFilter(ui::Form& w) {
  const DeskView desk;
  ui::ComboBox& list = w.combo("Combo4");
  host::runDataRoutine({"VM211", "Retrieval Error", kRetrievalMessage}, [&] {
    list.Clear();
    list.AddItem(AllCompanies);
    // Leaving the block normally counts as success, so the list keeps just its ALL entry and no
    // message appears.
    if (!contactAddInAnswers()) return;
    dao::Database db = dao::OpenDatabase(host::ctx().PelloryDataPath + "\\gTessary.mdb", false, false);
    dao::Recordset rs = db.OpenRecordset(
        "SELECT Company_Name from Listing where Category <> 'INACTIVE' order by Company_Name asc");
    for (; !rs.EOF_(); rs.MoveNext()) list.AddItem(vb::Trim(column(rs, "Company_Name")));
  });
}

void LoadEquipmentFilter(ui::Form& w) {
  const DeskView desk;
  ui::ComboBox& list = w.combo("Combo5");
  const bool equipmentAddIn = present(host::ctx().DravlinDataPath);
  host::runDataRoutine({"VM273", "Retrieval Failed", kRetrievalMessage}, [&] {
    // The description lookups share one connection, closed however the attempt ends.
    struct EquipmentDatabase {
      bool open;
      ~EquipmentDatabase() {
        if (open) host::ignoreErrors(shared::CloseEquipmentDatabase);
      }
    } equipment{equipmentAddIn};
    // Opened after the guard exists, so that a failure during opening also ends in the close.
    if (equipmentAddIn) shared::OpenEquipmentDatabase();
    dao::Database db = openItems();
    dao::Recordset rs = db.OpenRecordset("Select Distinct AssocItem from gAssoc order by AssocItem ASC");
    list.Clear();
    list.AddItem(AllEquipment);
    for (; !rs.EOF_(); rs.MoveNext()) {
      // The entry shows the id in upper case, while the description is looked up with the letters
      // as stored: e7 gives "E7: " and the description of e7.
      const std::string id = vb::Trim(column(rs, "AssocItem"));
      list.AddItem(vb::UCase(id) + ": " + shared::GetEquipmentDescription(id));
    }
  });
}

void LoadOperationalStates() {
  const std::string& folder = host::ctx().DravlinDataPath;
  if (!present(folder)) return;
  std::vector<std::string>& cache = state().OpStatusCache;
  // A read that fails later leaves the cache empty or partly filled, as its error is ignored.
  cache.clear();
  host::ignoreErrors([&] {
    dao::Database db = dao::OpenDatabase(folder + "\\gEInfo.mdb", false, false);
    dao::Recordset rs = db.OpenRecordset("SELECT * FROM OpStatus");
    for (; !rs.EOF_(); rs.MoveNext())
      cache.push_back(column(rs, "Op_Status") + MiddleDot + MiddleDot + column(rs, "OpState"));
  });
}

int GetOperationalState(const std::string& status) {
  if (vb::Trim(status).empty()) return 2;
  const std::string separator = std::string(MiddleDot) + MiddleDot;
  // An entry such as "RUNNING··1" is matched on the part before the separator, exactly and with
  // letter case, and its last character gives 1.
  for (const std::string& entry : state().OpStatusCache) {
    if (entry.substr(0, entry.find(separator)) != status) continue;
    // The entry is not empty even for blank columns, since the separator is always in it; a blank
    // state ends in the separator and gives 2.
    const char last = entry.back();
    return last == '1' ? 1 : last == '0' ? 0 : 2;
  }
  // Also reached for each non-blank status while the cache is empty.
  return 0;
}

FilterTexts filterTextsOf(ui::Form& w) {
  return {w.combo("Combo1").Text(), w.combo("Combo2").Text(), w.combo("Combo3").Text(),
          w.combo("Combo4").Text(), w.combo("Combo6").Text()};
}

void LoadWarehouseFilter() {
  LoadWarehouseFilter(browserWindow());
}
void LoadStockLocationFilter() {
  LoadStockLocationFilter(browserWindow());
}
void LoadCompanyFilter() {
  LoadCompanyFilter(browserWindow());
}
void LoadEquipmentFilter() {
  LoadEquipmentFilter(browserWindow());
}

}  // namespace browser
