// The item search: every item whose catalogue row (and, on request, its manufacturer/vendor
// rows, stock rows and relations) contains a phrase; choosing a result shows the item in the
// main window. The window can detach itself into a modeless, top-most window.
#pragma once

#include <cstdint>
#include <string>

#include "dao/dao.h"
#include "ui/form.h"

namespace search {

class frmSearch : public ui::Form {
 public:
  frmSearch();

  void Command1_Click();   // search
  void List1_Click();      // show the chosen item
  void Command2_Click();   // detach
  void Command4_Click();   // multiple-site search
  void Command15_Click();  // close

 private:
  void Form_Load();
  std::string phrase_;  // upper-cased, not trimmed
};

// The fields of an item row the searches test, in order.
extern const char* const CatalogFields[16];

}  // namespace search
