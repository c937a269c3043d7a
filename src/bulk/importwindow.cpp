#include "bulk/importwindow.h"

#include "host/folders.h"
#include "host/retry.h"
#include "ui/commondialog.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace bulk {

namespace {

void copyPicture(ui::Form& from, const char* source, ui::PictureBox& to) {
  host::ignoreErrors([&] {
    if (from.hasControl(source)) to.setPicture(from.picture(source).Picture());
  });
}

}  // namespace

void dressImportWindow(ui::Form& w) {
  if (ui::Form* main = ui::formByName("frmMain")) {
    copyPicture(*main, "Picture3", w.picture("Picture3"));
    for (const char* strip : {"Picture11", "Picture4", "Picture2"})
      copyPicture(*main, "picFade", w.picture(strip));
  }
  if (ui::TwipsPerPixelX() == 12) {
    ui::PictureBox& logo = w.picture("Picture1");
    logo.setLeft(w.Width() - logo.Width() - 200);
    logo.setTop(360);
  }
}

std::string chooseImportFile(ui::Form& w, const std::string& extension, const std::string& filter) {
  std::string chosen;
  host::ignoreErrors([&] {
    ui::CommonDialog& cd = w.commonDialog("cd1");
    cd.setFileName("*" + extension);
    cd.setFilter(filter);
    cd.setDialogTitle("Select Import File:");
    cd.setInitDir(host::programFolder());
    cd.ShowOpen();
    const std::string name = cd.FileName();
    if (!vb::UCase(name).ends_with(extension)) {
      ui::MsgBox("Invalid template format selected.", ui::vbCritical, "Invalid Selection");
      return;
    }
    if (vb::UCase(vb::Trim(name)) == "*" + extension) return;  // cancelled
    chosen = vb::Trim(name);
  });
  return chosen;
}

}  // namespace bulk
