// The hierarchy as text: the main window's item tree and the part assignment tree written line
// by line ("o--- " for roots and nodes with children at the margin, "|-- " behind an indent for
// the others), put on the clipboard, and the item tree printed on the hierarchy page (hipnt.htm
// merged into hitmp.htm and handed to the print preview).
#pragma once

#include <string>

namespace ui {
class TreeView;
}

namespace relations {

// The main window's tree TV1 as text into HierarchyText, on the clipboard; the pointer back to
// the default; "Success" confirmed when showMessage is 1.
void CopyItemHierarchy(std::uint8_t showMessage);
void AppendItemHierarchyBranch(int nodeIndex);
// The same for the part assignment window's tree, headed by the details window's equipment
// entry; always confirmed.
void CopyPartHierarchy();
void AppendPartHierarchyBranch(int nodeIndex);
// The item tree's text on the hierarchy page, previewed or printed at once (option A35). VM240
// when the page cannot be written.
void PrintItemHierarchy();

// The walk itself on any tree: HierarchyText becomes `heading` (a whole line) and the tree's
// lines. Exposed for the windows that own the trees.
void buildHierarchyText(ui::TreeView& tree, const std::string& heading);

// Writes the hierarchy page with the title at "*$%%" and the text at "_F97!", and hands it to
// the preview. A failure up to the preview is reported under `code` ("Printer Error") without
// retry; what was written of the page stays.
void printHierarchyPage(const std::string& title, const std::string& text, const std::string& code);

}  // namespace relations
