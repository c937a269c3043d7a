// The item pick windows of check-in (frmCheckIn) and check-out (frmCheckOut): the user scans an
// item number or picks the item from a list; OK checks the item and opens the details window.
// The two windows are one design; ItemPickWindow holds it and each window gives its differences.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/form.h"

namespace stock {

struct PickDifferences {
  const char* itemQuery;  // the gItems rows listed
  const char* listCode;   // failure code of the list load
  bool deleteClearsList;  // Delete in the item list returns it to its blank entry
};

// Where the two windows' layouts differ.
struct PickLayout {
  double bandLeft, bannerLeft, bannerWidth, fadeLeft;
  const char* okSettings;     // "Default=1;ToolTipText=..."
  const char* closeSettings;  // "Cancel=1;ToolTipText=..."
};
// The controls of a pick window.
std::vector<ui::ControlSpec> pickWindowControls(const PickLayout& layout);

class ItemPickWindow : public ui::Form {
 public:
  ItemPickWindow(const ui::FormSpec& layout, std::span<const ui::ControlSpec> controls,
                 const PickDifferences& d);

  // The item the window is about: the scan box's text upper-cased and trimmed, else the list's
  // item; "" for none.
  std::string itemKey();
  void Command1_Click();
  void Command2_Click() { Unload(); }

 protected:
  // Fills the details window for the item and opens it (OK after the key test).
  virtual void openDetails(const std::string& item) = 0;

 private:
  void Form_Load();
  void Form_Activate();
  void LoadItemList();
  void showItemDetails();
  PickDifferences differences_;
  bool activated_ = false;
};

}  // namespace stock
