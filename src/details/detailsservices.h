// Routines of other areas that the item details windows call and that are not in the tree yet;
// each is skipped while it is not wired (the app wires them as their areas land).
#pragma once

#include <functional>
#include <string>

namespace details {

struct DetailsServices {
  // frmXactions.DispLogs(query, heading, sort code): fills the transaction log viewer.
  std::function<void(const std::string&, const std::string&, int)> DispLogs;
};

DetailsServices& detailsServices();

}  // namespace details
