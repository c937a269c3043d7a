/*
 * Lets the user name one item, by scanning or typing it or by choosing it from a list, and passes
 * its key to the derived window. Loading fills the list from the item query; the first activation
 * puts the cursor in the scan box. The two inputs exclude each other: typing returns the list to
 * its blank entry, and a click in the list empties the box. OK and the on-hand button take the key
 * from itemKey, while the item details look at the list alone.
 */
#include "stock/itempick.h"

#include "browser/browserstate.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "stock/enginestate.h"
#include "stock/transwindows.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/openers.h"
#include "vb/strings.h"

namespace stock {

// The table is built for each call because some positions and the settings of the OK and close
// buttons come from the layout; the rest is the same for both windows. The handlers below find the
// controls by these names.
std::vector<ui::ControlSpec> pickWindowControls(const PickLayout& l) {
  using K = ui::Kind;
  constexpr const char* Label = "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&";
  // clang-format off
  return {
    // kind            name         caption                              left          top  width          height settings
    {K::Shape,        "Shape1",    "",                                   l.bandLeft,   -120, 9765,          1095, "BackStyle=1;FillStyle=0;FillColor=&H00FFFFFF&;BackColor=&H00FFFFFF&;BorderWidth=0"},
    {K::PictureBox,   "Picture3",  "",                                   0,               0, 1275,           930, "BorderStyle=0"},
    {K::PictureBox,   "Picture2",  "",                                   l.bannerLeft,  330, l.bannerWidth,  300, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
    {K::PictureBox,   "Picture11", "",                                   l.fadeLeft,    960, 8955,           135, "BorderStyle=0"},
    {K::Label,        "Label1",    "Scan in Item (Part Number):",        90,           1125, 4000,           240, Label},
    {K::TextBox,      "Text1",     "",                                   90,           1350, 8460,           345, "FontName=Arial;FontSize=8.25;MaxLength=70;ToolTipText=Enter Item (Part Number)"},
    {K::Label,        "Label2",    "-or- Select Item (Part Number):",    90,           1740, 4000,           240, Label},
    {K::ComboBox,     "Combo3",    "",                                   90,           1980, 8020,           330, "FontName=Arial;FontSize=8.25;Style=2;Sorted=1;ToolTipText=Select the part item (if applicable.)"},
    {K::CommandButton,"Command39", "",                                   8160,         1980, 420,            345, "BackColor=&H0015FFF5&;ToolTipText=Details about item."},
    {K::CommandButton,"Command1",  "",                                   90,           2520, 580,            480, l.okSettings},
    {K::CommandButton,"Command22", "",                                   750,          2520, 580,            480, "ToolTipText=Click for on-hand quantity details."},
    {K::CommandButton,"Command2",  "",                                   7980,         2520, 580,            480, l.closeSettings},
  };
  // clang-format on
}

// Copies the differences, so the caller's struct need not outlive the window, but the strings it
// points to must.
ItemPickWindow::ItemPickWindow(const ui::FormSpec& layout, std::span<const ui::ControlSpec> controls,
                               const PickDifferences& d)
    : Form(layout, controls), differences_(d) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Activate", [this] { Form_Activate(); });
  // Reset so that the first activation after an unload may set the focus again.
  on("Form_Unload", [this] { activated_ = false; });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Text1_GotFocus", [this] { selectTrimmedText(text("Text1")); });
  on("Text1_KeyPress", [this] {
    ui::ComboBox& list = combo("Combo3");
    // Index 0 is the blank entry and -1 no selection, so only a real choice is reset.
    if (list.ListIndex() > 0) list.setListIndex(0);
  });
  on("Combo3_Click", [this] { text("Text1").setText(""); });
  on("Command22_Click", [this] {
    if (vb::Trim(text("Text1").Text()).empty() && vb::Trim(combo("Combo3").Text()).empty())
      return shared::refuseMissingSelection();
    ui::openWindow("frmOHQ", {itemKey()});
  });
  on("Command39_Click", [this] { showItemDetails(); });
  on("Combo3_KeyDown", [this](ui::EventArgs& e) {
    if (e.KeyCode == ui::vbKeyF2) showItemDetails();
    if (e.KeyCode == ui::vbKeyDelete && differences_.deleteClearsList) combo("Combo3").setListIndex(0);
  });
}

void ItemPickWindow::Form_Load() {
  host::ignoreErrors([&] { combo("Combo3").setDropDownHeight(240); });
  dressDialog(*this, "Picture11", "Picture2");
  LoadItemList();
}

void ItemPickWindow::Form_Activate() {
  if (activated_) return;
  // If the box already holds text, the focus stays where it is.
  if (vb::Trim(text("Text1").Text()).empty()) host::ignoreErrors([&] { text("Text1").SetFocus(); });
  activated_ = true;
}

void ItemPickWindow::LoadItemList() {
  ui::ComboBox& list = combo("Combo3");
  host::runDataRoutine(
      {differences_.listCode, "Retrieval Error", "Could not retrieve data from database."}, [&] {
        // Cleared inside the routine, so a repeated attempt does not add the items twice.
        list.Clear();
        // The list is sorted and a blank sorts ahead of letters and digits, so this entry stays at
        // index 0, where the key handlers expect it.
        list.AddItem(" ");
        dao::Database db = shared::openItemDatabase();
        dao::Recordset rs = db.OpenRecordset(differences_.itemQuery);
        for (; !rs.EOF_(); rs.MoveNext()) {
          const std::string item = keyOf(shared::textOf(rs["Item"].Value()));
          browser::addItemEntry(list, item, item + ": " + vb::Trim(shared::textOf(rs["Desc"].Value())));
        }
      });
}

// A scanned text wins over the list: " ab12 " gives "AB12". It is not looked up here, so the key
// may belong to no item.
std::string ItemPickWindow::itemKey() {
  const std::string scanned = keyOf(text("Text1").Text());
  if (!scanned.empty()) return scanned;
  return browser::selectedItem(combo("Combo3"));
}

void ItemPickWindow::showItemDetails() {
  const std::string entry = vb::Trim(combo("Combo3").Text());
  // The blank entry trims to nothing and is refused like no selection, even while the scan box
  // holds a number.
  if (entry.empty()) return shared::refuseMissingSelection();
  ui::openWindow("frmInvView", {browser::selectedItem(combo("Combo3"))});
}

void ItemPickWindow::Command1_Click() {
  const std::string item = itemKey();
  if (item.empty()) {
    shared::refuseMissingSelection();
    return;
  }
  openDetails(item);
}

}  // namespace stock
