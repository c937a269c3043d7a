// The multiple-site search: a phrase looked for in the item databases of every site the host
// configures for this add-in; one line per matching item and site, optionally with the item's
// on-hand total there. Only reads.
#pragma once

#include <cstdint>
#include <string>

#include "dao/dao.h"
#include "ui/form.h"

namespace search {

class frmMultiSearch : public ui::Form {
 public:
  frmMultiSearch();

  void Command2_Click();  // search
  void Command1_Click();  // close

 private:
  void Form_Load();
  // The item's on-hand total in the site, as that site's main window shows it; "UNKNOWN" when it
  // cannot be read.
  std::string GetSiteOnHandTotal(dao::Database& site, const std::string& item, bool expiredIssuable);
  std::string phrase_;
};

}  // namespace search
