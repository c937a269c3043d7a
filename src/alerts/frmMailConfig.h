// The manual e-mail parameters: the ten settings that govern e-mail sent by hand (whether it may
// be sent and by whom, which address sources the item e-mail offers, what it preselects). Shows
// the settings as held in memory; the save writes those the user changed to eKeys and all ten to
// memory at once.
#pragma once

#include <map>
#include <string>

#include "host/settings.h"
#include "shared/loadedrows.h"
#include "ui/form.h"

namespace alerts {

class frmMailConfig : public ui::Form {
 public:
  frmMailConfig();
  void cmdSave_Click();
  void cmdClose_Click();

  // The settings as the window showed them when it opened, and their eKeys rows as stored then.
  const host::SettingsState& shown() const { return shown_; }
  const std::map<std::string, shared::LoadedRows>& loadedRows() const { return loaded_; }

 private:
  void Form_Load();
  host::SettingsState shown_;
  std::map<std::string, shared::LoadedRows> loaded_;
};

// Writes the settings `window` shows changed into eKeys, then the ten into the settings in memory.
// Retried as VM270; false after the last attempt, or with `changedMeanwhile` set when the row of a
// changed setting was changed since the window opened (nothing changed then).
bool SaveMailParameters(frmMailConfig& window, bool& changedMeanwhile);

}  // namespace alerts
