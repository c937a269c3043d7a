/*
 * Writes a fresh data file with two fixed requisition headers and one detail row per given line,
 * then points the host context at its folder.
 */
#include "support/purchasing.h"

#include <filesystem>

#include "dao/dao.h"
#include "host/context.h"

namespace testsupport {

void writeRequisitions(const std::string& folder, const std::vector<RequisitionLine>& lines) {
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/gOBMain.mdb";
  // Removing a file that is not there is no error, so a first call works too.
  std::filesystem::remove(file);
  dao::Database p = dao::CreateDatabase(file, dao::databasePassword());
  p.Execute("Create Table Header (ID Long, Status Text(20))");
  p.Execute("Create Table Details (ReqHeaderID Long, ItemPN Text(70), Qty Text(20), RQty Text(20))");
  p.Execute("Insert into Header (ID, Status) values (1, 'OPEN')");
  p.Execute("Insert into Header (ID, Status) values (2, 'CLOSED')");
  // ReqHeaderID ties a line to its header: 1 is the open one, 2 the closed one.
  for (const RequisitionLine& l : lines)
    p.Execute("Insert into Details (ReqHeaderID, ItemPN, Qty, RQty) values (?, ?, ?, ?)",
              {l.open ? 1 : 2, l.item, l.requested, l.received});
  p.Close();
  host::ctx().OmbraneDataPath = folder;
}

}  // namespace testsupport
