/*
 * Turns a tree control into indented plain text and sends it to the clipboard or to a printable
 * page. The text, the current indent and the line prefix live in the shared relations state, where
 * the recursive branch walk updates them as it goes. buildHierarchyText starts the text over and
 * writes the roots, calling appendBranch for the expanded ones; the public functions choose the
 * tree and the heading. Printing first runs the copy without its message and then takes the
 * finished text from the shared state.
 */
#include "relations/hierarchytext.h"

#include <cstdint>

#include "browser/browserstate.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/identity.h"
#include "host/retry.h"
#include "host/settings.h"
#include "relations/relationsstate.h"
#include "reports/print/frmPrint.h"
#include "reports/print/page.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/strings.h"

namespace relations {

namespace {

constexpr const char* kCrLf = "\r\n";
// Begins with a line break, so whatever indent was written before it stays on a line of its own
// and the node text starts at the margin.
const std::string kRootPrefix = std::string(kCrLf) + "o--- ";
const std::string kIndentStep(6, ' ');

// The branch walk: every descendant of `parent`. A node with children is written at the margin
// after a line holding only the indent; the indent is emptied whenever a walk ends.
void appendBranch(ui::Node& parent) {
  RelationsState& s = relationsState();
  ui::Node* child = parent.Child();
  // Moves to the first of the children, so the walk covers them all whichever one Child returned.
  if (child != nullptr) child = child->FirstSibling();
  const int steps = parent.Children();
  for (int k = 1; k <= steps && child != nullptr; ++k) {
    host::ignoreErrors([&] {
      // Each child deepens the indent by six blanks and a leaf takes them back. From an empty
      // indent, a leaf is written after six blanks and "|-- ". A child with children keeps its
      // six, so its own leaves start at twelve.
      s.HierarchyIndent += kIndentStep;
      const bool hasChildren = child->Children() > 0;
      s.HierarchyPrefix = hasChildren ? kRootPrefix : "|-- ";
      s.HierarchyText += s.HierarchyIndent + s.HierarchyPrefix + child->Text() + kCrLf;
      if (hasChildren) {
        appendBranch(*child);
      } else {
        // The lower bound of 0 matters because Left does not accept a negative length.
        s.HierarchyIndent = vb::Left(s.HierarchyIndent, std::max<long>(0, vb::Len(s.HierarchyIndent) - 6));
        s.HierarchyPrefix = kRootPrefix;
      }
    });
    if (k != parent.Children()) child = child->Next();
  }
  s.HierarchyIndent.clear();
}

void appendBranchOf(ui::TreeView& tree, int nodeIndex) {
  if (ui::Node* node = tree.Nodes(nodeIndex)) appendBranch(*node);
}

ui::TreeView& mainTree() {
  return browser::browserWindow().tree("TV1");
}

ui::TreeView& partTree() {
  ui::Form* w = catalog::lookupWindow("frmEquipHier");
  // Callers run inside ignoreErrors, so a window that is not open ends the text building without a
  // message.
  if (w == nullptr) throw std::runtime_error("frmEquipHier");
  return w->tree("tv");
}

void toClipboard() {
  host::ignoreErrors([] { ui::ClipboardClear(); });
  host::ignoreErrors([] { ui::setClipboardText(relationsState().HierarchyText); });
}

void confirmCopy() {
  ui::MsgBox("Hierarchy structure has been copied to your clipboard.", ui::vbInformation, "Success");
}

std::string itemHeading() {
  std::string sortType;
  host::ignoreErrors([&] { sortType = browser::browserWindow().combo("cboSortType").Text(); });
  return "ITEM HIERARCHY " + sortType;
}

}  // namespace

// An empty tree gives just the heading. Collapsed roots get one line and are not entered. Below an
// expanded root the walk does not test Expanded, so deeper nodes are written even where the screen
// shows them collapsed.
void buildHierarchyText(ui::TreeView& tree, const std::string& heading) {
  RelationsState& s = relationsState();
  s.HierarchyPrefix = kRootPrefix;
  s.HierarchyText = heading + kCrLf;
  ui::Node* first = tree.Nodes(1);
  if (first == nullptr) return;
  // Node 1 need not be the topmost root, so the start is looked up among its siblings.
  ui::Node* start = first->FirstSibling();
  ui::Node* current = start;
  host::ignoreErrors([&] {
    if (start->Children() > 0 && start->Expanded()) {
      s.HierarchyText += s.HierarchyPrefix + start->Text() + kCrLf;
      s.HierarchyPrefix = kRootPrefix;
      appendBranch(*start);
    } else {
      s.HierarchyText += kRootPrefix + start->Text() + kCrLf;
    }
  });
  ui::Node* last = start->LastSibling();
  while (current != nullptr && current != last) {
    ui::Node* next = current->Next();
    if (next == nullptr) break;
    host::ignoreErrors([&] {
      s.HierarchyText += s.HierarchyPrefix + next->Text() + kCrLf;
      if (next->Children() > 0 && next->Expanded()) {
        s.HierarchyPrefix = kRootPrefix;
        appendBranch(*next);
      }
    });
    // The branch walk changes the shared prefix, so it is put back before the next root is
    // written.
    s.HierarchyPrefix = kRootPrefix;
    current = next;
  }
}

void CopyItemHierarchy(std::uint8_t showMessage) {
  host::ignoreErrors([] { buildHierarchyText(mainTree(), itemHeading()); });
  toClipboard();
  host::ignoreErrors([] { ui::setScreenMousePointer(ui::vbDefault); });
  if (showMessage == 1) host::ignoreErrors(confirmCopy);
}

// Adds to the text and indent as they stand in the shared state; neither is reset first.
void AppendItemHierarchyBranch(int nodeIndex) {
  host::ignoreErrors([&] { appendBranchOf(mainTree(), nodeIndex); });
}

void CopyPartHierarchy() {
  host::ignoreErrors([] {
    std::string entry;
    // Without the frmDetails window the entry stays empty and the heading ends at the number sign.
    if (ui::Form* details = catalog::lookupWindow("frmDetails"))
      host::ignoreErrors([&] { entry = vb::Trim(details->list("List1").Text()); });
    buildHierarchyText(partTree(), "PART HIERARCHY FOR EQUIPMENT ID #" + entry);
  });
  toClipboard();
  host::ignoreErrors(confirmCopy);
}

void AppendPartHierarchyBranch(int nodeIndex) {
  host::ignoreErrors([&] { appendBranchOf(partTree(), nodeIndex); });
}

// Copies the template line by line to the page file and fills in the tags on the way. The code
// argument serves only the error report. Errors up to loading the page are reported here and end
// the function before the print or preview step.
void printHierarchyPage(const std::string& title, const std::string& text, const std::string& code) {
  const std::string page = reports::pagePath(reports::HierarchyPageName);
  try {
    reports::TemplateFile in(reports::templatePath(reports::HierarchyTemplate));
    reports::PageFile out(page);
    const host::ProgramVersion version = host::programVersion();
    for (std::string line; in.readLine(line);) {
      reports::replaceUserTag(line);
      reports::applyHeaderPicture(line);
      reports::replaceTag(line, "*$%%", title);
      reports::replaceTag(line, "_F68!",
                          std::to_string(version.Major) + "." + std::to_string(version.Minor) + "." +
                              std::to_string(version.Revision));
      if (vb::InStr(line, "_F97!") > 0) {
        out.writeLine("<FONT FACE=\"Courier New\"><FONT SIZE=\"1\">");
        // The text is escaped so that a node text never becomes markup; indents stay as &nbsp;.
        reports::replaceTag(line, "_F97!", reports::htmlEscape(text));
        // Has to come after the escaping, or the ampersands of the inserted entities would be
        // escaped as well. It replaces every blank of the line, not just those of the text, so in
        // the template no markup with attributes may share a line with this tag.
        line = vb::Replace(vb::Replace(line, kCrLf, "<br>"), " ", "&nbsp;");
      }
      out.writeLine(line);
    }
    // Closed before loading, so that the page is complete on disk when it is read.
    out.close();
    reports::loadPage(page);
    ui::setScreenMousePointer(ui::vbDefault);
  } catch (...) {
    host::recordLastError();
    host::ignoreErrors([] { browser::browserWindow().setMousePointer(ui::vbArrow); });
    host::reportDataError({code, "Printer Error", "Error in sending data to printer."});
    return;
  }
  if (host::settings().BypassPrintPreview != 0)
    host::ignoreErrors([] { reports::printAtOnce(); });
  else
    reports::showPreview();
}

// Reuses the clipboard path, so printing also replaces what the clipboard held. The 0 suppresses
// the copy message.
void PrintItemHierarchy() {
  CopyItemHierarchy(0);
  printHierarchyPage(itemHeading(), relationsState().HierarchyText, "VM240");
}

}  // namespace relations
