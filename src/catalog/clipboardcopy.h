// The copy-to-clipboard window: the user ticks which details of the item the main window shows
// and copies them as plain text, one field per line, with or without field titles.
#pragma once

#include <string>

#include "ui/form.h"

namespace catalog {

class frmMainClip : public ui::Form {
 public:
  frmMainClip();

  void Command4_Click();   // tick every field
  void Command3_Click();   // untick every field
  void Command20_Click();  // copy
  void Command5_Click();   // close

  // The main window's manufacturer/vendor rows as copied lines, with or without titles.
  std::string BuildMfgVendText(bool titles);

 private:
  void Form_Load();
  void setAll(int value);
};

}  // namespace catalog
