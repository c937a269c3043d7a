// The backup window: copies the item database GTALM.MDB of the active folder to GTALM.BAK in the
// backup folder, or copies that backup back over the item database and ends the program. The two
// folders are the ones its opener writes into Label4 and Label5.
#pragma once

#include <string>

#include "ui/form.h"

namespace admin {

// The site's claim of a backup or restore (host::BatchClaim::ofSite): one at a time.
inline constexpr const char* BackupJob = "BACKUP";

class frmBackup : public ui::Form {
 public:
  frmBackup();
  void Command1_Click();  // perform the selected activity
  void Command15_Click();

 private:
  void Form_Load();
  void backup(const std::string& database, const std::string& copy);
  void restore(const std::string& database, const std::string& folder);
  // The VM205 report: its host log line and its box with `message`.
  void failed(const std::string& message);
};

}  // namespace admin
