/*
 * Displays a tree of item types and items and opens further windows for the selected item. No
 * handler here adds nodes: loading only prepares the images, and the nodes have to be put into the
 * tree from outside. Both item actions go through selectedItem, which turns the selection into an
 * item number or an empty string, and they refuse the empty case. Expanding and collapsing share
 * one routine that shows a wait notice while it works.
 */
#include "relations/frmRemView.h"

#include "browser/browserstate.h"
#include "details/detailsstate.h"
#include "details/frmInvView.h"
#include "details/frmOHQ.h"
#include "host/retry.h"
#include "relations/hierarchytools.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/screen.h"
#include "ui/tree.h"

namespace relations {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmRemView", "Link", 11595, 7440,
                         "BorderStyle=1;MinButton=0;MaxButton=1;StartUpPosition=2;BackColor=&H00E0E0E0&"};
// Settings shared by the labels. The literal after it continues the same string, so the trailing
// semicolon is needed as separator.
#define TEXT "BackStyle=0;FontName=Arial;FontSize=8.25;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name        caption                                left   top  width height settings
  {K::Shape,        "Shape1",   "",                                     -120,  -120, 12515, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00FFFFFF&;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,   "Picture3", "",                                        0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture5", "",                                     8415,   330, 3225,  300, "BorderStyle=0"},
  {K::PictureBox,   "picFade",  "",                                     -120,   960, 12515,  135, "BorderStyle=0"},
  {K::Label,        "Label2",   "Unknown:",                              120,  1170, 11300,  255, TEXT "FontBold=1"},
  {K::ImageList,    "ImageList1","",                                       0,     0,    0,    0},
  {K::TreeView,     "tv",       "",                                      120,  1470, 11375, 5295, "ImageList=ImageList1;ToolTipText=Item hierarchy."},
  {K::CommandButton,"Command1", "",                                      120,  6785,  580,  480, "ToolTipText=Click to expand all nodes."},
  {K::CommandButton,"Command3", "",                                      780,  6785,  580,  480, "ToolTipText=Click to collapse all nodes."},
  {K::CommandButton,"Command5", "",                                     1440,  6785,  580,  480, "ToolTipText=Click to view OHQ for selected item."},
  {K::CommandButton,"Command24","",                                     2100,  6785,  580,  480, "ToolTipText=Click for item details."},
  {K::PictureBox,   "Picture4", "",                                     2880,  6905,  240,  240, "BorderStyle=0;Visible=0"},
  {K::Label,        "Label3",   "Retrieving entries... please wait.",  3240,  6985, 3500,  255, TEXT "Visible=0"},
  {K::CommandButton,"Command2", "",                                    10935,  6785,  580,  480, "Cancel=1;ToolTipText=Click to close window."},
};
// clang-format on
#undef TEXT
TALLIMAR_FORM(frmRemView)

}  // namespace

frmRemView::frmRemView() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  // A double-click runs the button's own handler, so it gets the same selection check and refuses
  // a type node in the same way.
  on("tv_DblClick", [this] { Command5_Click(); });
  on("Command24_Click", [this] { Command24_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmRemView::Form_Load() {
  // Nodes refer to their images by key, so the list has to be ready before the tree is filled.
  prepareStateImages(imageList("ImageList1"));
}

// Positions are offsets from the current window size. For a width of 11595 and a height of 7440
// the tree becomes 11255 by 4890, the buttons sit at 6380, the notice picture at 6500 and its
// label at 6580.
void frmRemView::Form_Resize() {
  host::ignoreErrors([&] {
    const double w = Width(), h = Height();
    ui::PictureBox& header = picture("Picture5");
    // 12 twips per pixel is 120 dpi (1440 twips per inch). Only that branch takes the picture's
    // own width into account; the other uses a fixed distance of 3300 from the right edge.
    if (ui::TwipsPerPixelX() == 12)
      header.Move(w - header.Width() - 200, 360, header.Width(), header.Height());
    else
      header.setLeft(w - 3300);
    shape("Shape1").setWidth(w + 800);
    picture("picFade").setWidth(w + 800);
    tree("tv").setWidth(w - 340);
    tree("tv").setHeight(h - 2550);
    for (const char* b : {"Command1", "Command3", "Command5", "Command24", "Command2"})
      button(b).setTop(h - 1060);
    button("Command2").setLeft(w - 780);
    // The notice is placed relative to Command5, and its label relative to the picture, so these
    // two lines have to follow the button loop in this order.
    picture("Picture4").setTop(button("Command5").Top() + 120);
    label("Label3").setTop(picture("Picture4").Top() + 80);
  });
}

void frmRemView::expandAll(bool expanded) {
  host::ignoreErrors([&] {
    picture("Picture4").setVisible(true);
    label("Label3").setVisible(true);
    // Lets the notice paint before the tree work keeps the program busy; without it the user might
    // never see the text.
    ui::DoEvents();
    ui::TreeView& t = tree("tv");
    // Hidden so that the nodes are not redrawn one by one while they open or close. The choice is
    // not saved here, so it does not carry over to another opening.
    t.setVisible(false);
    ui::DoEvents();
    setAllExpanded(t, expanded);
    picture("Picture4").setVisible(false);
    label("Label3").setVisible(false);
    t.setVisible(true);
  });
}

void frmRemView::Command1_Click() {
  expandAll(true);
}

void frmRemView::Command3_Click() {
  expandAll(false);
}

std::string frmRemView::selectedItem() {
  const ui::Node* node = tree("tv").SelectedItem();
  // Type nodes are told apart by their image key "TYPE", not by their level, so whatever fills the
  // tree has to use exactly that key for them and put the item number in the Tag of the others.
  if (node == nullptr || node->Image() == "TYPE") return "";
  return node->Tag;
}

void frmRemView::Command24_Click() {
  host::ignoreErrors([&] {
    const std::string item = selectedItem();
    // The return leaves only the lambda; the handler ends as well because nothing follows the
    // guarded block.
    if (item.empty()) return shared::refuseMissingSelection();
    details::detailsState().ItemViewEmbedded = 99;
    // The details window opens only if the summary could be loaded, so a failed load does not
    // bring up an empty or outdated view.
    if (details::LoadItemSummary(item)) ui::form<details::frmInvView>().Show(ui::vbModal);
  });
}

void frmRemView::Command5_Click() {
  host::ignoreErrors([&] {
    const std::string item = selectedItem();
    if (item.empty()) return shared::refuseMissingSelection();
    details::OpenOnHandWindow(item, false, false);
  });
}

// Only the window closes: a host request opened it, and a served program lives until its bus
// closes (the title bar's close does the same).
void frmRemView::Command2_Click() {
  Unload();
}

}  // namespace relations
