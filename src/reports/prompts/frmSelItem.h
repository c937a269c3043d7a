// The value prompt "Variable Selection": one pick-only list filled by ShowVariableSelection.
#pragma once

#include <string>
#include <unordered_map>

#include "ui/form.h"

namespace reports {

class frmSelItem : public ui::Form {
 public:
  frmSelItem();
  void Command3_Click();   // continue
  void Command15_Click();  // exit
  // Entries are "item: description" (the value is the text before the first ":"); any other
  // list's entry is the value whole, ":" and all.
  void setItemEntries(bool items) {
    itemEntries_ = items;
    itemOf_.clear();
  }
  // The item of each entry the filler made, so that an item number holding a ":" comes back whole.
  void setEntryItem(const std::string& entry, const std::string& item) { itemOf_[entry] = item; }

 private:
  void Form_Load();
  bool itemEntries_ = true;
  std::unordered_map<std::string, std::string> itemOf_;  // by the entry, trimmed
};

}  // namespace reports
