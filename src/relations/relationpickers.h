// The fillers of the item editor's two pick windows: the parent picker frmRelations (every other
// item of the catalogue, the editor's pending parents ticked) and the equipment picker ascItem
// (every equipment record of the equipment add-in, the editor's associations ticked).
#pragma once

#include <string>

namespace relations {

// `item` is the editor's part number as typed; the item itself is never offered. VM256.
void LoadRelationCandidates(const std::string& item);
// Nothing (an empty, hidden list) when the equipment add-in is absent. VM146.
void LoadEquipmentList();

}  // namespace relations
