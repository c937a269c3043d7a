// The pictures of the item trees' image lists, drawn by the program: one per item state key
// ("ACTIVE", "CACTIVE", "INACTIVE", "CINACTIVE", "CONSUME", "CCONSUME"), the item type folder
// "TYPE" and the link mark "lt".
#pragma once

namespace ui {
class ImageList;
}

namespace relations {

// Replaces the list's pictures by the eight.
void fillStateImages(ui::ImageList& images);

}  // namespace relations
