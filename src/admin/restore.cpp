#include "admin/restore.h"

#include <vector>

#include "dao/dao.h"
#include "dao/files.h"
#include "schema/tables.h"
#include "schema/upgrade.h"

namespace admin {

namespace {

// A backup that the upgrade steps cannot bring to the current layout, and why.
struct NotUpgradable {
  std::string why;
};
// A backup made by a newer program: what it holds that this one does not know.
struct NewerLayout {
  std::string what;
};

// Why the check of the copy refused the backup; "" for any other failure.
std::string unsoundBackup(const dao::Error& e) {
  switch (e.Number()) {
    case 3343:
      return "it is not a database file";
    case 3049:
      return "it is damaged";
    case 3031:
      return "it does not open with the database password";
    case 3078: {
      const std::string& text = e.Description();
      const auto open = text.find('\''), close = text.find('\'', open + 1);
      return "it has no table " +
             (close == std::string::npos ? std::string() : text.substr(open + 1, close - open - 1));
    }
    default:
      return "";
  }
}

// Failures of the disk or of another process holding a file, which say nothing of the backup.
bool diskOrLock(const dao::Error& e) {
  switch (e.Number()) {
    case 3043:
    case 3045:
    case 3051:
    case 3218:
      return true;
    default:
      return false;
  }
}

// Brings the checked copy to the current layout and into line with the site's settings file
// `settings`, or says why it cannot be.
void bringToCurrentLayout(const std::string& copy, dao::Database& settings) {
  if (std::string unknown = schema::UnknownItemLayout(copy); !unknown.empty()) throw NewerLayout{unknown};
  std::string lacking;
  try {
    lacking = schema::UpgradeItemFile(copy, settings);
  } catch (const dao::Error& e) {
    if (diskOrLock(e)) throw;
    throw NotUpgradable{"its upgrade failed (" + e.Description() + ")"};
  }
  if (!lacking.empty()) throw NotUpgradable{"it has no " + lacking};
}

// The settings file beside the item database file `database`: the site whose settings the
// restored file mirrors.
std::string settingsFileBeside(const std::string& database) {
  const auto slash = database.find_last_of("\\/");
  return (slash == std::string::npos ? std::string(".") : database.substr(0, slash)) + "\\gCtrl.mdb";
}

}  // namespace

std::string restoreItemDatabase(const std::string& database, const std::string& backup) {
  std::vector<std::string> tables;
  for (const dao::TableDef& t : schema::firstInstallationTables(schema::DataFile::Items))
    tables.push_back(t.Name);
  try {
    dao::Database settings =
        dao::OpenDatabase(settingsFileBeside(database), false, false, dao::connectString());
    dao::ReplaceDatabase(database, backup, tables,
                         [&](const std::string& copy) { bringToCurrentLayout(copy, settings); });
  } catch (const NewerLayout& e) {
    return "The GTALM.BAK database in the backup path was made by a newer version of Tallimar: it has " +
           e.what + ", which this version does not know.";
  } catch (const NotUpgradable& e) {
    return "The GTALM.BAK database in the backup path cannot be brought to the current layout: " + e.why +
           ".";
  } catch (const dao::Error& e) {
    const std::string reason = unsoundBackup(e);
    if (reason.empty()) throw;
    return "The GTALM.BAK database in the backup path is not a sound item database: " + reason + ".";
  }
  return "";
}

}  // namespace admin
