// The administration window: the 56 system options, the super users, the data and backup
// folders and the transaction retention, with the function buttons that open the maintenance
// windows. It shows and edits the working copy that the settings routines keep
// (host::options().Admin): the load fills the controls from it, the save writes them back and
// stores them. Closing discards the edits.
#pragma once

#include "admin/adminopening.h"
#include "ui/form.h"

namespace admin {

class frmAdmin : public ui::Form {
 public:
  frmAdmin();

  // The working copy into the controls, and back.
  void showStoredSettings();
  void keepWorkingCopy();

  void Command13_Click();  // save
  void Command2_Click();   // close
  void Command11_Click();  // add super users through the account picker
  void Command6_Click();   // remove the highlighted super user
  void Command8_Click();   // browse for the data folder
  void Command9_Click();   // browse for the backup folder

  // The function buttons.
  void Command5_Click();   // compact and repair the databases
  void Command12_Click();  // alert conditions
  void Command10_Click();  // reporting options
  void Command4_Click();   // report editor
  void Command15_Click();  // bulk delete
  void Command14_Click();  // defaults
  void Command17_Click();  // manufacturer/vendor mass update
  void Command18_Click();  // data clean-up
  void Command7_Click();   // backup / restore
  void Command16_Click();  // summary counts
  void Command1_Click();   // add-in connectivity
  void Command19_Click();  // start-up window size
  void Command20_Click();  // cost-center bulk change
  void Command21_Click();  // the whole transaction log
  void Command22_Click();  // archive transactions
  void Command23_Click();  // archive viewer
  void cmdFileImport_Click();

 private:
  void Form_Load();
  void List2_KeyDown(ui::EventArgs& e);
  void Text3_KeyPress(ui::EventArgs& e);
  void browse(const char* field, const char* filter, const char* initialName, const char* title,
              const char* expected, const char* refusal);
  bool refuseSave();
  AdminOpening opening_;

 public:
  // Shows a window of another area modally over this one, or says why it cannot.
  void showOver(ui::Form& window);
};

// The administration window as the main window's administration button opens it: a copy left
// loaded and hidden by an earlier use is unloaded first, so that the window loads afresh from the
// settings just read.
ui::Form& freshAdminWindow();

// The folder a field shows: the program folder for "$APP" (any case, blanks aside), else the
// field's text; both trimmed and upper-cased.
std::string folderOfField(const std::string& field);
// The folder without one final backslash (what is left trimmed); other folders as they are.
std::string withoutFinalBackslash(const std::string& folder);

}  // namespace admin
