// The lookup-table editor: shows one lookup list in a grid, picks a value from it, and lets users
// entitled to change lookup tables add and delete values (through the list's maintenance
// routine). Opened modally by the windows that need a lookup value; see OpenLookupTable.
#pragma once

#include <string>

#include "ui/form.h"

namespace ui {
class ComboBox;
}

namespace catalog {

class frmLookup : public ui::Form {
 public:
  frmLookup();

  // Refreshes the data control Data1, which the opening window points at the list's database
  // file and record source: MSFlexGrid1, bound to it, shows a header row with the column names,
  // then one row per record, the value in column 0. A failure leaves the grid as it was.
  void refreshData();

  // The number of values the grid shows.
  int entryCount();

  void Command14_Click();  // open the add panel
  void Command16_Click();  // save the new value
  void Command5_Click();   // close the add panel
  void Command13_Click();  // delete the current value
  void Command1_Click();   // close without a pick
  void pick();             // the current row's value becomes LookupResult

 private:
  void Form_Load();
  void Form_Activate();
  void Text1_KeyPress(ui::EventArgs& e);
  void MSFlexGrid1_KeyDown(ui::EventArgs& e);
  void MSFlexGrid1_KeyPress(ui::EventArgs& e);
  void setEditing(bool editing);
  void showCount();
};

// The opening protocol: points the editor at the list of `code` with its prompt and entry length,
// sets LookupCode, empties LookupResult, keeps `prevText` in LookupPrevText and shows the editor
// modally. Returns LookupResult ("" when nothing was picked).
std::string OpenLookupTable(const std::string& code, int maxLength, const std::string& prevText);

// After the editor closed: the picked value upper-cased, or else the text from before.
void applyLookupResult(ui::ComboBox& list);

// The prompt and the entry length the editor takes for a code ("" and 0 for another code).
std::string lookupPrompt(const std::string& code);
int lookupMaxLength(const std::string& code);

}  // namespace catalog
