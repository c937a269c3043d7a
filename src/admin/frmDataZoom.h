// The data zoom window: one text of any length in a large read-only box, its length, and a copy
// to the clipboard. Windows open it from the labels beside values that may not fit their fields:
// ShowDataZoom puts the text in and shows the window modally. The report editor alone unlocks the
// text and shows the write-back button (Command13), which writes the text into frmRepEdit's Text1.
#pragma once

#include <string>

#include "ui/form.h"

namespace admin {

class frmDataZoom : public ui::Form {
 public:
  frmDataZoom();
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void Command1_Click();   // copy
  void Command13_Click();  // write back into the report editor
  void cmdCancel_Click();
};

// Puts `text` into the zoom window's Text1 and shows the window modally.
void ShowDataZoom(const std::string& text);
// The report editor's statement: unlocked, in a fixed-width font, with the write-back button.
void ShowStatementZoom(const std::string& statement);

}  // namespace admin
