/*
 * Builds two data files in the given folder, puts two rows into each order table and leaves both
 * parts tables empty. The host context is pointed at the folder last, once both files are filled.
 */
#include "support/maintenance.h"

#include <filesystem>

#include "dao/dao.h"
#include "host/context.h"
#include "schema/install.h"

namespace testsupport {

void createMaintenanceAddIn(const std::string& folder) {
  std::filesystem::create_directories(folder);
  // WOParts and cParts are both created from this column list, so a change here alters both.
  const char* parts =
      "(WONum TEXT(50), TaskNum TEXT(50), Part TEXT(70), PartQty TEXT(50), PartCost TEXT(50), "
      "Inventoried LONG)";
  dao::Database tasks = dao::CreateDatabase(folder + "/gTasks.mdb", dao::databasePassword());
  tasks.Execute("CREATE TABLE OpenWO (WONum TEXT(50), TaskNum TEXT(50))");
  tasks.Execute(std::string("CREATE TABLE WOParts ") + parts);
  // The blanks around T1 are stored as part of the value, so a lookup of plain T1 has to trim.
  tasks.Execute("Insert into OpenWO (WONum, TaskNum) values ('000042', ' T1 ')");
  tasks.Execute("Insert into OpenWO (WONum, TaskNum) values ('*7', 'T7')");
  dao::Database closed = dao::CreateDatabase(folder + "/gWOC.mdb", dao::databasePassword());
  closed.Execute(
      "CREATE TABLE WOC (WONum TEXT(50), TaskNum TEXT(50), RoutItem TEXT(50), CloseType TEXT(10))");
  closed.Execute(std::string("CREATE TABLE cParts ") + parts);
  closed.Execute(
      "Insert into WOC (WONum, TaskNum, RoutItem, CloseType) values ('000050', 'C1', ' PUMP 3 ', '0')");
  closed.Execute("Insert into WOC (WONum, TaskNum, RoutItem, CloseType) values ('000060', 'C2', Null, '2')");
  host::ctx().SorbeckDataPath = folder;
}

}  // namespace testsupport
