// The about box: the product's title and version and who is signed in.
#pragma once

#include <string>

#include "ui/form.h"

class frmAbout : public ui::Form {
 public:
  frmAbout();
};

namespace mainwindow {

// "Kelvast", the trade-mark sign and " Tallimar".
std::string productTitle();
// The access-level word of the numeric value of the level.
std::string accessLevelWord(const std::string& userLevel);
// "Version 7.0 - B0": major, minor and revision numbers.
std::string aboutVersionText();
// Fills the about box from the signed-in user and shows it modally.
void ShowAboutBox();
// The about box's link: the maker's web site through the host library (VM207 when it fails).
void OpenMakerWebSite();

}  // namespace mainwindow
