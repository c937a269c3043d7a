// The manual e-mail parameters: the ten settings that govern e-mail sent by hand (whether it may
// be sent and by whom, which address sources the item e-mail offers, what it preselects). Shows
// the settings as held in memory; the save writes all ten to eKeys and to memory at once.
#pragma once

#include "ui/form.h"

namespace alerts {

class frmMailConfig : public ui::Form {
 public:
  frmMailConfig();
  void cmdSave_Click();
  void cmdClose_Click();

 private:
  void Form_Load();
};

// Writes the ten settings as `window` shows them into eKeys, then into the settings in memory.
// Retried as VM270; false after the last attempt (nothing changed then).
bool SaveMailParameters(frmMailConfig& window);

}  // namespace alerts
