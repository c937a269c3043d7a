/*
 * Holds one process-wide state, built on first use; a reset assigns over that same object, so
 * references to it stay good.
 */
#include "search/searchstate.h"

namespace search {

SearchState& searchState() {
  static SearchState state;
  return state;
}

void resetSearchState() {
  searchState() = SearchState{};
}

}  // namespace search
