// The reporting options window: chooses the header picture of every printout (the standard one
// or a picture file of the user's own), shows either enlarged, lists the replacement tags that
// templates may use, and saves the choice into the eKeys rows rptHeader and rptFile.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shared/loadedrows.h"
#include "ui/form.h"

namespace reports {

class frmRepHdr : public ui::Form {
 public:
  frmRepHdr();
  // Shows the held header setting in the options and the path box, and keeps it with its rows as
  // read: a save writes only what the user changed over them.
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

  bool shownOwn_ = false;
  std::string shownPath_;
  std::map<std::string, shared::LoadedRows> shownRows_;
};

// The tag legend, in its order.
const std::vector<std::string>& tagLegend();

// Writes the eKeys rows given (variable, value) over `loaded`, the rows as the window read them
// (VM128 after the retries). Saved, or ChangedMeanwhile (nothing written) when one of the rows
// was changed since, or Failed.
enum class HeaderSave { Saved, ChangedMeanwhile, Failed };
HeaderSave SaveReportHeader(const std::map<std::string, shared::LoadedRows>& loaded,
                            const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace reports
