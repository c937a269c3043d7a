// The external inventory file import window: the administrator picks a comma-separated file of
// stock records, runs it, and reads a colour-coded process log of what each line did, with the
// counts of successes and failures; the log can be copied to the clipboard.
#pragma once

#include <string>

#include "bulk/importrecord.h"
#include "ui/form.h"

namespace bulk {

class frmFileImport : public ui::Form, public ImportLog {
 public:
  frmFileImport();
  void Form_Load();
  void Command1_Click();   // choose the file
  void Command13_Click();  // run the import
  void Command31_Click();  // copy the log
  void Command2_Click();   // close
  void Command3_Click();   // the palette, entry by entry

  // The process log: error entries always; OK and info entries only while "Only show errors."
  // is clear. An error entry ends with the current line number and item.
  void error(const std::string& message) override;
  void ok(const std::string& message) override;
  void info(const std::string& message) override;

 private:
  void heading(const std::string& text, int colour = 15);
  void append(const std::string& text, int paletteIndex);
  bool onlyErrors();
  void runImport();
  void count(const char* label, long& counter);

  std::string currentLine_, currentItem_;
  bool running_ = false;
};

// The administration window's file import button: shows the window modally.
void OpenFileImport();

}  // namespace bulk
