// The add-in connectivity window: which of the five sibling add-ins were found (by the data
// folder each reported) and what each one adds.
#pragma once

#include "ui/form.h"

namespace admin {

class frmAddinEffects : public ui::Form {
 public:
  frmAddinEffects();
  // Sets the five panels from the sibling data folders as last detected.
  void showLinks();
  void Command2_Click();

 private:
  void Form_Load();
};

}  // namespace admin
