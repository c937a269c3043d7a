/*
 * Shows the items assigned to one piece of equipment as a tree under their item types, and lets
 * the user expand it, copy it or act on the selected item. OpenEquipmentHierarchy sets the heading
 * and shows the window; on loading, Form_Load takes the equipment from the details window and
 * hands it to fill, which reads the rows and adds the nodes. Child counts and the first expansion
 * follow only when that read succeeds. The item commands go through selectedItemNode and pass on
 * the node's Tag, where fill stored the upper-case item.
 */
#include "relations/frmEquipHier.h"

#include "browser/browserstate.h"
#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "relations/frmAltPart.h"
#include "relations/hierarchytext.h"
#include "relations/hierarchytools.h"
#include "relations/itemstate.h"
#include "relations/relationsstate.h"
#include "search/showitem.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/error.h"
#include "vb/strings.h"

namespace relations {

namespace {

using K = ui::Kind;

// Sizes and positions are in twips. Form_Resize works with fixed distances from the right and
// bottom edges that match this size, so a change here or to the tree and button rows below needs
// the same change there.
const ui::FormSpec kForm{"frmEquipHier", "Part Assignment Hierarchy", 9375, 6645,
                         "BorderStyle=1;MinButton=0;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// Joined to the literal that follows it in a row, so the closing semicolon must stay to part
// FontSize from the next setting.
#define TEXT "BackStyle=0;FontName=Arial;FontSize=8.25;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name        caption                                  left   top  width height settings
  {K::Shape,        "Shape1",   "",                                       -120,  -120,  9600, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00800000&;BackColor=&H00800000&;BorderWidth=0"},
  {K::PictureBox,   "Picture4", "",                                          0,     0,  1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture1", "",                                       4860,   330,  3225,  300, "BorderStyle=0;Picture=@title;ForeColor=&H00FFFFFF&"},
  {K::PictureBox,   "Picture11","",                                       -120,   960,  9600,  135, "BorderStyle=0"},
  {K::Label,        "Label2",   "Part Assignment Hierarchy:",              120,  1170,  9000,  255, TEXT "FontBold=1;ForeColor=&H00800000&"},
  {K::ImageList,    "ImageList1","",                                         0,     0,     0,    0},
  {K::TreeView,     "tv",       "",                                        120,  1440,  9015, 4045, "ImageList=ImageList1"},
  {K::CommandButton,"Command1", "",                                        120,  5585,   580,  480, "ToolTipText=Click to expand all nodes."},
  {K::CommandButton,"Command3", "",                                        780,  5585,   580,  480, "ToolTipText=Click to collapse all nodes."},
  {K::CommandButton,"Command4", "",                                       1440,  5585,   580,  480, "ToolTipText=Click to go to selected item."},
  {K::CommandButton,"Command5", "",                                       2100,  5585,   580,  480, "ToolTipText=Click to view OHQ for selected item."},
  {K::CommandButton,"Command31","",                                       2760,  5585,   580,  480, "ToolTipText=Click to copy the hierarchy to your clipboard."},
  {K::PictureBox,   "Picture2", "",                                       3480,  5700,   240,  240, "BorderStyle=0;Visible=0"},
  {K::Label,        "Label3",   "Rebuilding structure... please wait.",   3840,  5760,  3500,  255, TEXT "FontBold=1;FontItalic=1;Visible=0"},
  {K::CommandButton,"Command2", "",                                       8585,  5585,   580,  480, "Cancel=1;ToolTipText=Click to close part assignment heirarchy window."},
};
// clang-format on
#undef TEXT
TALLIMAR_FORM(frmEquipHier)

void fill(ui::TreeView& tree, const std::string& equipment) {
  // Emptied first, so that a repeated run of this routine does not add its nodes to those of an
  // earlier one.
  tree.Clear();
  dao::Database db = shared::openItemDatabase();
  // The type nodes must exist before the loop, because each item is added below the key "X" plus
  // its trimmed itemtype.
  addTypeRoots(db, tree);
  dao::Recordset rs = db.OpenRecordset(
      "select distinct a.aItem, g.desc, g.itemtype, g.active, g.consigned from gitems g, gAssoc a "
      "where g.item = a.aItem and a.AssocItem = ?",
      {equipment});
  // The row number goes into the node key along with the item, so that two rows giving the same
  // trimmed, upper-case item can still be told apart.
  for (int row = 1; !rs.EOF_(); rs.MoveNext(), ++row) {
    const std::string item = vb::Trim(shared::textOf(rs["aItem"].Value()));
    // Each item node keeps its item: a number holding ":" is read back whole.
    addNode(tree, "X" + vb::Trim(shared::textOf(rs["itemtype"].Value())),
            numberedNodeKey("X", vb::UCase(item), row),
            item + ": " + vb::Trim(shared::textOf(rs["desc"].Value())),
            ItemStateKeyOf(shared::textOf(rs["active"].Value()), shared::textOf(rs["consigned"].Value())))
        .Tag = vb::UCase(item);
  }
}

// The equipment of the details window's selected entry.
std::string chosenEquipment() {
  // Stays empty when the details window is not there or its list cannot be read; the failure is
  // not reported.
  std::string id;
  host::ignoreErrors([&] {
    if (ui::Form* details = catalog::lookupWindow("frmDetails"))
      id = browser::itemOfEntry(details->list("List1").Text());
  });
  return id;
}

}  // namespace

frmEquipHier::frmEquipHier() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  on("Command31_Click", [this] { Command31_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmEquipHier::Form_Load() {
  const std::string equipment = chosenEquipment();
  prepareStateImages(imageList("ImageList1"));
  catalog::copyMainWindowPicture("Picture3", picture("Picture4"));
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  ui::TreeView& t = tree("tv");
  // The whole read is one attempt. When it fails, the window stays open with whatever the tree
  // holds, without child counts and without being expanded.
  if (!host::runDataRoutine({"VM182", "Retrieval Error", "Could not retrieve data from database."},
                            [&] { fill(t, equipment); }))
    return;
  // Has to wait for fill to end, since a type's count is known only when its last item has been
  // added.
  appendChildCounts(t);
  Command1_Click();
}

// At the design size of 9375 by 6645 the tree gets 9375 - 360 = 9015 by 6645 - 2600 = 4045, as in
// kControls. The separate ignoreErrors blocks let the other controls still be placed when one of
// them refuses its new size.
void frmEquipHier::Form_Resize() {
  const double w = Width(), h = Height();
  host::ignoreErrors([&] { picture("Picture11").setWidth(w + 200); });
  host::ignoreErrors([&] { shape("Shape1").setWidth(w + 200); });
  host::ignoreErrors([&] {
    ui::PictureBox& header = picture("Picture1");
    // 12 twips per pixel is 120 dpi, where the header is placed by its actual width. Otherwise a
    // fixed distance is used: 9375 - 4515 = 4860, its left edge in kControls.
    if (ui::TwipsPerPixelX() == 12)
      header.Move(w - header.Width() - 200, 360, header.Width(), header.Height());
    else
      header.setLeft(w - 4515);
  });
  host::ignoreErrors([&] { tree("tv").setWidth(w - 360); });
  host::ignoreErrors([&] { tree("tv").setHeight(h - 2600); });
  host::ignoreErrors([&] {
    // Command1 moves first because the other buttons copy their top from it.
    button("Command1").setTop(h - 1060);
    for (const char* b : {"Command2", "Command3", "Command4", "Command5", "Command31"})
      button(b).setTop(button("Command1").Top());
    button("Command2").setLeft(w - 790);
    picture("Picture2").setTop(h - 945);
    label("Label3").setTop(h - 885);
  });
}

// The tree is hidden while its nodes change and the wait text stands in for it. Each step ignores
// its own errors, so a failure while expanding still reaches the lines that hide the text and
// bring the tree back.
void frmEquipHier::expandAll(bool expanded) {
  host::ignoreErrors([&] { tree("tv").setVisible(false); });
  host::ignoreErrors([&] {
    label("Label3").setVisible(true);
    picture("Picture2").setVisible(true);
  });
  // Lets the wait text be painted before the long step; without it the window would not redraw
  // until the work is over.
  ui::DoEvents();
  host::ignoreErrors([&] { setAllExpanded(tree("tv"), expanded); });
  host::ignoreErrors([&] {
    label("Label3").setVisible(false);
    picture("Picture2").setVisible(false);
  });
  host::ignoreErrors([&] { tree("tv").setVisible(true); });
}

void frmEquipHier::Command1_Click() {
  expandAll(true);
}

void frmEquipHier::Command3_Click() {
  expandAll(false);
}

void frmEquipHier::Command31_Click() {
  CopyPartHierarchy();
  // The text lives in the shared relations state, so it is emptied once copied and does not linger
  // there for another window.
  relationsState().HierarchyText.clear();
}

const ui::Node* frmEquipHier::selectedItemNode() {
  const ui::Node* node = tree("tv").SelectedItem();
  // Type nodes are recognised by their "TYPE" picture, so an item node must not be given that
  // picture or the item commands will refuse it.
  if (node == nullptr || node->Image() == "TYPE" || vb::Trim(node->Text()).empty()) return nullptr;
  return node;
}

void frmEquipHier::Command4_Click() {
  const ui::Node* node = selectedItemNode();
  if (node == nullptr) return shared::refuseMissingSelection();
  const std::string entry = vb::Trim(node->Text());
  host::ignoreErrors([&] { tree("tv").setVisible(false); });
  // The node belongs to this window's tree, so its text and Tag are used before Unload. The text
  // goes along as shown in the tree, while the Tag carries the item itself.
  search::ShowItemInMainWindow(entry, node->Tag);
  Unload();
  host::ignoreErrors([] {
    if (ui::Form* details = catalog::lookupWindow("frmDetails")) details->Unload();
  });
  host::ignoreErrors([] {
    frmAltPart& alt = ui::form<frmAltPart>();
    // isLoaded is asked first, so Visible is not queried on a window that was not loaded.
    if (alt.isLoaded() && alt.Visible()) alt.Unload();
  });
}

void frmEquipHier::Command5_Click() {
  const ui::Node* node = selectedItemNode();
  if (node == nullptr) return shared::refuseMissingSelection();
  // Uses the Tag because the node's text also holds the description.
  openOnHand(node->Tag);
}

void frmEquipHier::Command2_Click() {
  Unload();
}

void OpenEquipmentHierarchy(const std::string& equipment) {
  // The argument only fills the heading. Form_Load reads the equipment from the details window
  // again, so callers must pass the entry selected there or heading and tree will differ.
  frmEquipHier& hierarchy = ui::form<frmEquipHier>();
  host::ignoreErrors([&] {
    hierarchy.label("Label2").setCaption("Part Assignment Hierarchy for Equipment ID #" + equipment + ":");
  });
  hierarchy.Show(ui::vbModal);
}

}  // namespace relations
