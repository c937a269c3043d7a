// The restore of the item database from its backup: a copy of the backup takes the database's
// place only when it reads as a sound item database and holds the current layout, an older
// backup being brought to it on the copy first (one made by a newer program is refused), and only
// while no other Tallimar process has the database open. The copy takes the place in
// rollback-journal mode and agrees with the site's settings file beside the database (gCtrl.mdb),
// whose reorder trigger it mirrors. Whatever lay beside the replaced file (a crashed writer's
// journal) plays no part in the restored one.
#pragma once

#include <string>

namespace admin {

// Puts a copy of the backup file `backup` in the place of the item database file `database`.
// Returns "" when done; otherwise the sentence that says why the backup was refused, the database
// left as it was. Throws dao::Error for any other failure (3045 while another process has the
// database open, 3043 for a disk error), the database then as it was, or as SQLite recovers it.
std::string restoreItemDatabase(const std::string& database, const std::string& backup);

}  // namespace admin
