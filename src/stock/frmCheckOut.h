// The check-out pick window: the first step of a manual check-out.
#pragma once

#include "stock/itempick.h"

namespace stock {

class frmCheckOut : public ItemPickWindow {
 public:
  frmCheckOut();

 protected:
  void openDetails(const std::string& item) override;
};

}  // namespace stock
