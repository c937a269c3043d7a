// The item details' shared state, reached through details::detailsState().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace details {

struct DetailsState {
  // The current item's picture file: the one "Launch Image" and "Refresh Image" of the image zoom
  // window act on, whatever picture a caller put into that window.
  std::string CurrentImagePath;
  // 99 while the item summary window frmInvView was opened from inside the program: its close
  // button then only closes it (any other value: the host opened it, and closing it ends the process).
  std::uint8_t ItemViewEmbedded = 0;
  // The title the attachment-name dialog accepted during one add; empty: nothing is added.
  std::string AttachName;
  // The item-type breakdown: element k (from 1) is the type drawn as series k and its item count
  // as text; element 0 stays empty.
  std::vector<std::string> TypeChartNames{""}, TypeChartCounts{""};
};

DetailsState& detailsState();
// Back to the fresh-process state (tests).
void resetDetailsState();

}  // namespace details
