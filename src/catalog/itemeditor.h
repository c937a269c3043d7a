// The item editor's shared state: the mode the main window's item commands open it in, and the
// mode in which it opens the manufacturer/vendor row editor.
#pragma once

#include <cstdint>
#include <string>

#include "catalog/itemsave.h"

namespace catalog {

struct ItemEditorState {
  std::string EditMode;               // "ADD", "EDIT" or "COPY"
  std::uint8_t SupplierEditMode = 0;  // 0: the row editor adds a row, 1: it rewrites the current row
  LoadedItem Loaded;                  // what an edit loaded of the rows its save writes back
};

// The characters that the editor's text boxes keep out of typed text and that its save refuses in
// a pasted one: ":" and "|" in the item and the description, "|" in weight, volume and notes.
struct KeptOutCharacters {
  const char* box;
  const char* dropped;
};
inline constexpr KeptOutCharacters kEditorKeptOut[] = {
    {"Text1", ":|"}, {"Text3", ":|"}, {"Text10", "|"}, {"Text11", "|"}, {"Text4", "|"}};

// The one item editor state of the process.
ItemEditorState& itemEditor();
// Back to the fresh-process state (tests).
void resetItemEditor();

}  // namespace catalog
