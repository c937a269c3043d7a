/*
 * Builds a whole demo site below one root folder: the host's databases and texts, the add-in's own
 * databases with sample stock, the sibling add-ins' data and the host profile. The order of the
 * steps matters, because the installed layout provides the item database that the stock, the
 * picture and two of the siblings then open. The profile is written last and looked for first, so
 * its presence marks a site that was built to the end. Failures come out as exceptions, and files
 * written up to then stay on disk.
 */
#include "demosite.h"

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dao/dao.h"
#include "demosiblings.h"
#include "demostock.h"
#include "demotrans.h"
#include "guides.h"
#include "hostlib/kelvast.h"
#include "schema/install.h"
#include "schema/tables.h"
#include "vb/strings.h"

namespace demo {

namespace {

namespace fs = std::filesystem;

// A new database file with its tables (Jet DDL) and rows (statements with bound values).
struct Table {
  const char* ddl;
  // Needs one "?" for each value in a row, in the order of the columns it names.
  const char* insert;
  std::vector<dao::Params> rows;
};

// Tables are created in the order given, each followed directly by its rows; the file is closed on
// return, so a later step can open it anew.
void createFile(const fs::path& file, const std::vector<Table>& tables) {
  fs::create_directories(file.parent_path());
  dao::Database db = dao::CreateDatabase(file.string(), dao::databasePassword());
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
  // A file that could not be opened leaves the stream in a failed state, so this check after the
  // writing covers the opening too.
  if (!out) throw std::runtime_error("cannot write the host profile");
}

// The host library's company and support texts, which printouts carry in their heading.
void writeCompanyTexts(const fs::path& hostFolder) {
  // The stream does not create folders: hostFolder has to exist, which buildDemoSite sees to
  // beforehand.
  std::ofstream out(hostFolder / hostlib::CompanyFileName);
  out << "[Company]\nName=Demo Plant Maintenance\nAddress1=14 Quarry Road\nAddress2=Building 3\n"
         "City=Millbrook\nState=ON\nZip=K0L 2H0\nTelephone=555-0142\nFax=555-0143\n"
         "WebSite=www.example.com\n"
         "\n[Support]\nAdministrator=ADMINISTRATOR\nAdministratorPhone=555-0100\n"
         "SupportNumber=555-0199\nSupportEMail=support@example.com\n";
  if (!out) throw std::runtime_error("cannot write the company texts");
}

// A picture of one item, drawn here, in the site's picture folder; the item stores its path
// upper-cased, as the item editor stores every path.
void addItemPicture(const fs::path& root) {
  const fs::path file = root / "pictures" / "brg-6306-zz.png";
  fs::create_directories(file.parent_path());
  QImage picture(160, 120, QImage::Format_RGB32);
  picture.fill(QColor(0xF4, 0xF4, 0xF0));
  {
    // The block ends the painter before the picture is saved; a painter must not be active on an
    // image that is in use elsewhere.
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(80, 60);
    p.setPen(QPen(QColor(0x30, 0x34, 0x3C), 3));
    p.setBrush(QColor(0xB8, 0xBE, 0xC8));
    // The discs are painted from large to small, each covering the middle of the one before. The
    // radius of 54 around y = 60 leaves 6 pixels above and below in the 120-pixel height, and the
    // bore repeats the background color to look like a hole.
    p.drawEllipse(centre, 54, 54);  // the outer ring
    p.setBrush(QColor(0x8A, 0x92, 0x9E));
    p.drawEllipse(centre, 40, 40);  // the shield
    p.setBrush(QColor(0xF4, 0xF4, 0xF0));
    p.drawEllipse(centre, 22, 22);  // the bore
  }
  if (!picture.save(QString::fromStdString(file.string()), "PNG"))
    throw std::runtime_error("cannot write " + file.string());
  const std::string stored = vb::UCase(file.string());
  dao::Database items = dao::OpenDatabase((root / "data" / schema::file::gTalm).string());
  // An update that finds no such item changes nothing and raises no error, so the sample stock has
  // to be stored before this runs.
  items.Execute("Update gItems set ImagePath = ? where Item = 'BRG-6306-ZZ'", {stored});
  items.Close();
}

}  // namespace

void buildDemoSite(const std::string& rootText) {
  // Made absolute because paths derived from it are stored in the databases (Location, BackupDB,
  // ImagePath) and must not depend on the folder the program was started in.
  const fs::path root = fs::absolute(rootText);
  // An existing site is refused before anything is written, so its data stays as it is.
  if (fs::exists(root / "host-profile.ini"))
    throw std::runtime_error(root.string() + " already holds a site");
  fs::create_directories(root / "host" / "log");
  writeCompanyTexts(root / "host");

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
  // EMPS and usites are linked by EmpNo and repeat the role, as text in one and as a number in the
  // other: 2, 1 and 0 for the three users. SiteID 1 is the Demo Plant row of gSites.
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
    // There is no Where clause, so every row of eConfig gets the backup folder.
    pointer.Execute("Update eConfig set BackupDB = ?", {(root / "backup").string()});
    pointer.Close();
  }
  // The stock comes first: the transactions, the picture and the siblings' rows refer to its
  // items.
  addSampleStock((root / "data").string());
  addSampleTransactions((root / "data").string());
  addItemPicture(root);
  // The help files of the program folder; a builder without a GUI application (the benchmarks'
  // generated site) leaves them out.
  help::writeGuides((root / "program" / "helpvm").string());

  // The siblings' data files, each in its data folder; their program folders in siblings/<name>.
  const fs::path siblings = root / "siblings";
  const fs::path items = root / "data" / schema::file::gTalm;
  // corvane is not in the list because addMailAddIn creates its folder together with the outbox.
  for (const char* name : {"dravlin", "pellory", "sorbeck", "ombrane"})
    fs::create_directories(siblings / name);
  addEquipmentAddIn(siblingDataFolder(root, "dravlin"), items);
  addContactsAddIn(siblingDataFolder(root, "pellory"));
  // Also writes to the item database, adding reservations for the parts of the open work orders.
  addMaintenanceAddIn(siblingDataFolder(root, "sorbeck"), items);
  addPurchasingAddIn(siblingDataFolder(root, "ombrane"));
  addMailAddIn(siblings / "corvane");

  writeProfile(root);
}

// The sibling's name is ignored: all of them share the add-in's data folder, so their file names
// must not clash with each other or with the add-in's own. Callers still pass the name, which
// keeps the choice of folder in this one place.
fs::path siblingDataFolder(const fs::path& root, const std::string&) {
  return root / "data";
}

}  // namespace demo
