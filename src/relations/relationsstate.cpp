/*
 * Holds the single relations state, made on first use and reset in place.
 */
#include "relations/relationsstate.h"

namespace relations {

RelationsState& relationsState() {
  static RelationsState state;
  return state;
}

void resetRelationsState() {
  relationsState() = RelationsState{};
}

}  // namespace relations
