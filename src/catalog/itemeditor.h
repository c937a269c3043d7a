// The item editor's shared state: the mode the main window's item commands open it in, and the
// mode in which it opens the manufacturer/vendor row editor.
#pragma once

#include <cstdint>
#include <string>

namespace catalog {

struct ItemEditorState {
  std::string EditMode;               // "ADD", "EDIT" or "COPY"
  std::uint8_t SupplierEditMode = 0;  // 0: the row editor adds a row, 1: it rewrites the current row
};

// The one item editor state of the process.
ItemEditorState& itemEditor();
// Back to the fresh-process state (tests).
void resetItemEditor();

}  // namespace catalog
