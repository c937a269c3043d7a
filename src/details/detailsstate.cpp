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

#include "details/detailsservices.h"

namespace details {

DetailsServices& detailsServices() {
  static DetailsServices services;
  return services;
}

}  // namespace details
