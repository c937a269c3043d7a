// The relations area's shared state, reached through relations::relationsState().
#pragma once

#include <string>

namespace relations {

struct RelationsState {
  // The first node's text of the last company or equipment tree filled (kept, not shown).
  std::string LinkTreeText;
  // The hierarchy text being built by the copies and printouts (the callers empty it after use),
  // the marker written before the next node and the indent of the branch walk.
  std::string HierarchyText;
  std::string HierarchyPrefix = "\r\no--- ";
  std::string HierarchyIndent;
  // The item hierarchy window's last tree text; the parent-relationship quantity in hand.
  std::string TreePrintText;
  std::string RelationQty;
};

RelationsState& relationsState();
// Back to the fresh-process state (tests).
void resetRelationsState();

}  // namespace relations
