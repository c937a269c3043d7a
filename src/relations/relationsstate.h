// The relations area's shared state, reached through relations::relationsState().
#pragma once

#include <string>

namespace relations {

struct RelationsState {
  // The first node's text of the last company or equipment tree filled (kept, not shown).
  std::string LinkTreeText;
};

RelationsState& relationsState();
// Back to the fresh-process state (tests).
void resetRelationsState();

}  // namespace relations
