#include "catalog/lookup_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "host/context.h"
#include "schema/install.h"
#include "shared/lookupequipment.h"
#include "ui/controls.h"

namespace lookuptest {

namespace {

using K = ui::Kind;

const ui::FormSpec kMain{"frmMain", "Main", 12000, 9000};
// What matters here are the names and kinds of the controls. Both combo boxes are unsorted, so
// their entries stay in the order in which a loader adds them.
const ui::ControlSpec kMainControls[] = {
    {K::ComboBox, "Combo3", "", 120, 120, 3000, 315, "Style=2"},
    {K::ComboBox, "Combo6", "", 120, 480, 3000, 315, "Style=2"},
    {K::TextBox, "Text1", "", 120, 840, 3000, 315},
    {K::TextBox, "Text3", "", 120, 1200, 3000, 315},
    {K::TextBox, "Text4", "", 120, 1560, 3000, 315},
    {K::TextBox, "Text5", "", 120, 1920, 3000, 315},
    {K::TextBox, "Text10", "", 120, 2280, 3000, 315},
    {K::TextBox, "Text8", "", 120, 2640, 3000, 315},
    {K::TextBox, "Text11", "", 120, 3000, 3000, 315},
    {K::TextBox, "Text2", "", 120, 3360, 3000, 315},
    {K::TextBox, "Text9", "", 120, 3720, 3000, 315},
    {K::TextBox, "Text12", "", 120, 4080, 3000, 315},
    {K::TextBox, "Text13", "", 120, 4440, 3000, 315},
    {K::TextBox, "Text16", "", 120, 4800, 3000, 315},
    {K::TextBox, "Text15", "", 120, 5160, 3000, 915, "MultiLine=1"},
    {K::Label, "Label13", "", 120, 6200, 3000, 255},
    {K::Grid, "Flx1", "", 3300, 120, 8000, 3000, "FixedRows=1;FixedCols=0;Cols=6;Rows=1"},
    {K::PictureBox, "Picture3", "", 3300, 3300, 900, 900},
    {K::PictureBox, "picFade", "", 3300, 4300, 3000, 120},
};

const ui::FormSpec kWH{"frmWH", "Warehouses", 8000, 6000};
// Unlike the main window's lists these are Sorted, so the list itself orders the entries, whatever
// order they are added in.
const ui::ControlSpec kWHControls[] = {
    {K::ComboBox, "Combo6", "", 120, 120, 3000, 315, "Style=2;Sorted=1"},
    {K::ComboBox, "Combo1", "", 120, 480, 3000, 315, "Style=2;Sorted=1"},
};

const ui::FormSpec kInvIn{"frmInvIn", "Check In", 8000, 6000};
const ui::ControlSpec kInvInControls[] = {
    {K::ComboBox, "Combo1", "", 120, 120, 3000, 315, "Style=2"},
};

// The folder is created first, with its parents if need be, because each add-in's file goes into a
// folder of its own that does not exist yet.
dao::Database create(const std::string& folder, const std::string& file) {
  std::filesystem::create_directories(folder);
  return dao::CreateDatabase(folder + "\\" + file, dao::databasePassword());
}

// A table of text columns.
void addTable(dao::Database& db, const char* name, std::initializer_list<const char*> columns) {
  dao::TableDef def;
  def.Name = name;
  for (const char* c : columns) {
    dao::FieldDef f;
    f.Name = c;
    // The failure tests depend on this limit: a value of 60 characters does not fit and makes the
    // insert fail.
    f.Size = 50;
    f.AllowZeroLength = true;
    def.Fields.push_back(f);
  }
  db.CreateTable(def);
}

}  // namespace

StandInMain::StandInMain() : Form(kMain, kMainControls) {}
StandInWH::StandInWH() : Form(kWH, kWHControls) {}
StandInInvIn::StandInInvIn() : Form(kInvIn, kInvInControls) {}

// The order matters: the context is reset before paths are written to it, the data layout is
// installed before DataPath points to it, and the windows are loaded last, when the files exist.
LookupSite::LookupSite() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tallimar-lookups-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so it needs a writable, null-terminated copy of the
  // pattern.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary site folder");
  root_ = buf.data();
  // Drops what an earlier test left in the shared context. It has to come before the assignments
  // below, which it would otherwise wipe out.
  host::resetContext();
  std::filesystem::create_directories(root_ + "/program");
  std::filesystem::create_directories(root_ + "/data");
  schema::installCurrentLayout(root_ + "/program", root_ + "/data");
  host::ctx().DataPath = root_ + "/data";
  catalog::resetLookupState();
  host::HostContext& c = host::ctx();
  c.UserLevel = "2";
  c.OptionFlags = std::string(56, '0');
  dravlin_ = root_ + "/dravlin";
  ombrane_ = root_ + "/ombrane";
  sorbeck_ = root_ + "/sorbeck";
  // A path set here is what makes an add-in count as installed; tests blank one to play its
  // absence.
  c.DravlinDataPath = dravlin_;
  c.OmbraneDataPath = ombrane_;
  c.SorbeckDataPath = sorbeck_;

