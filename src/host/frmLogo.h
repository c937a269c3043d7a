// The logo window: a hidden borderless window holding the add-in's logo, which the host's
// coLogPic puts on the clipboard.
#pragma once

#include "ui/form.h"

class frmLogo : public ui::Form {
 public:
  frmLogo();
};

namespace host {

// coLogPic's work: the window moved off the screen and shown, its picture put on the clipboard,
// the window hidden again. Every step runs with errors ignored.
void putLogoOnClipboard();

}  // namespace host
