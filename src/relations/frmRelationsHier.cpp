/*
 * Shows the parents of one part as a two-level tree and lets the user change the quantity held by
 * each link. The part number has to be set before the form loads, because loading fills the tree
 * from it. PopulateRelations also keeps two maps beside the tree, the rows read per parent and the
 * quantity per child node, and both are rebuilt together with it. A quantity change takes its
 * starting value and its comparison rows from those maps, passes the value through the shared
 * relations state to the input dialog, writes it and fills the tree again. The openers at the end
 * set the part and the buttons before showing the window.
 */
#include "relations/frmRelationsHier.h"

#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "details/detailsstate.h"
#include "details/frmInvView.h"
#include "host/retry.h"
#include "relations/frmQtyInput.h"
#include "relations/hierarchytools.h"
#include "relations/itemstate.h"
#include "relations/relationrows.h"
#include "relations/relationsstate.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/strings.h"

namespace relations {

namespace {

using K = ui::Kind;

// The UTF-8 bytes of the middle dot, written as escapes so that the text does not depend on the
// encoding of the source file.
constexpr const char* kMiddleDot = "\xC2\xB7";

const ui::FormSpec kForm{"frmRelationsHier", "Parent Relationships", 7710, 6720,
                         "BorderStyle=1;MinButton=0;MaxButton=1;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// Joined to the string literal that follows it, so the closing semicolon has to stay or the last
// setting would run into the next one.
#define TEXT "BackStyle=0;FontName=Arial;FontSize=8.25;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name        caption                    left   top  width height settings
  {K::Shape,        "Shape3",   "",                         -120,  -120, 7950, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00800000&;BackColor=&H00800000&;BorderWidth=0"},
  {K::PictureBox,   "Picture3", "",                            0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture1", "",                         4090,   330, 3400,  300, "BorderStyle=0;Picture=@title;ForeColor=&H00FFFFFF&"},
  {K::PictureBox,   "Picture11","",                         -120,   960, 8910,  135, "BorderStyle=0"},
  {K::Label,        "Label2",   "Parent Relationships:",     120,  1170, 6000,  255, TEXT "FontBold=1;ForeColor=&H00800000&"},
  {K::ImageList,    "ImageList1","",                           0,     0,    0,    0},
  {K::TreeView,     "tv",       "",                          120,  1440, 7350, 4120, "ImageList=ImageList1"},
  {K::CommandButton,"Command1", "",                          120,  5660,  580,  480, "ToolTipText=Click to display details about the selected item."},
  {K::CommandButton,"Command24","",                          780,  5660,  580,  480, "ToolTipText=Click to change quantity on selected item."},
  {K::CommandButton,"Command4", "",                         1440,  5660,  580,  480, "ToolTipText=Click to expand all nodes."},
  {K::CommandButton,"Command3", "",                         2100,  5660,  580,  480, "ToolTipText=Click to collapse all nodes."},
  {K::CommandButton,"Command2", "",                         6920,  5660,  580,  480, "Cancel=1;ToolTipText=Click to close window."},
};
// clang-format on
#undef TEXT
TALLIMAR_FORM(frmRelationsHier)

}  // namespace

frmRelationsHier::frmRelationsHier() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Command24_Click", [this] { Command24_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

// Only stores the number. The tree changes when PopulateRelations next runs, on load or after a
// quantity change.
void frmRelationsHier::SetPN(const std::string& part) {
  part_ = part;
}

void frmRelationsHier::Form_Load() {
  host::ignoreErrors([&] {
    // Comes before PopulateRelations because the nodes added there name their images by item state
    // key.
    prepareStateImages(imageList("ImageList1"));
    catalog::copyMainWindowPicture("picFade", picture("Picture11"));
    catalog::copyMainWindowPicture("Picture3", picture("Picture3"));
    PopulateRelations();
  });
}

// Each parent row becomes a root holding one child that stands for the part itself. The second
// row, for instance, gives root X2 with the parent's text and child X2's only entry, Y2, with the
// part's text and the quantity.
void frmRelationsHier::PopulateRelations() {
  ui::TreeView& t = tree("tv");
  t.setVisible(false);
  t.Clear();
  // Node keys start again at 1 on each fill, so entries left from an earlier fill would be
  // attached to the wrong nodes.
  loaded_.clear();
  quantities_.clear();
  {
    dao::Database db = shared::openItemDatabase();
    const std::string partText = part_ + ": " + catalog::GetItemDescription(part_);
    const std::string partImage = GetItemStateKey(part_);
    int n = 0;
    for (const ParentRow& row : readParentRows(db, part_)) {
      ++n;
      // A parent can occur in more than one row; its relation rows are read once and shared by all
      // its nodes.
      if (!loaded_.contains(row.parent)) loaded_[row.parent] = readRelationRows(db, row.parent, part_);
      // Keys are numbered by row instead of built from the part number, so a parent that occurs
      // twice still gets two distinct keys.
      const std::string key = "X" + std::to_string(n);
      // Each node keeps its item: a number holding ":" is read back whole.
      t.Add("", ui::tvwLast, key, row.parent + ": " + catalog::GetItemDescription(row.parent),
            GetItemStateKey(row.parent))
          ->Tag = row.parent;
      const std::string child = "Y" + std::to_string(n);
      t.Add(key, ui::tvwChild, child, partText + " " + kMiddleDot + " Qty. " + ui::shownFigure(row.qty),
            partImage)
          ->Tag = part_;
      // Kept apart from the node text because shownFigure may write the number differently;
      // Command24_Click finds it again by the node key.
      quantities_[child] = vb::Trim(row.qty);
    }
  }
  setAllExpanded(t, true);
  appendChildCounts(t);
  t.setVisible(true);
}

// Keeps fixed margins to the right and bottom edges. At the design size of 7710 by 6720 the sums
// give back the table values: tree 7350 by 4120, buttons at 5660, Command2 at 6920. A control
// moved in kControls therefore needs its offset changed here too.
void frmRelationsHier::Form_Resize() {
  host::ignoreErrors([&] {
    const double w = Width(), h = Height();
    picture("Picture11").setWidth(w + 1200);
    shape("Shape3").setWidth(w + 200);
    ui::PictureBox& header = picture("Picture1");
    // A pixel of 12 twips means 120 dpi, since an inch has 1440 twips; the header picture gets its
    // own position there.
    if (ui::TwipsPerPixelX() == 12)
      header.Move(w - header.Width() - 200, 360, header.Width(), header.Height());
    else
      header.setLeft(w - header.Width() - 220);
    tree("tv").setWidth(w - 360);
    tree("tv").setHeight(h - 2600);
    button("Command1").setTop(h - 1060);
    for (const char* b : {"Command2", "Command24", "Command4", "Command3"})
      button(b).setTop(button("Command1").Top());
    button("Command2").setLeft(w - 790);
  });
}

void frmRelationsHier::expandAll(bool expanded) {
  host::ignoreErrors([&] {
    ui::TreeView& t = tree("tv");
    t.setVisible(false);
    ui::DoEvents();
    setAllExpanded(t, expanded);
    t.setVisible(true);
  });
  // Outside the guard, so the choice is saved even if the tree could not be changed.
  saveHierarchyExpand(expanded);
}

void frmRelationsHier::Command4_Click() {
  expandAll(true);
}

void frmRelationsHier::Command3_Click() {
  expandAll(false);
}

void frmRelationsHier::Command1_Click() {
  host::ignoreErrors([&] {
    const ui::Node* node = tree("tv").SelectedItem();
    if (node == nullptr || vb::Trim(node->Text()).empty()) return shared::refuseMissingSelection();
    // The item comes from the Tag because the node text also carries the description and, after
    // loading, may carry a child count.
    const std::string item = node->Tag;
    details::detailsState().ItemViewEmbedded = 99;
    details::LoadItemSummary(item);
    ui::form<details::frmInvView>().Show(ui::vbModal);
  });
}

// Runs in two phases. The first validates the selection and asks for the quantity, and any
// exception there ends the handler quietly. The second writes under runDataRoutine, which reports
// failures. If the child shows 4 and the user enters 6, the dialog starts from "4" and
// writeRelationQty receives "6" along with the rows that were loaded when 4 was shown.
void frmRelationsHier::Command24_Click() {
  std::string parent;
  try {
    ui::TreeView& t = tree("tv");
    const ui::Node* node = t.SelectedItem();
    if (node == nullptr) return shared::refuseMissingSelection();
    // Roots are the parents; a quantity belongs to the link between a parent and the part, which
    // only the child node represents.
    if (node->Parent() == nullptr) {
      ui::MsgBox("You cannot assign a quantity to the root item.", ui::vbInformation, "Invalid Selection");
      return;
    }
    // Copied out of the node, since the later reload clears the tree and the node with it.
    parent = node->Parent()->Tag;
    host::ignoreErrors([&] { t.SetFocus(); });
    const auto quantity = quantities_.find(node->Key());
    relationsState().RelationQty = quantity == quantities_.end() ? "" : quantity->second;
    ui::form<frmQtyInput>().Show(ui::vbModal);
    // The shared field carries the answer back, and a blank one ends the change before anything is
    // written.
    if (vb::Trim(relationsState().RelationQty).empty()) return;
  } catch (...) {
    return;
  }
  // The relation as the tree showed it; a reload in the attempt replaces the window's copy.
  const auto found = loaded_.find(parent);
  // Has to be a copy, because PopulateRelations clears loaded_ inside the routine. A parent
  // without kept rows yields an empty set.
  const shared::LoadedRows loaded = found == loaded_.end() ? shared::LoadedRows() : found->second;
  // Declared outside the routine so that a refused write is not treated as a data error: the
  // routine returns normally, the tree is left as it was, and the message follows afterwards.
  bool changedMeanwhile = false;
  host::runDataRoutine({"VM254", "Update Failed", "Could not update database."}, [&] {
    {
      // The inner block ends this database object before PopulateRelations opens its own.
      dao::Database db = shared::openItemDatabase();
      changedMeanwhile = !writeRelationQty(db, loaded, parent, part_, relationsState().RelationQty);
    }
    if (changedMeanwhile) return;
    PopulateRelations();
    host::ignoreErrors([&] { tree("tv").SetFocus(); });
  });
  if (changedMeanwhile) shared::reportChangedMeanwhile("The quantity of this relationship");
}

void frmRelationsHier::Command2_Click() {
  Unload();
}

namespace {

// The part is set first because Form_Load reads it. Visibility is tested before the buttons are
// touched, and a window already on screen is not shown a second time, as a modal Show on a visible
// form is an error.
void open(const std::string& part, const std::function<void(frmRelationsHier&)>& prepare) {
  frmRelationsHier& w = ui::form<frmRelationsHier>();
  w.SetPN(part);
  const bool alreadyShown = w.isLoaded() && w.Visible();
  host::ignoreErrors([&] { prepare(w); });
  if (!alreadyShown) w.Show(ui::vbModal);
}

}  // namespace

void OpenParentRelations(const std::string& part, bool quantityAllowed) {
  open(part, [&](frmRelationsHier& w) { w.button("Command24").setEnabled(quantityAllowed); });
}

void OpenParentRelationsFromDetails(const std::string& part) {
  open(part, [](frmRelationsHier& w) {
    w.button("Command24").setEnabled(false);
    w.button("Command1").setEnabled(false);
  });
}

}  // namespace relations
