#include "demosite.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dao/dao.h"
#include "demostock.h"
#include "demotrans.h"
#include "schema/install.h"
#include "schema/tables.h"

namespace demo {

namespace {

namespace fs = std::filesystem;

// A new database file with its tables (Jet DDL) and rows (statements with bound values).
struct Table {
  const char* ddl;
  const char* insert;
  std::vector<dao::Params> rows;
};

void createFile(const fs::path& file, const std::vector<Table>& tables) {
  fs::create_directories(file.parent_path());
  dao::Database db = dao::CreateDatabase(file.string(), schema::databasePassword());
  for (const Table& t : tables) {
    db.Execute(t.ddl);
    for (const dao::Params& row : t.rows) db.Execute(t.insert, row);
  }
  db.Close();
}

void writeProfile(const fs::path& root) {
  std::ofstream out(root / "host-profile.ini");
  out << "# The host's side of the demo site: what the host's console hands the add-in.\n"
         "# Folders are relative to this file's folder.\n"
         "ProgramFolder=program\n"
         "\n[R_PATH]\n"
         "HostPath1=host\nHostDBPath=host\nHostSysPath=host\nHostLogPath=host/log\nUserDBPath=host\n"
         "HostSDatPath=host\nHostLibPath=host\nSitePath=\n"
         "\n[R_USER]\n"
         "UserAccount=ADMIN\nUserName=ADMINISTRATOR\nUserTitle=Maintenance Manager\nUserClass=STAFF\n"
         "UserInfo5=\nUserInfo6=\nUserInfo7=\nUserInfo8=\nUserInfo9=\nUserInfo10=\nUserInfo11=\n"
         "UserWorkPhone=555-0100\nUserCellPhone=555-0101\nUserLevel=2\nUserDate=\n"
         "UserEMail=admin@example.com\nUserMultiInst=1\n"
         "\n[R_FLAG]\n"
         "HostFlag1=\nHostFlag2=\nHostFlag3=\nHostFlag4=\nRemindersOff=0\nROReminders=0\nCalendarMode=0\n"
         "ReminderDays=7\nHostFlag9=\nDateFormat=MM/DD/YYYY\nHostSiteName=Demo Plant\n";
  if (!out) throw std::runtime_error("cannot write the host profile");
}

// The equipment add-in's cost centers and buildings that the warehouse editor offers, among them
// those of the sample warehouses.
void addWarehouseLookups(const fs::path& root) {
  dao::Database equipment =
      dao::OpenDatabase((root / "siblings" / "dravlin" / "gEInfo.mdb").string(), false, false);
  equipment.Execute("Create Table CostCenters (Account Text(40))");
  equipment.Execute("Create Table Building (Building Text(50))");
  for (const char* account : {"ELEC", "FLEET", "HVAC", "MAINT", "PROD", "SAFETY"})
    equipment.Execute("Insert into CostCenters (Account) values (?)", {account});
  for (const char* building : {"BUILDING 1", "BUILDING 4", "GARAGE"})
    equipment.Execute("Insert into Building (Building) values (?)", {building});
  equipment.CreateQueryDef("qryCostCenters", "Select Account from CostCenters order by Account");
  equipment.CreateQueryDef("qryBuilding", "Select Building from Building order by Building");
  equipment.Close();
}

}  // namespace

void buildDemoSite(const std::string& rootText) {
  const fs::path root = fs::absolute(rootText);
  if (fs::exists(root / "host-profile.ini"))
    throw std::runtime_error(root.string() + " already holds a site");
  fs::create_directories(root / "host" / "log");

  // The host's databases.
  createFile(root / "host" / "g_sdat.mdb",
             {{"Create Table Keys ([Key] Text(50), [Value] Text(255))",
               "Insert into Keys ([Key], [Value]) values (?, ?)",
               {{"Retry_Count", "3"}}},
              {"Create Table gSites (SiteID Long, SiteName Text(50))",
               "Insert into gSites (SiteID, SiteName) values (?, ?)",
               {{1, "Demo Plant"}}},
              {"Create Table gSiteCfg (SiteID Long, Location Text(255), gAddin Text(50))",
               "Insert into gSiteCfg (SiteID, Location, gAddin) values (?, ?, ?)",
               {{1, (root / "data").string(), "Tallimar"}}}});
  createFile(root / "host" / "g_udat.mdb",
             {{"Create Table EMPS (EmpNo Long, EmpName Text(50), EMail Text(100), Role Text(10))",
               "Insert into EMPS (EmpNo, EmpName, EMail, Role) values (?, ?, ?, ?)",
               {{1, "ADMINISTRATOR", "admin@example.com", "2"},
                {2, "PAT STOCKMAN", "pat@example.com", "1"},
                {3, "VIEWER", vb::Variant::null(), "0"}}},
              {"Create Table usites (EmpNo Long, SiteID Long, Role Long)",
               "Insert into usites (EmpNo, SiteID, Role) values (?, ?, ?)",
               {{1, 1, 2}, {2, 1, 1}, {3, 1, 0}}}});

  // The add-in's own files in the current layout, with the sample stock.
  for (const char* folder : {"program", "data", "backup"}) fs::create_directories(root / folder);
  schema::installCurrentLayout((root / "program").string(), (root / "data").string());
  {
    dao::Database pointer = dao::OpenDatabase((root / "program" / schema::file::vMain).string());
    pointer.Execute("Update eConfig set BackupDB = ?", {(root / "backup").string()});
    pointer.Close();
  }
  addSampleStock((root / "data").string());
  addSampleTransactions((root / "data").string());

  // The siblings' data.
  createFile(
      root / "siblings" / "dravlin" / "gEInfo.mdb",
      {{"Create Table OpStatus (Op_Status Text(50), OpState Text(50))",
        "Insert into OpStatus (Op_Status, OpState) values (?, ?)",
        {{"RUNNING", "1"}, {"DOWN", "0"}, {"STANDBY", "2"}}},
       {"Create Table Equip (e_ID Text(50), e_Desc Text(255), e_Model Text(50), e_Serial Text(50), "
        "e_Asset Text(50), e_Status Text(50))",
        "Insert into Equip (e_ID, e_Desc, e_Model, e_Serial, e_Asset, e_Status) values (?, ?, ?, ?, ?, ?)",
        {{SampleEquipment[0], "CHILLED WATER PUMP 1", "3X4-10", "RP-88213", "A-1001", "RUNNING"},
         {SampleEquipment[1], "PACKING LINE CONVEYOR", "CV-1200", "CV-55120", "A-2001", "DOWN"},
         {SampleEquipment[2], "AIR COMPRESSOR 50HP", "RS-50", "AC-10931", "A-3001", "STANDBY"},
         {SampleEquipment[3], "AIR HANDLER ROOF 2", "AH-20", "AH-44001", "A-4001", vb::Variant::null()}}}});
  createFile(root / "siblings" / "pellory" / "gTessary.mdb",
             {{"Create Table Listing (Company_Name Text(100), Category Text(50))",
               "Insert into Listing (Company_Name, Category) values (?, ?)",
               {{"ACME INDUSTRIAL SUPPLY", "VENDOR"},
                {"NORTHERN BEARINGS", "MANUFACTURER"},
                {"OLD PARTS CO", "INACTIVE"}}}});
  std::vector<Table> tasks = {
      {"Create Table Parts (WONum Text(20), TaskNum Text(10), Part Text(70), PartQty Text(20), "
       "PartCost Text(20), Inventoried Long)",
       "",
       {}},
      {"Create Table WOParts (WONum Text(20), TaskNum Text(10), Part Text(70), PartQty Text(20), "
       "PartCost Text(20), Inventoried Long)",
       "",
       {}},
  };
  tasks.push_back({"Create Table gTasks (WONum Text(20), IHCostC Text(50), ConCostC Text(50))", "", {}});
  tasks.push_back({"Create Table OpenWO (WONum Text(20), IHCostC Text(50), ConCostC Text(50))",
                   "Insert into OpenWO (WONum, IHCostC, ConCostC) values (?, ?, ?)",
                   {{"WO-1001", "MAINT", "MAINT"}, {"WO-1002", "FACILITIES", "FACILITIES"}}});
  createFile(root / "siblings" / "sorbeck" / "gTasks.mdb", tasks);
  createFile(root / "siblings" / "sorbeck" / "gWOC.mdb",
             {{"Create Table WOC (WONum Text(20), TaskNum Text(10), RoutItem Text(70), CloseType Long)",
               "Insert into WOC (WONum, TaskNum, RoutItem, CloseType) values (?, ?, ?, ?)",
               {{"WO-0990", "1", "PUMP-01", 0}}},
              {"Create Table cParts (WONum Text(20), TaskNum Text(10), Part Text(70), PartQty Text(20), "
               "PartCost Text(20), Inventoried Long)",
               "",
               {}}});
  createFile(root / "siblings" / "ombrane" / "gOBMain.mdb",
             {{"Create Table Header (ID Long, Status Text(20))",
               "Insert into Header (ID, Status) values (?, ?)",
               {{1, "OPEN"}, {2, "CLOSED"}}},
              {"Create Table Details (ReqHeaderID Long, ItemPN Text(70), ItemType Text(50), Qty Text(20), "
               "UOM Text(20), CostCenter Text(50), Curr Text(10))",
               "",
               {}},
              {"Create Table InvReorder (Item Text(70))", "", {}}});
  fs::create_directories(root / "siblings" / "corvane" / "outbox");
  addWarehouseLookups(root);

  writeProfile(root);
}

}  // namespace demo
