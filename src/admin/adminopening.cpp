#include "admin/adminopening.h"

#include <algorithm>
#include <string>

#include "admin/frmAdmin.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/retry.h"
#include "vb/strings.h"

namespace admin {

namespace {

std::string optionColumn(std::size_t n) {
  return "Select A" + std::to_string(n) + " from Controls";
}

std::vector<std::string> userList(const std::vector<std::string>& names) {
  std::vector<std::string> users;
  for (const std::string& name : names) users.push_back(vb::UCase(vb::Trim(name)));
  std::sort(users.begin(), users.end());
  return users;
}

StoredKeys::Values retention(const host::AdminFields& fields) {
  return {{"Tlog", vb::Trim(fields.Text3)}};
}

}  // namespace

AdminOpening readAdminOpening(const host::AdminFields& shown) {
  AdminOpening opening;
  opening.shown = shown;
  opening.retention.load(retention(shown));
  host::ignoreErrors([&] {
    dao::Database db = openSettingsFile();
    for (std::size_t n = 0; n < shown.List1.size(); ++n)
      opening.options.push_back(shared::LoadedRows::read(db, optionColumn(n)));
    opening.superUsers = shared::LoadedRows::read(db, "Select Suser from SUser");
  });
  return opening;
}

host::AdminChanges adminChanges(const AdminOpening& opening, const host::AdminFields& now) {
  const host::AdminFields& was = opening.shown;
  host::AdminChanges changes;
  // The folders go to this installation's own pointer file, which no other program shares: written
  // on every save, as they always were.
  changes.folders = true;
  // The save goes to the gCtrl.mdb of the folder it leads to: another file than the one read
  // takes everything, with nothing to compare.
  const std::string& site = host::ctx().SitePath;
  const std::string target = vb::Trim(site).empty() ? folderOfField(now.Text1) : site;
  if (!host::sameFolder(target, host::ctx().DataPath) || now.List1.size() != was.List1.size()) return changes;
  changes.everything = false;
  changes.retention = !opening.retention.changed(retention(now)).empty();
  changes.superUsers = userList(now.List2) != userList(was.List2);
  for (std::size_t n = 0; n < now.List1.size(); ++n)
    if (now.List1[n].Selected != was.List1[n].Selected) changes.options.push_back(static_cast<int>(n));
  changes.stillStored = [&opening, changes = changes, tlog = retention(now)](dao::Database& db) {
    if (changes.retention && !opening.retention.stillStored(db, tlog)) return false;
    if (changes.superUsers && !opening.superUsers.stillStored(db)) return false;
    for (const int n : changes.options) {
      const auto i = static_cast<std::size_t>(n);
      if (i < opening.options.size() && !opening.options[i].stillStored(db)) return false;
    }
    return true;
  };
  return changes;
}

}  // namespace admin
