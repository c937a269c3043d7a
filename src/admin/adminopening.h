// What the administration window showed when it opened, and the stored rows behind it: the
// option columns one by one, the super-user list and the retention. Its save writes only what
// its user changed, and only while each of those rows still holds what was read.
#pragma once

#include <vector>

#include "admin/settingsdata.h"
#include "host/options.h"
#include "shared/loadedrows.h"

namespace admin {

struct AdminOpening {
  host::AdminFields shown;
  std::vector<shared::LoadedRows> options;  // "Select An from Controls", entry n
  shared::LoadedRows superUsers;
  StoredKeys retention;  // Tlog
};

// Reads the stored rows behind `shown` from the data folder's gCtrl.mdb. A row that cannot be
// read is not compared.
AdminOpening readAdminOpening(const host::AdminFields& shown);

// What a save of `now` writes, with the check of what `opening` read. A change of the data
// folder writes everything to the new folder, as a first save there.
host::AdminChanges adminChanges(const AdminOpening& opening, const host::AdminFields& now);

}  // namespace admin
