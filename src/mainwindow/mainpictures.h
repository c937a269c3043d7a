// The main window's pictures: the logo and banner of its header, the face of every picture
// button, the badges and icons of the detail pane, the placeholders of the item picture, the
// busy pictures and the item tree's image list. All are drawn by the program.
#pragma once

#include <QPixmap>
#include <string>

namespace ui {
class Form;
}

namespace mainwindow {

// Puts the designed pictures into the window's controls and the tree's image list.
void applyMainWindowPictures(ui::Form& w);

// A tree picture by its image-list key ("CHILD", "GEAR", ...); null for an unknown key.
QPixmap treePicture(const std::string& key);
// The equipment status pictures of the side grid: 1 operational, 0 not operational, anything
// else unknown.
QPixmap statusPicture(int state);

}  // namespace mainwindow
