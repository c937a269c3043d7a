// The hazardous-material windows: frmHazMat shows an item's hazard diamond (fire, health,
// reactivity and special hazard) beside its notes, read-only for the main window or editable for
// the item editor, which gets the notes and the code back on save; frmHazards chooses the four
// ratings and writes them into frmHazMat. Neither touches a database.
#pragma once

#include <QPixmap>
#include <string>

#include "ui/form.h"

namespace details {

class frmHazMat : public ui::Form {
 public:
  frmHazMat();
  void Form_Load();
  void Form_Resize();
  void Command3_Click();   // save into the item editor
  void Command31_Click();  // copy the notes
  void Command28_Click();  // attachments
  void Command2_Click();   // close
  void Picture2_Click();   // open the rating chooser, preselected from the labels
};

class frmHazards : public ui::Form {
 public:
  frmHazards();
  void Form_Load();
  void Command13_Click();  // write the chosen ratings into frmHazMat
  void Command2_Click();   // close
};

// The diamond of frmHazMat from a hazard code: positions 1 to 3 the ratings, position 4 the special
// hazard (its text, strike-through and radiation picture; an unknown code leaves them as they are).
void showHazardCode(frmHazMat& window, const std::string& code);

// The item editor's road: its notes and code in, editable, shown modally; saving hands them back.
void OpenHazMatEditor(const std::string& notes, const std::string& code);
// The main window's road: the item's stored notes ("(None)" when empty) and code, read-only, with
// the attachments button (showing `attachmentsPicture`), shown modally.
void OpenHazMatView(const std::string& notes, const std::string& code, const QPixmap& attachmentsPicture);
// The main window's hazardous-material button for `item`: its notes and code read from gItems
// (VM113 after the last failed attempt), then the view mode with the picture of the main window's
// attachments button. Nothing opens for a blank item; an unknown one says so.
void ShowItemHazMat(const std::string& item);

}  // namespace details
