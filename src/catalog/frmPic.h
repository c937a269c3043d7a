// The part image window: chooses the picture file of the item being edited. The path is shown
// locked, previewed (BMP, JPG and GIF files; a stock picture for other files and for none), may be
// cleared, and on save goes back into the item editor's picture path (Label14). A file on a
// mounted network share is kept in its network form.
#pragma once

#include <string>

#include "ui/form.h"

namespace catalog {

class frmPic : public ui::Form {
 public:
  frmPic();
  void Form_Load();
  void Command1_Click();   // browse
  void Command13_Click();  // save into the item editor
  void Command3_Click();   // clear
  void Command2_Click();   // close
  void Image1_Click();     // zoom
  // The preview rule applied to `path`.
  void preview(const std::string& path);
};

// The path as the window stores a chosen file: upper-cased, or on a network share the share's
// network location followed by the rest of the path upper-cased.
std::string storedPicturePath(const std::string& chosen);

}  // namespace catalog
