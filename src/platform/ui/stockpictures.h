// Pictures for the picture buttons of the windows, drawn by the program so that every button
// shows what it does: a layout table writes "Picture=@save" (any property that takes a picture
// file takes "@name" too).
//
// Names: add, delete, edit, save, ok, cancel, close, print, copy, find, calendar, email, export,
// import, browse, refresh, run, help, info, details, chart, filter, transfer, lock, unlock, up,
// down, left, right, clear.
#pragma once

#include <QPixmap>
#include <string>
#include <vector>

namespace ui {

// The picture of a name, `size` pixels square; a null picture for an unknown name.
QPixmap StockPicture(const std::string& name, int size = 24);
std::vector<std::string> stockPictureNames();

}  // namespace ui
