/*
 * Lays out the report menu window and carries out its commands. Loading restores the saved tick,
 * decides whether the custom reports button is enabled and fills the tree, where groups are roots
 * and reports are children keyed by their number. A run starts from the tree's selected node and
 * ends in the modal viewer; the button, Enter and a double-click all meet in Command4_Click.
 * Closing writes the tick back to the registry. The two free functions at the end reach the same
 * window for code that has no reference to it.
 */
#include "reports/menu/frmReports.h"

#include <QPixmap>

#include "host/context.h"
#include "host/retry.h"
#include "registry/registry.h"
#include "reports/custom/frmRepQuery.h"
#include "reports/custom/titles.h"
#include "reports/menu/catalogue.h"
#include "reports/menu/frmRepDisplay.h"
#include "reports/reportstate.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace reports {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmReports", "Reports", 9945, 7755,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", -90, -120, 12060, 1095, "BackStyle=1;BackColor=&H00FFFFFF&"},
    {K::PictureBox, "Picture3", "", 0, 0, 1275, 930, "BorderStyle=0;AutoSize=1"},
    {K::PictureBox, "Picture2", "", 6325, 330, 3500, 285, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
    {K::PictureBox, "Picture11", "", -240, 960, 12495, 135, "BorderStyle=0"},
    {K::Label, "Label1", "Available Reports:", 120, 1080, 2400, 255,
     "FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&"},
    {K::ImageList, "ImageList1", "", 0, 0, 0, 0},
    {K::TreeView, "TV1", "", 120, 1320, 9660, 5700},
    {K::CommandButton, "Command4", "", 120, 7200, 580, 480,
     "BackColor=&H00FFFFFF&;ToolTipText=Click to run selected report."},
    {K::CommandButton, "cmdExpandAll", "", 795, 7200, 580, 480, "BackColor=&H00FFFFFF&;ToolTipText=Expand all nodes."},
    {K::CommandButton, "cmdCollapseAll", "", 1455, 7200, 580, 480,
     "BackColor=&H00FFFFFF&;ToolTipText=Collapse all nodes."},
    {K::CheckBox, "Check1", "Maximize output screen.", 2250, 7380, 2400, 285,
     "Value=1;FontName=Arial;FontSize=8.25;FontBold=1"},
    {K::PictureBox, "Picture4", "", 4880, 7330, 345, 345, "Visible=0;BorderStyle=0"},
    {K::Label, "Label3", "Generating report... please wait.", 5295, 7410, 2895, 255,
     "Visible=0;BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;FontItalic=1"},
    {K::CommandButton, "Command1", "", 8540, 7170, 580, 480,
     "BackColor=&H00FFFFFF&;ToolTipText=Click for custom report menu."},
    {K::CommandButton, "Command2", "", 9200, 7170, 580, 480,
     "Cancel=1;BackColor=&H00FFFFFF&;ToolTipText=Click to close report menu."},
};
// clang-format on

constexpr const char* kRegistryKey = "KelvastConsole";
// Form_Load reads this value and Command2_Click writes it, so a new name here loses the preference
// already saved.
constexpr const char* kMaximizeValue = "TQ_RepMax";

QPixmap swatch(std::int32_t colour) {
  QPixmap p(16, 16);
  p.fill(ui::toQColor(colour));
  return p;
}

}  // namespace

TALLIMAR_FORM(frmReports)

