// The item summary window: a read-only page of one item's main fields, its parent relations,
// manufacturers and vendors and stock locations. Opened by the host (iView), where closing it ends
// the program, and from inside the program, where closing it only closes it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/form.h"

namespace details {

class frmInvView : public ui::Form {
 public:
  frmInvView();

  void Command5_Click();  // close
  void Label33_Click();   // the parent-relations tree of the item

 private:
  void Form_Load();
  void zoom(const std::string& valueLabel);
};

// Fills the window's value labels; false (labels untouched) when the item has no gItems row.
bool LoadItemSummary(const std::string& item);
// The host's road: fills the window and shows it modeless in front; 1 when shown, 0 for no item.
std::uint8_t ShowItemSummary(const std::string& item);
// The inside road: ItemViewEmbedded 99, the fill, and the window shown modally.
void OpenItemSummary(const std::string& item);

}  // namespace details
