// The main window's pictures: the logo and banner of its header, the face of every picture
// button, the badges and icons of the detail pane, the placeholders of the item picture, the
// busy pictures and the item tree's image list. Pictograms come from the picture catalogue
// (ui/picturecatalog.h) by meaning; the header, placeholders and badges are drawn here.
#pragma once

#include <QPixmap>

namespace ui {
class Form;
}

namespace mainwindow {

// Puts the designed pictures into the window's controls and the tree's image list.
void applyMainWindowPictures(ui::Form& w);

// The equipment status pictures of the side grid: 1 operational, 0 not operational, anything
// else unknown.
QPixmap statusPicture(int state);

}  // namespace mainwindow
