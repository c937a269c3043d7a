// The summary counts: how many rows thirteen tables of the item database hold, counted when the
// window loads. The window also carries the three equipment-state pictures.
#pragma once

#include "ui/form.h"

namespace admin {

class frmSummary : public ui::Form {
 public:
  frmSummary();
  void Command15_Click();

 private:
  void Form_Load();
};

}  // namespace admin
