// The check-in pick window: the first step of a manual check-in.
#pragma once

#include "stock/itempick.h"

namespace stock {

class frmCheckIn : public ItemPickWindow {
 public:
  frmCheckIn();

 protected:
  void openDetails(const std::string& item) override;
};

}  // namespace stock
