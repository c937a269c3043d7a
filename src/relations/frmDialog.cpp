/*
 * Shows items and the parts related below them as a tree, for one item or for all. A build has two
 * passes: build and readChildNodes read the database into nested ReadNode values, then
 * AddChildNodes puts those into the tree control, asking the user about branches that failed. The
 * reading pass shares counter_, which numbers the node keys, and branch_, the path from the root
 * that reveals loops. Each node's Tag keeps its part number for the later commands. Copying and
 * printing both flatten the finished tree through TraverseTree, which leaves the text in
 * relationsState().
 */
#include "relations/frmDialog.h"

#include <algorithm>
#include <stdexcept>

#include "browser/browserstate.h"
#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/retry.h"
#include "relations/hierarchytext.h"
#include "relations/hierarchytools.h"
#include "relations/itemstate.h"
#include "relations/relationsstate.h"
#include "search/showitem.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/figures.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/strings.h"

namespace relations {

namespace {

using K = ui::Kind;

// The UTF-8 bytes of U+00B7. It stands before the quantity in a child's text and is also the path
// separator in TraverseTree, so a change here alters the indents counted there.
constexpr const char* kMiddleDot = "\xC2\xB7";

const ui::FormSpec kForm{"frmDialog", "Item Hierarchy", 8760, 8760,
                         "BorderStyle=1;MinButton=0;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// Ends in a semicolon because each label's own settings follow as an adjoining string literal.
#define TEXT "BackStyle=0;FontName=Arial;FontSize=8.25;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name        caption                      left   top  width height settings
  {K::Shape,        "Shape1",   "",                          -120,  -120, 8960, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00800000&;BackColor=&H00800000&;BorderWidth=0"},
  {K::PictureBox,   "Picture3", "",                             0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture4", "",                          6130,   330, 2265,  300, "BorderStyle=0"},
  {K::PictureBox,   "Picture11","",                          -120,   960, 8960,  135, "BorderStyle=0"},
  {K::Label,        "Label2",   "Item (Part Number):",        120,  1170, 1700,  255, TEXT "FontBold=1;ForeColor=&H00800000&"},
  {K::ComboBox,     "Combo1",   "",                          1860,  1110, 6720,  315, "Style=2;Sorted=1;ToolTipText=Select item to view heirarchy."},
  {K::ImageList,    "ImageList1","",                            0,     0,    0,    0},
  {K::TreeView,     "tv",       "",                           120,  1440, 8460, 6465, "ImageList=ImageList1;FontName=Arial;FontSize=8.25"},
  {K::CommandButton,"Command1", "",                           120,  7980,  580,  480, "ToolTipText=Click to expand all nodes."},
  {K::CommandButton,"Command3", "",                           780,  7980,  580,  480, "ToolTipText=Click to collapse all nodes."},
  {K::CommandButton,"Command4", "",                          1440,  7980,  580,  480, "ToolTipText=Click to go to selected item."},
  {K::CommandButton,"Command5", "",                          2100,  7980,  580,  480, "ToolTipText=Click to view OHQ for selected item."},
  {K::CommandButton,"Command31","",                          2760,  7980,  580,  480, "ToolTipText=Copies the hierarchy to your clipboard."},
  {K::CommandButton,"Command20","",                          3420,  7980,  580,  480, "ToolTipText=Click to PRINT the hierarchy."},
  {K::PictureBox,   "Picture1", "",                          4140,  8100,  240,  240, "BorderStyle=0;Visible=0"},
  {K::Label,        "Label3",   "Rebuilding structure...",   4500,  8160, 2000,  255, TEXT "FontBold=1;FontItalic=1;Visible=0"},
  {K::CommandButton,"Command6", "",                          7340,  7980,  580,  480, "ToolTipText=Click to show complete hierarchy."},
  {K::CommandButton,"Command2", "",                          8000,  7980,  580,  480, "Cancel=1;ToolTipText=Click to close item heirarchy window."},
};
// clang-format on
#undef TEXT
TALLIMAR_FORM(frmDialog)

int middleDots(const std::string& text) {
  int n = 0;
  // The dot is two bytes long. Going on by one lands on its second byte, which cannot begin a
  // match, so no dot is counted twice.
  for (std::size_t at = text.find(kMiddleDot); at != std::string::npos; at = text.find(kMiddleDot, at + 1))
    ++n;
  return n;
}

}  // namespace

frmDialog::frmDialog() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Combo1_Click", [this] { Combo1_Click(); });
  on("Command6_Click", [this] { Command6_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  on("Command31_Click", [this] { Command31_Click(); });
  on("Command20_Click", [this] { Command20_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmDialog::Form_Load() {
  // The tree draws its node pictures from this list, so it has to be filled before nodes that name
  // a picture are added.
  prepareStateImages(imageList("ImageList1"));
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  host::ignoreErrors([&] { combo("Combo1").setDropDownHeight(350); });
}

void frmDialog::Form_Resize() {
  const double w = Width(), h = Height();
  host::ignoreErrors([&] {
    picture("Picture11").setWidth(w + 200);
    shape("Shape1").setWidth(w + 200);
    ui::PictureBox& title = picture("Picture4");
    if (ui::TwipsPerPixelX() == 12)
      title.Move(w - title.Width() - 200, 360, title.Width(), title.Height());
    else
      title.setLeft(w - 2630);
    tree("tv").setWidth(w - 380);
    tree("tv").setHeight(h - 2750);
    // Command2 is placed first and the other buttons take their top from it. With h = 8760 the
    // tree ends at 1440 + 6010 = 7450 and the buttons start at 7660.
    button("Command2").setTop(h - 1100);
    button("Command2").setLeft(w - 840);
    for (const char* b :
         {"Command1", "Command3", "Command4", "Command5", "Command31", "Command20", "Command6"})
      button(b).setTop(button("Command2").Top());
    button("Command6").setLeft(button("Command2").Left() - 660);
    picture("Picture1").setTop(h - 945);
    label("Label3").setTop(h - 885);
  });
}

void frmDialog::busy(bool shown) {
  host::ignoreErrors([&] {
    picture("Picture1").setVisible(shown);
    label("Label3").setVisible(shown);
  });
}

namespace {

// The item of a node: the one it keeps, else the text before its first ":".
std::string nodeItem(const ui::Node& node) {
  return node.Tag.empty() ? browser::itemOfEntry(node.Text()) : node.Tag;
}

}  // namespace

std::string frmDialog::chosenItem() {
  return browser::selectedItem(combo("Combo1"));
}

void frmDialog::Combo1_Click() {
  build(false);
}

void frmDialog::Command6_Click() {
  build(true);
}

// Reads the children of one node and, depth first, all below them. On entry branch_ must hold the
// path from the root down to and including the parent. Database errors and loops do not leave this
// method as exceptions: they mark the parent failed, and AddChildNodes reports that later.
void frmDialog::readChildNodes(dao::Database& db, ReadNode& parent) {
  try {
    dao::Recordset rs = db.OpenRecordset(
        "Select [Child] as [Item], 'NotUsed' as [Desc], [Parent], 'YES' as [Active], 'NO' as [Consigned], "
        "Qty "
        "from Relations where [Parent] = ?",
        {parent.item});
    if (rs.EOF_()) {
      // Only a part without children moves the counter on here. With root A numbered 1 and
      // childless children B and C, B gets 1 and C gets 2. A part that turns up again after its
      // first branch was read through thus gets a new number, and so a key of its own.
      ++counter_;
      return;
    }
    for (; !rs.EOF_(); rs.MoveNext()) {
      // Trimmed and upper-cased like the root's number, so the search in branch_ compares like
      // with like.
      const std::string child = vb::UCase(vb::Trim(shared::textOf(rs["Item"].Value())));
      // A part number that is already on its own branch would repeat the branch without end.
      if (std::find(branch_.begin(), branch_.end(), child) != branch_.end())
        throw std::runtime_error("recursive relationship");
      ReadNode node;
      node.item = child;
      node.number = counter_;
      node.key = numberedNodeKey("~", child, node.number);
      // Of the query's columns only Item and Qty are used; description and state are looked up by
      // part number.
      node.text = child + ": " + vb::Trim(catalog::GetItemDescription(child)) + " " + kMiddleDot + " Qty. " +
                  ui::shownFigure(shared::textOf(rs["Qty"].Value()));
      node.image = ItemStateKeyOf(catalog::GetItemActive(child), catalog::GetItemConsigned(child));
      // Stored before the recursion, which then fills the stored node. The deeper calls add only
      // to that node's own children, so the reference handed down stays valid.
      parent.children.push_back(std::move(node));
      branch_.push_back(child);
      readChildNodes(db, parent.children.back());
      branch_.pop_back();
    }
  } catch (const std::exception&) {
    // Children read so far are kept and the remaining rows skipped. If A holds B and B holds A, it
    // is B that is marked, and the reading of A goes on with its next child.
    parent.failed = true;
  }
}

// The parent's own node must already be in the tree. False means that the user cancelled, and it
// is passed up through all levels without a further question; true lets the caller go on, even
// after a failure.
bool frmDialog::AddChildNodes(ui::TreeView& t, const ReadNode& parent) {
  try {
    const std::string parentKey = numberedNodeKey("~", parent.item, parent.number);
    for (const ReadNode& child : parent.children) {
      addNode(t, parentKey, child.key, child.text, child.image).Tag = child.item;
      if (!AddChildNodes(t, child)) return false;
    }
    if (!parent.failed) return true;
  } catch (const std::exception&) {
    // A node the tree refuses fails its parent's branch as a relationship failure does.
  }
  const ui::MsgBoxResult answer =
      ui::MsgBox("Relationship failure has been detected.\r\n[Item #" + parent.item + " / Parent #" +
                     parent.item + std::to_string(parent.number) +
                     "]\r\n\r\nYou need to eliminate a recursive relationship on this item.",
                 ui::vbCritical | ui::vbOKCancel, "Recursive Failure");
  // OK keeps what was added of this branch and continues with the next one.
  if (answer != ui::vbCancel) return true;
  ui::MsgBox("Populating the hierarchy has been aborted.", ui::vbExclamation, "Abort");
  return false;
}

void frmDialog::build(bool allItems) {
  busy(true);
  ui::DoEvents();
  const std::string item = allItems ? "" : chosenItem();
  const char* code = allItems ? "VM251" : "VM115";
  ui::TreeView& t = tree("tv");
  host::ignoreErrors([&] {
    // Hidden while it is emptied and filled, so the single steps are not drawn.
    t.setVisible(false);
    t.Clear();
  });
  host::DataRoutine routine{code, "Retrieval Error", "Could not retrieve data from database."};
  // Reporting is held back here and switched on at the end, so no error box opens while the busy
  // notice is showing.
  routine.report = host::Report::None;
  std::vector<ReadNode> roots;
  const bool read = host::runDataRoutine(routine, [&] {
    // Reset inside the routine, so a repeated run does not add to the roots or numbers of the one
    // before.
    roots.clear();
    counter_ = 0;
    dao::Database db = shared::openItemDatabase();
    dao::Recordset rs =
        allItems ? db.OpenRecordset("Select Item, Desc, Active, Consigned from gItems order by Item asc")
                 : db.OpenRecordset(
                       "Select Item, Desc, Active, Consigned from gItems where item = ? order by Item asc",
                       {item});
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++counter_;
      ReadNode root;
      root.item = vb::UCase(vb::Trim(shared::textOf(rs["Item"].Value())));
      root.number = counter_;
      root.key = numberedNodeKey("~", root.item, root.number);
      root.text = root.item + ": " + vb::UCase(vb::Trim(shared::textOf(rs["Desc"].Value())));
      root.image =
          ItemStateKeyOf(shared::textOf(rs["Active"].Value()), shared::textOf(rs["Consigned"].Value()));
      // Each root starts a new path, which readChildNodes needs for its loop check.
      branch_.assign(1, root.item);
      readChildNodes(db, root);
      roots.push_back(std::move(root));
    }
  });
  bool built = false;
  if (read) {
    try {
      bool aborted = false;
      // Filled only after the routine has ended and its database object is gone, so a question to
      // the user does not hold the database open.
      for (const ReadNode& root : roots) {
        addNode(t, "", root.key, root.text, root.image).Tag = root.item;
        if (!AddChildNodes(t, root)) {
          aborted = true;
          break;
        }
      }
      // Goes through the button's handler, so the saved choice is applied just as a click would. A
      // cancelled build skips this but still shows the nodes it has and counts as built.
      if (!aborted && hierarchyExpandSaved()) Command1_Click();
      appendChildCounts(t);
      t.setVisible(true);
      busy(false);
      built = true;
    } catch (...) {
      // Keeps the error for reportDataError below, as it arose outside the data routine.
      host::recordLastError();
    }
  }
  if (built) return;
  busy(false);
  routine.report = host::Report::LogThenBox;  // reported once the notice is hidden
  host::reportDataError(routine);
}

void frmDialog::expandAll(bool expanded) {
  ui::TreeView& t = tree("tv");
  host::ignoreErrors([&] { t.setVisible(false); });
  busy(true);
  ui::DoEvents();
  host::ignoreErrors([&] { setAllExpanded(t, expanded); });
  // In a block of its own, so the tree comes back even when expanding fails.
  host::ignoreErrors([&] { t.setVisible(true); });
  // The choice is remembered, and the next build reads it through hierarchyExpandSaved.
  saveHierarchyExpand(expanded);
  busy(false);
}

void frmDialog::Command1_Click() {
  expandAll(true);
}

void frmDialog::Command3_Click() {
  expandAll(false);
}

void frmDialog::Command4_Click() {
  const ui::Node* node = tree("tv").SelectedItem();
  if (node != nullptr && vb::Trim(node->Text()).empty()) return shared::refuseMissingSelection();
  // Without a selected node the item chosen in the box is shown.
  const std::string entry = node != nullptr ? node->Text() : combo("Combo1").Text();
  // Done before Unload, because the node belongs to this window's tree.
  search::ShowItemInMainWindow(vb::UCase(vb::Trim(entry)), node != nullptr ? nodeItem(*node) : chosenItem());
  Unload();
}

void frmDialog::Command5_Click() {
  const ui::Node* node = tree("tv").SelectedItem();
  // The selected node wins; without one the item in the box is used, and if that is empty too the
  // command is refused.
  const std::string part = node != nullptr ? nodeItem(*node) : chosenItem();
  if (part.empty()) return shared::refuseMissingSelection();
  openOnHand(part);
}

// Ignores its argument and writes out the whole tree. It goes by node index, so parents stand
// above their children because AddChildNodes adds the nodes depth first.
void frmDialog::TraverseTree(ui::Node*) {
  std::string text;
  ui::TreeView& t = tree("tv");
  host::ignoreErrors([&] { t.setPathSeparator(kMiddleDot); });
  for (int i = 1; i <= t.Count(); ++i)
    host::ignoreErrors([&] {
      const ui::Node* node = t.Nodes(i);
      // A root's path has no dot. A child's path has two, the separator and the one before its
      // quantity, so it is indented by 6 spaces and a grandchild by 12, provided the descriptions
      // hold no dots.
      text += std::string(3 * middleDots(node->FullPath()), ' ') + (node->Children() > 0 ? "[+] " : " - ") +
              node->Text() + "\r\n";
    });
  host::ignoreErrors([] { ui::ClipboardClear(); });
  host::ignoreErrors([&] { ui::setClipboardText(text); });
  // Stored apart from the clipboard, so printing works even if the clipboard refused the text.
  relationsState().TreePrintText = text;
}

void frmDialog::Command31_Click() {
  host::ignoreErrors([&] { TraverseTree(tree("tv").SelectedItem()); });
  host::ignoreErrors(
      [] { ui::MsgBox("Hierarchy has been copied to your clipboard.", ui::vbInformation, "Copy Complete"); });
}

// Prints the text last stored by TraverseTree, so that has to run first for the page to match the
// tree.
void frmDialog::PrintTree() {
  printHierarchyPage("ITEM HIERARCHY", relationsState().TreePrintText, "EM326");
}

void frmDialog::Command20_Click() {
  bool skip = false;
  // Only an enabled box with nothing chosen stops the printing; a disabled one does not.
  host::ignoreErrors([&] { skip = combo("Combo1").Enabled() && vb::Trim(combo("Combo1").Text()).empty(); });
  if (skip) return;
  // Printing also replaces what is on the clipboard, since the text is made by the same method as
  // for copying.
  host::ignoreErrors([&] { TraverseTree(tree("tv").SelectedItem()); });
  PrintTree();
}

void frmDialog::Command2_Click() {
  Unload();
}

}  // namespace relations
