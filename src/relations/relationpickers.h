// The item editor's parent picker frmRelations: every other item of the catalogue, the editor's
// pending parents ticked.
#pragma once

#include <string>

namespace relations {

// `item` is the editor's part number as typed; the item itself is never offered. VM256.
void LoadRelationCandidates(const std::string& item);
// The editor's parents button: the busy sign while the list fills, then the picker, modal.
void OpenParentPicker(const std::string& item);

}  // namespace relations
