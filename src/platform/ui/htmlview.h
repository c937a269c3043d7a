// A view of a local HTML page, which it can print (see PrintDocument for where pages go).
#pragma once

#include <string>

#include "ui/control.h"
#include "ui/dialogs.h"

namespace ui {

class HtmlView : public Control {
 public:
  HtmlView(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::HtmlView; }

  // Shows a local file (a path or a file: URL); raises DocumentComplete. False when the file
  // cannot be read. Relative names in the page (pictures, style sheets) resolve against
  // `baseFolder`, or the page's own folder when it is empty.
  bool Navigate(const std::string& path, const std::string& baseFolder = "");
  void setHtml(const std::string& html);
  std::string LocationURL() const { return location_; }
  // The page as plain text (tests).
  std::string plainText() const;
  // Prints the page (through the printer dialog when `withDialog`): to a printer, or as a PDF
  // file where there is none; says which, or that nothing was written (also when the view holds
  // no page).
  PrintResult PrintPage(const std::string& title = "", bool withDialog = false);

 private:
  std::string location_;
};

}  // namespace ui
