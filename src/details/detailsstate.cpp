/*
 * Keeps one DetailsState for the whole process, created on first use.
 */
#include "details/detailsstate.h"

namespace details {

DetailsState& detailsState() {
  static DetailsState state;
  return state;
}

void resetDetailsState() {
  detailsState() = DetailsState{};
}

}  // namespace details
