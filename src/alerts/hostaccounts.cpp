/*
 * Reads the EMPS rows of g_udat.mdb into trimmed name and address pairs, opening the database anew
 * for each call and closing it after the last row; the list of names is that same read with the
 * addresses dropped.
 */
#include "alerts/hostaccounts.h"

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/utilities.h"
#include "vb/strings.h"

namespace alerts {

dao::Database openUserDatabase() {
  return dao::OpenDatabase(host::ctx().UserDBPath + "\\g_udat.mdb", false, false, dao::connectString());
}

std::vector<HostAccount> hostAccounts(bool withAddress) {
  std::vector<HostAccount> accounts;
  dao::Database db = openUserDatabase();
  // A blank SitePath reads EMPS alone. Otherwise the join applies, with HostSiteID bound to its
  // parameter, while the optional address test is fixed text appended to the SQL.
  dao::Recordset rs =
      vb::Trim(host::ctx().SitePath).empty()
          ? db.OpenRecordset(withAddress ? "SELECT * from EMPS where EMail <> ''" : "SELECT * from EMPS")
          : db.OpenRecordset(
                "SELECT * from EMPS, usites where emps.empno = usites.empno and usites.siteid = ? and "
                "usites.role <> -1" +
                    std::string(withAddress ? " and emps.EMail <> ''" : ""),
                {host::utilities().HostSiteID});
  for (; !rs.EOF_(); rs.MoveNext())
    accounts.push_back(
        {vb::Trim(shared::textOf(rs["EmpName"].Value())), vb::Trim(shared::textOf(rs["EMail"].Value()))});
  rs.Close();
  db.Close();
  return accounts;
}

std::vector<std::string> hostAccountNames() {
  std::vector<std::string> names;
  for (const HostAccount& account : hostAccounts(false)) names.push_back(account.name);
  return names;
}

}  // namespace alerts
