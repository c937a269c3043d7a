// The image browser: the pictures of the items the main window's filters select, as square
// thumbnails sized by their number. A click names the item, a double-click selects it in the main
// window's list and closes the browser, the zoom shows the clicked picture at its own size.
#pragma once

#include <string>
#include <vector>

#include "ui/form.h"

namespace search {

class frmPicSearch : public ui::Form {
 public:
  frmPicSearch();

  void Command5_Click();  // close
  void Picture6_Click();  // zoom
  void Label2_Click();    // the caption line in the data zoom window

 private:
  void Form_Load();
  void Form_Activate();
  void LoadThumbnails();
  void Image1_Click(int index);
  void Image1_DblClick(int index);
  bool loading_ = false;
};

// The thumbnail side and step for n thumbnails (twips).
struct ThumbnailSize {
  int side, step;
};
ThumbnailSize thumbnailSize(long n);

// The selection query of the five filters (texts of the main window's Combo1, Combo2, Combo3,
// Combo4 and Combo6) with its values to bind; "" when a filter text is empty.
struct ThumbnailQuery {
  std::string sql;
  std::vector<std::string> values;
};
ThumbnailQuery thumbnailQuery(const std::string& warehouse, const std::string& location,
                              const std::string& type, const std::string& company, const std::string& model);

}  // namespace search
