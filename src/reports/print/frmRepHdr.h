// The reporting options window: chooses the header picture of every printout (the standard one
// or a picture file of the user's own), shows either enlarged, lists the replacement tags that
// templates may use, and saves the choice into the eKeys rows rptHeader and rptFile.
#pragma once

#include <string>
#include <vector>

#include "ui/form.h"

namespace reports {

class frmRepHdr : public ui::Form {
 public:
  frmRepHdr();
  // Shows the held header setting in the options and the path box.
  void showHeaderSetting();
  void Option1_Click();
  void Option2_Click();
  void Command1_Click();   // choose the own picture
  void Command2_Click();   // show the own picture enlarged
  void Image1_Click();     // show the standard picture enlarged
  void Command16_Click();  // save
  void Command15_Click();  // close without saving

 private:
  void Form_Load();
  void enablePictureButtons(bool on);
};

// The tag legend, in its order.
const std::vector<std::string>& tagLegend();

// Stores the header setting (VM128 after the retries); false when it failed.
bool SaveReportHeader(bool ownHeader, const std::string& path);

}  // namespace reports