frmReports::frmReports() : Form(kForm, kControls) {
  // The strings join a control's name from kControls with its event, so a control renamed there
  // needs its string changed here too.
  on("Form_Load", [this] { Form_Load(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("cmdExpandAll_Click", [this] { cmdExpandAll_Click(); });
  on("cmdCollapseAll_Click", [this] { cmdCollapseAll_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("TV1_DblClick", [this] { TV1_DblClick(); });
  on("TV1_KeyDown", [this](ui::EventArgs& e) { TV1_KeyDown(e); });
}

// The steps before the tree are guarded separately, so one that fails does not keep the reports
// from being listed.
void frmReports::Form_Load() {
  host::ignoreErrors([&] {
    // The value read arrives in the shared registry state, not as a result, so no other registry
    // read may come between these two lines. A reading other than 1 clears the tick that kControls
    // sets at the start.
    registry::GetRegistryValue(std::string("Software\\") + kRegistryKey, kMaximizeValue);
    check("Check1").setValue(vb::valOfPrefixed(registry::state().RegReadValue) == 1 ? 1 : 0);
  });
  copyMainPicture("picFade", picture("Picture11"));
  host::ignoreErrors([&] {
    // 12 twips to a pixel means 120 dpi (1440 / 12). The title is then set against the right edge:
    // a form 9945 wide with a title 3500 wide puts it at 6255.
    if (ui::TwipsPerPixelX() == 12) {
      ui::PictureBox& title = picture("Picture2");
      title.Move(Width() - title.Width() - 190, 360, title.Width(), title.Height());
    }
  });
  host::ignoreErrors([&] {
    const host::HostContext& c = host::ctx();
    // One of the three conditions is enough. Mid counts from 1, so the flag is the 25th character;
    // a shorter OptionFlags yields an empty text and grants nothing.
    const bool allowed =
        vb::Val(c.UserLevel) == 2 || c.SuperUser == 1 || vb::Mid(c.OptionFlags, 25, 1) == "1";
    button("Command1").setEnabled(allowed);
  });
  host::ignoreErrors([&] {
    ui::ImageList& images = imageList("ImageList1");
    // Emptied first, so that a second load does not add the keys "1" and "2" again.
    // LoadAvailableReports names its node images by these keys.
    images.Clear();
    images.Add("1", swatch(0x00008000));  // groups: green
    images.Add("2", swatch(0x00C0C0C0));  // reports
    tree("TV1").setImageList(&images);
  });
  LoadAvailableReports();
}

// Goes through the whole catalogue once per group, so reports keep the catalogue's order within
// their group, and an entry whose group key matches no group is not listed. Report 12 gets the key
// "_12"; TV1_DblClick tells reports from groups by that underscore, so a group key must not
// contain one. Clearing first allows repeated calls.
void frmReports::LoadAvailableReports() {
  ui::TreeView& tv = tree("TV1");
  tv.Clear();
  for (const ReportGroup& g : reportGroups()) {
    tv.Add("", ui::tvwLast, g.key, g.caption, "1");
    for (const CatalogueEntry& e : reportCatalogue())
      if (std::string(e.group) == g.key)
        tv.Add(g.key, ui::tvwChild, "_" + std::to_string(e.number), reportCaption(e.number), "2");
  }
}

void frmReports::showWaitNotice(bool on) {
  host::ignoreErrors([&] {
    label("Label3").setVisible(on);
    picture("Picture4").setVisible(on);
  });
}

void frmReports::Command4_Click() {
  ui::TreeView& tv = tree("TV1");
  ui::Node* node = tv.SelectedItem();
  // A node with children is a group, which cannot be run. The focus goes back to the tree so that
  // the user can pick a report at once.
  if (node == nullptr || node->Children() > 0) {
    shared::refuseMissingSelection("a report");
    host::ignoreErrors([&] { tv.SetFocus(); });
    return;
  }
  // Loading the viewer generates the report, and the modal call returns only when the viewer is
  // closed.
  ui::form<frmRepDisplay>().Show(ui::vbModal);
}

// Checks the key before running, so a double-click on a group does not bring up the refusal that
// the button and Enter give there.
void frmReports::TV1_DblClick() {
  ui::Node* node = tree("TV1").SelectedItem();
  if (node != nullptr && node->Key().find('_') != std::string::npos) Command4_Click();
}

void frmReports::TV1_KeyDown(ui::EventArgs& e) {
  if (e.KeyCode != ui::vbKeyReturn) return;
  // Clearing the code uses up the key press; it is done before the run, which may stay in a modal
  // window for a long time.
  e.KeyCode = 0;
  Command4_Click();
}

// The tree is hidden while its nodes change, and DoEvents lets that take effect first. Two levels
// are enough, as LoadAvailableReports builds no deeper ones. The guard around each node lets the
// loop go on to the line that shows the tree again.
void frmReports::expandAll(bool expanded) {
  ui::TreeView& tv = tree("TV1");
  tv.setVisible(false);
  ui::DoEvents();
  for (ui::Node* root : tv.roots()) {
    host::ignoreErrors([&] { root->setExpanded(expanded); });
    for (ui::Node* child : root->children()) host::ignoreErrors([&] { child->setExpanded(expanded); });
  }
  tv.setVisible(true);
}

void frmReports::cmdExpandAll_Click() {
  expandAll(true);
}

void frmReports::cmdCollapseAll_Click() {
  expandAll(false);
}

void frmReports::Command1_Click() {
  // The titles are loaded before the count and the first selection are taken from List1. An empty
  // list shows 0 and gets no selection.
  LoadCustomReportTitles();
  frmRepQuery& query = ui::form<frmRepQuery>();
  ui::ListBox& titles = query.list("List1");
  host::ignoreErrors([&] { query.label("Label2").setCaption(std::to_string(titles.ListCount())); });
  copyPicture(this, "Picture3", query.picture("Picture3"));
  host::ignoreErrors([&] {
    if (titles.ListCount() > 0) titles.setListIndex(0);
  });
  query.Show(ui::vbModal);
}

// SaveRegistrySetting takes no arguments: key, value name and value must all be in the shared
// state before the call. The window closes even when saving fails.
void frmReports::Command2_Click() {
  host::ignoreErrors([&] {
    registry::RegistryState& r = registry::state();
    r.RegKeyName = kRegistryKey;
    r.RegValueName = kMaximizeValue;
    r.RegValue = check("Check1").Value() == 1 ? "1" : "0";
    registry::SaveRegistrySetting();
  });
  Unload();
}

void showReportWaitNotice(bool on) {
  frmReports& menu = ui::form<frmReports>();
  // Without this test, reaching for the notice's controls could load the menu just to change a
  // label.
  if (menu.isLoaded()) menu.showWaitNotice(on);
}

// If the read has to load the menu, Form_Load runs first and the answer is the saved preference. A
// failed read counts as not ticked.
bool maximizeOutput() {
  bool on = false;
  host::ignoreErrors([&] { on = ui::form<frmReports>().check("Check1").Value() == 1; });
  return on;
}

}  // namespace reports
