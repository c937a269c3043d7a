// The date-range prompt "Select a Date Range": a starting and an ending date shown in the host's
// date format and carried as "MM/DD/YYYY" in two hidden labels; each date is picked with the host
// library's calendar.
#pragma once

#include "ui/form.h"

namespace reports {

class frmDateRange : public ui::Form {
 public:
  frmDateRange();
  void Command29_Click();  // calendar of the starting date
  void Command1_Click();   // calendar of the ending date
  void Command3_Click();   // continue
  void Command2_Click();   // cancel

 private:
  void Form_Load();
  void Text2_KeyDown(ui::EventArgs& e);
  void Text1_KeyDown(ui::EventArgs& e);
  // Picks one date: its box and hidden label, the calendar failure code.
  void pickDate(const char* box, const char* hidden, const char* code);
};

}  // namespace reports