  dao::Database e = create(dravlin_, "gEInfo.mdb");
  addTable(e, "Units", {"Unit"});
  addTable(e, "CostCenters", {"Account"});
  addTable(e, "Curr", {"CurrType"});
  addTable(e, "Building", {"Building"});
  addTable(e, "Equip",
           {"e_ID", "e_Desc", "e_Model", "e_Serial", "e_Asset", "e_Status", "e_WidthUnit", "e_HeightUnit",
            "e_DepthUnit", "e_WeightUnit", "e_CostCenter", "e_Curr", "e_Bldg"});
  // The saved queries return their values sorted, which the underlying tables do not promise.
  e.CreateQueryDef("qryUnits", "Select Unit from Units order by Unit");
  e.CreateQueryDef("qryCostCenters", "Select Account from CostCenters order by Account");
  e.CreateQueryDef("qryCurr", "Select CurrType from Curr order by CurrType");
  e.CreateQueryDef("qryBuilding", "Select Building from Building order by Building");
  e.Close();

  dao::Database p = create(ombrane_, "gOBMain.mdb");
  addTable(p, "Details", {"ReqHeaderID", "ItemPN", "ItemType", "UOM", "CostCenter", "Curr"});
  p.Close();

  dao::Database m = create(sorbeck_, "gTasks.mdb");
  addTable(m, "gTasks", {"IHCostC", "ConCostC"});
  addTable(m, "OpenWO", {"IHCostC", "ConCostC"});
  m.Close();

  // These registrations refer to the forms, which are declared earlier in the class. Members are
  // destroyed in reverse order, so each registration goes before its form does.
  mainIn_ = std::make_unique<catalog::WindowStandIn>("frmMain", main);
  whIn_ = std::make_unique<catalog::WindowStandIn>("frmWH", wh);
  invInIn_ = std::make_unique<catalog::WindowStandIn>("frmInvIn", invIn);
  main.Load();
  wh.Load();
}

// The equipment database is closed and the forms destroyed before the folder is deleted, so that
// nothing still uses the files. remove_all gets an error code because an exception must not leave
// a destructor.
LookupSite::~LookupSite() {
  shared::CloseEquipmentDatabase();
  ui::destroyForms();
  catalog::resetLookupState();
  host::resetContext();
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

// Each call opens the file anew from the site's own path, so the accessors keep working when a
// test changes the paths in the context.
dao::Database LookupSite::items() const {
  return shared::openDataFile(root_ + "/data", "gTalm.mdb");
}
dao::Database LookupSite::equipment() const {
  return shared::openDataFile(dravlin_, "gEInfo.mdb");
}
dao::Database LookupSite::purchasing() const {
  return shared::openDataFile(ombrane_, "gOBMain.mdb");
}
dao::Database LookupSite::maintenance() const {
  return shared::openDataFile(sorbeck_, "gTasks.mdb");
}

void LookupSite::exec(dao::Database& db, const std::string& sql, const dao::Params& params) {
  db.Execute(sql, params);
}

// Table and column names are pasted into the SQL and cannot be bound, so pass plain identifiers.
// There is no order by.
std::vector<std::string> LookupSite::column(dao::Database& db, const std::string& table,
                                            const std::string& col) {
  std::vector<std::string> values;
  dao::Recordset rs = db.OpenRecordset("Select " + col + " from " + table);
  for (; !rs.EOF_(); rs.MoveNext()) values.push_back(shared::textOf(rs[col].Value()));
  return values;
}

// Blanks just the path in the context; gEInfo.mdb stays on disk and equipment() can still read it.
void LookupSite::removeEquipmentAddIn() {
  host::ctx().DravlinDataPath = "";
}

void addItem(dao::Database& db, const std::string& item, const std::string& desc, const std::string& unit,
             const std::string& currency, const std::string& costCenter, const std::string& useWHCC,
             const std::string& active, const std::string& itemType) {
  dao::Params values;
  // Empty arguments are stored as Null, not as zero-length text: an item added without a currency
  // has Null in Currency. The order of this list must match the columns of the insert below.
  for (const std::string* v : {&item, &desc, &unit, &currency, &costCenter, &useWHCC, &active, &itemType})
    values.push_back(v->empty() ? vb::Variant::null() : vb::Variant(*v));
  db.Execute(
      "Insert into gItems (Item, [Desc], UnitofMeasure, Currency, CostCenter, UseWHCC, Active, ItemType) "
      "values (?, ?, ?, ?, ?, ?, ?, ?)",
      values);
}

}  // namespace lookuptest
