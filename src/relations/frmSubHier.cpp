/*
 * Builds a tree of all items with their direct substitutes and offers expanding, copying, on-hand
 * quantities and a jump to the main window. Loading fills the tree, applies the saved expand
 * choice, clears the wait notice of the frmAltPart window and only then appends the child counts
 * to the texts. Since the texts change after the fill, the handlers take the item number from the
 * Tag of a node. The tree is the only store for the items: the handlers read from it and do not
 * query the database again.
 */
#include "relations/frmSubHier.h"

#include "browser/browserstate.h"
#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "relations/frmAltPart.h"
#include "relations/hierarchytools.h"
#include "relations/itemstate.h"
#include "search/showitem.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/error.h"
#include "vb/strings.h"

namespace relations {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmSubHier", "Substitute Item Hierarchy", 9375, 6645,
                         "BorderStyle=1;MinButton=0;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// Common label settings, glued to the literal behind it; the semicolon at the end separates the
// two.
#define TEXT "BackStyle=0;FontName=Arial;FontSize=8.25;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name        caption                                 left   top  width height settings
  {K::Shape,        "Shape1",   "",                                      -120,  -120,  9600, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00800000&;BackColor=&H00800000&;BorderWidth=0"},
  {K::PictureBox,   "Picture4", "",                                         0,     0,  1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture1", "",                                      5075,   330,  3225,  300, "BorderStyle=0;Picture=@title;ForeColor=&H00FFFFFF&"},
  {K::PictureBox,   "Picture11","",                                      -120,   960,  9600,  135, "BorderStyle=0"},
  {K::Label,        "Label2",   "Substitute Item Hierarchy:",             120,  1170,  6000,  255, TEXT "FontBold=1;ForeColor=&H00800000&"},
  {K::ImageList,    "ImageList1","",                                        0,     0,     0,    0},
  {K::TreeView,     "tv",       "",                                       120,  1440,  9035, 4045, "ImageList=ImageList1"},
  {K::CommandButton,"Command1", "",                                       120,  5585,   580,  480, "ToolTipText=Click to expand all nodes."},
  {K::CommandButton,"Command3", "",                                       780,  5585,   580,  480, "ToolTipText=Click to collapse all nodes."},
  {K::CommandButton,"Command4", "",                                      1440,  5585,   580,  480, "ToolTipText=Click to go to selected item."},
  {K::CommandButton,"Command5", "",                                      2100,  5585,   580,  480, "ToolTipText=Click to view OHQ for selected item."},
  {K::CommandButton,"cmdClip",  "",                                      2760,  5585,   580,  480, "ToolTipText=Click to copy the hierarchy structure to your clipboard."},
  {K::PictureBox,   "Picture2", "",                                      3480,  5725,   240,  240, "BorderStyle=0;Visible=0"},
  {K::Label,        "Label3",   "Processing request... please wait.",    3840,  5785,  3500,  255, TEXT "FontBold=1;FontItalic=1;Visible=0"},
  {K::CommandButton,"Command2", "",                                      8585,  5585,   580,  480, "Cancel=1;ToolTipText=Click to close substitute item heirarchy window."},
};
// clang-format on
#undef TEXT
TALLIMAR_FORM(frmSubHier)

void fill(ui::TreeView& tree) {
  // Starting from an empty tree keeps a repeated fill from meeting node keys of an earlier run.
  tree.Clear();
  dao::Database db = shared::openItemDatabase();
  dao::Recordset items = db.OpenRecordset("Select Item, Desc, Active, Consigned from gItems");
  // The row number is more than a counter: it goes into the substitutes' keys below, so it has to
  // advance with every item.
  for (int row = 1; !items.EOF_(); items.MoveNext(), ++row) {
    // Trimmed and upper-cased once, so that the root's key and the parent key used for its
    // substitutes are the same string.
    const std::string item = vb::UCase(vb::Trim(shared::textOf(items["Item"].Value())));
    // Each node keeps its item: a number holding ":" is read back whole.
    addNode(tree, "", "X" + item, item + ": " + vb::Trim(shared::textOf(items["Desc"].Value())),
            GetItemStateKey(item))
        .Tag = item;
    // The join supplies the substitute's description and also leaves out substitutes that have no
    // row of their own in gItems. Substitutes of a substitute are not followed, so the tree stays
    // two levels deep.
    dao::Recordset subs = db.OpenRecordset(
        "Select s.mItem, s.altItem, g.Desc from gSubs s, gItems g where s.altItem = g.Item and s.mItem = ?",
        {item});
    for (; !subs.EOF_(); subs.MoveNext()) {
      const std::string sub = vb::UCase(vb::Trim(shared::textOf(subs["altItem"].Value())));
      // The row is part of the key because one item can substitute for several others. A
      // substitute listed under the 3rd and the 8th item gets the numbers 3 and 8 and so two
      // different keys.
      addNode(tree, "X" + item, numberedNodeKey("X", sub, row),
              sub + ": " + vb::Trim(shared::textOf(subs["Desc"].Value())), GetItemStateKey(sub))
          .Tag = sub;
    }
  }
}

// Called on both the success and the failure path of loading, so the notice in the opener does not
// stay up. Errors are dropped because the notice is cosmetic.
void hideOpenerNotice() {
  host::ignoreErrors([] {
    frmAltPart& opener = ui::form<frmAltPart>();
    opener.picture("Picture4").setVisible(false);
    opener.label("Label3").setVisible(false);
  });
}

}  // namespace

frmSubHier::frmSubHier() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  on("cmdClip_Click", [this] { cmdClip_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmSubHier::Form_Load() {
  // Has to precede the fill, which gives each node an image by its state key.
  prepareStateImages(imageList("ImageList1"));
  catalog::copyMainWindowPicture("Picture3", picture("Picture4"));
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  ui::TreeView& t = tree("tv");
  host::DataRoutine routine{"VM181", "Retrieval Error", "Could not retrieve data from database."};
  // Turns off the routine's own message. A failure then comes back as false, the opener's notice
  // is taken down first, and the error is reported after that.
  routine.report = host::Report::None;
  if (!host::runDataRoutine(routine, [&] { fill(t); })) {
    hideOpenerNotice();
    host::reportDataError({"VM181", "Retrieval Error", "Could not retrieve data from database."});
    return;
  }
  // Runs the button's handler, so the wait notice appears and the choice is saved again. Without a
  // saved expand choice the tree stays as the fill left it.
  if (hierarchyExpandSaved()) Command1_Click();
  hideOpenerNotice();
  // Gives the window a chance to paint before the pass over the nodes that adds the counts.
  ui::DoEvents();
  appendChildCounts(t);
}

// Each group has its own guard, so one control that fails does not keep the rest from being
// placed. At the design size of 9375 by 6645 the results match kControls: tree 9035 by 4045,
// buttons at 5585, Command2 at 8585, the notice at 5725 and its label at 5785.
void frmSubHier::Form_Resize() {
  const double w = Width(), h = Height();
  host::ignoreErrors([&] { picture("Picture11").setWidth(w + 200); });
  host::ignoreErrors([&] { shape("Shape1").setWidth(w + 200); });
  host::ignoreErrors([&] {
    ui::PictureBox& header = picture("Picture1");
    // True at 120 dpi, where a pixel is 12 of the 1440 twips in an inch.
    if (ui::TwipsPerPixelX() == 12)
      header.Move(w - header.Width() - 200, 360, header.Width(), header.Height());
    else
      header.setLeft(w - 4300);
  });
  host::ignoreErrors([&] { tree("tv").setWidth(w - 340); });
  host::ignoreErrors([&] { tree("tv").setHeight(h - 2600); });
  host::ignoreErrors([&] {
    button("Command1").setTop(h - 1060);
    for (const char* b : {"Command2", "Command3", "Command4", "Command5", "cmdClip"})
      button(b).setTop(button("Command1").Top());
    button("Command2").setLeft(w - 790);
    picture("Picture2").setTop(button("Command1").Top() + 140);
    label("Label3").setTop(picture("Picture2").Top() + 60);
  });
}

void frmSubHier::busy(bool shown) {
  host::ignoreErrors([&] {
    picture("Picture2").setVisible(shown);
    label("Label3").setVisible(shown);
  });
}

// The notice goes up first and DoEvents lets it paint. The tree steps are guarded one by one, so
// an error while expanding still reaches the last line, which makes the tree visible again.
void frmSubHier::expandAll(bool expanded) {
  busy(true);
  ui::DoEvents();
  host::ignoreErrors([&] { tree("tv").setVisible(false); });
  ui::DoEvents();
  host::ignoreErrors([&] { setAllExpanded(tree("tv"), expanded); });
  saveHierarchyExpand(expanded);
  busy(false);
  if (expanded) ui::DoEvents();
  host::ignoreErrors([&] { tree("tv").setVisible(true); });
}

void frmSubHier::Command1_Click() {
  expandAll(true);
}

void frmSubHier::Command3_Click() {
  expandAll(false);
}

// Goes through the nodes by index instead of walking branches, relying on fill adding each root
// directly before its substitutes. The depth is the number of parents above a node: a substitute
// has one, so its line starts with four blanks and "-", while its main item starts at the margin
// with "[+] ".
void frmSubHier::TraverseTree(ui::Node*) {
  std::string text;
  ui::TreeView& t = tree("tv");
  // The node collection counts from 1. The guard sits inside the loop, so a node that fails loses
  // its own line and the others are still written.
  for (int i = 1; i <= t.Count(); ++i)
    host::ignoreErrors([&] {
      const ui::Node* node = t.Nodes(i);
      int level = 0;
      for (const ui::Node* p = node->Parent(); p != nullptr; p = p->Parent()) ++level;
      text += std::string(4 * level, ' ') + (node->Children() > 0 ? "[+] " : "-") + node->Text() + "\r\n";
    });
  host::ignoreErrors([] { ui::ClipboardClear(); });
  host::ignoreErrors([&] { ui::setClipboardText(text); });
}

void frmSubHier::cmdClip_Click() {
  busy(true);
  ui::DoEvents();
  // The selection may be null here, which does no harm because TraverseTree does not use its
  // argument.
  host::ignoreErrors([&] { TraverseTree(tree("tv").SelectedItem()); });
  busy(false);
  ui::DoEvents();
  ui::MsgBox("Hierarchy has been copied to your clipboard.", ui::vbInformation, "Copy Complete");
}

void frmSubHier::Command4_Click() {
  const ui::Node* node = tree("tv").SelectedItem();
  if (node == nullptr || vb::Trim(node->Text()).empty()) return shared::refuseMissingSelection();
  // A main item's text carries its substitute count: the list finds the entry of its item.
  search::ShowItemInMainWindow(node->Text(), node->Tag);
  // From here on the node must not be used; its text and Tag were handed over before the window
  // starts to close.
  host::ignoreErrors([&] { tree("tv").setVisible(false); });
  Unload();
  // The opener closes too, so that the user ends up at the main window where the item was looked
  // up.
  host::ignoreErrors([] { ui::form<frmAltPart>().Unload(); });
}

void frmSubHier::Command5_Click() {
  const ui::Node* node = tree("tv").SelectedItem();
  if (node == nullptr || vb::Trim(node->Text()).empty()) return shared::refuseMissingSelection();
  // Passes the Tag, since the text also holds the description and possibly a count.
  openOnHand(node->Tag);
}

void frmSubHier::Command2_Click() {
  Unload();
}

}  // namespace relations
