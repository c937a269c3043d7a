// The report editor: administrators list, select, edit, save and delete the user-defined reports
// with their minimum access level, create new ones, look up the macros and the field dictionary,
// edit a statement enlarged, and test-run the saved statement into the output window.
#pragma once

#include <string>

#include "shared/loadedrows.h"
#include "ui/form.h"

namespace reports {

class frmRepEdit : public ui::Form {
 public:
  frmRepEdit();
  void List1_Click();      // select a report
  void Command17_Click();  // save
  void Command13_Click();  // delete
  void Command14_Click();  // new report
  void Command2_Click();   // macro list
  void Command1_Click();   // field dictionary
  void Command4_Click();   // test run
  void Command5_Click();   // close
  void Label2_Click();     // the statement enlarged

 private:
  void Form_Load();
  void Form_Resize();
  void List1_KeyDown(ui::EventArgs& e);
  void edited();
  void loaded();
  int selectedAccess();

  // The report selected last, as read: its title, its row, and the statement and access level
  // the window showed for it. A save writes only what differs from what was shown, under that
  // title; nothing is loaded after a delete or a failed selection.
  std::string loadedTitle_;
  shared::LoadedRows loadedRow_;
  std::string shownSql_;
  int shownAccess_ = -1;
};

// The editor's test run of its selected report (VM222, VM223): the output window dressed and
// shown modally.
void RunEditorTest();

}  // namespace reports
