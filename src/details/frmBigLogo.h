// The image zoom window: one picture at its own size, or stretched to the window, with menus that
// copy it to the clipboard, clear the clipboard, open or reload the current item's picture file
// and switch between the two sizes. Callers open it with OpenImageZoom.
#pragma once

#include <QPixmap>

#include "ui/form.h"

namespace details {

class frmBigLogo : public ui::Form {
 public:
  frmBigLogo();
  void menCtoClip_Click();
  void menClearClip_Click();
  void menEdit_Click();
  void menRefresh_Click();
  void menStretch_Click();
  void menNormal_Click();

 private:
  void Form_Resize();
  void fitStretched();
};

// The opening steps of every caller: the picture at its own size, the window as large as the
// picture plus its margins (at least 2800 x 1650 twips), shown modally.
void OpenImageZoom(const QPixmap& picture);
// The same steps without the showing: the window, loaded and sized, still hidden.
frmBigLogo& prepareImageZoom(const QPixmap& picture);

}  // namespace details
