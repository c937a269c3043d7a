// The host accounts that the alert and notification windows offer: every account of the host's
// EMPS, or, when the host forces a data folder, only the users of the current site (a usites row
// for HostSiteID whose role is not -1).
#pragma once

#include <string>
#include <vector>

#include "dao/dao.h"

namespace alerts {

// The host's user database g_udat.mdb, opened shared and writable.
dao::Database openUserDatabase();

// One account: its name (EmpName) and address (EMail), each trimmed, Null as "".
struct HostAccount {
  std::string name, email;
};
// The accounts in the order the query gives them; with `withAddress` only those with an address.
// Raises the engine's error; the caller's error handling takes it.
std::vector<HostAccount> hostAccounts(bool withAddress);
// Their names only.
std::vector<std::string> hostAccountNames();

// The index of the list entry equal to `text` without regard to case; -1 when there is none.
template <class List>
int entryIndexOf(const List& list, const std::string& text);

}  // namespace alerts

#include "vb/strings.h"

template <class List>
int alerts::entryIndexOf(const List& list, const std::string& text) {
  for (int i = 0; i < list.ListCount(); ++i)
    if (vb::equalsText(list.List(i), text)) return i;
  return -1;
}
