// The item details' shared state, reached through details::detailsState().
#pragma once

#include <string>

namespace details {

struct DetailsState {
  // The current item's picture file: the one "Launch Image" and "Refresh Image" of the image zoom
  // window act on, whatever picture a caller put into that window.
  std::string CurrentImagePath;
};

DetailsState& detailsState();
// Back to the fresh-process state (tests).
void resetDetailsState();

}  // namespace details
