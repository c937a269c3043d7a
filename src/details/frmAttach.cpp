/*
 * Shows an item's attachments in a tree and lets permitted users add, remove and save them.
 * OpenEditorAttachments loads the tree before the modal showing; adding and removing then change
 * only the nodes, and Command26_Click writes them to the table. An add runs through a second modal
 * dialog, which passes the title back in detailsState().AttachName, where an empty text means that
 * nothing is added. The save uses the item and rows recorded by setLoaded, not what the main
 * window shows by then.
 */
#include "details/frmAttach.h"

#include <vector>

#include "catalog/catalogcommon.h"
#include "catalog/frmPic.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "details/attachments.h"
#include "details/detailsstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "platform/platform.h"
#include "shared/launch.h"
#include "shared/typedtext.h"
#include "ui/canvas.h"
#include "ui/commondialog.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace details {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmAttach", "Attachments", 10845, 7275,
                         "BorderStyle=1;MinButton=0;MaxButton=0;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name          caption                     left   top  width height settings
  {K::Shape,        "Shape1",     "",                         -120,  -120, 11345, 1080, "BackStyle=1;FillStyle=0;FillColor=&H00FFFFFF&;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,   "Picture1",   "",                            0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture3",   "",                         8495,   330, 2055,  300, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,   "Picture11",  "",                            0,   960, 11045,  135, "BorderStyle=0"},
  {K::Label,        "Label4",     "Associated Attachments:",   120,  1200, 4000,  240, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&"},
  {K::PictureBox,   "Picture2",   "",                          120,  1440, 10505, 4745, "BorderStyle=1;BackColor=&H00FFFFFF&"},
  {K::ImageList,    "ImageList1", "",                            0,     0,    0,    0},
  {K::TreeView,     "TV1",        "",                            0,     0, 10455, 4695, "Container=Picture2;ImageList=ImageList1"},
  {K::CommonDialog, "CD1",        "",                            0,     0,    0,    0},
  {K::CommandButton,"Command26",  "",                          120,  6225,  580,  480, "ToolTipText=Click to save attachments."},
  {K::CommandButton,"Command5",   "",                          780,  6225,  580,  480, "ToolTipText=Click to add a new attachment."},
  {K::CommandButton,"Command3",   "",                         1440,  6225,  580,  480, "ToolTipText=Click to delete the selected attachment."},
  {K::CommandButton,"Command25",  "",                        10065,  6225,  580,  480, "Cancel=1;ToolTipText=Click to close attachments window."},
};
const ui::FormSpec kNameForm{"frmAttachName", "Attachments", 5520, 2160,
                             "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;BackColor=&H00E0E0E0&"};
const ui::ControlSpec kNameControls[] = {
  {K::PictureBox,   "Picture11",  "",                                          0,     0, 5520,  135, "BorderStyle=0"},
  {K::Label,        "Label1",     "Enter a Description for this attachment:",  120,   240, 5200,  240, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&"},
  {K::TextBox,      "Text2",      "",                                          120,   540, 5220,  315, "MaxLength=30;FontName=Arial;FontSize=8.25;ToolTipText=Description of the attachment."},
  {K::CommandButton,"Command26",  "",                                          120,  1080,  580,  480, "ToolTipText=Click to save attachment."},
  {K::CommandButton,"Command2",   "",                                         4760,  1080,  580,  480, "Cancel=1;ToolTipText=Click to cancel."},
};
// clang-format on
TALLIMAR_FORM(frmAttach)
TALLIMAR_FORM(frmAttachName)

// The icons of the eight kinds of file: a coloured sheet with a short mark.
QPixmap icon(std::int32_t colour, const char* mark) {
  // Sheet and mark get the same rectangle, so the white text lies within the coloured area.
  ui::Canvas c(46, 44);
  c.fillRect(8, 2, 30, 40, colour, 4);
  c.text(8, 2, 30, 40, mark, ui::rgb(255, 255, 255), 10, true);
  return c.picture();
}

// The window of that name of the work at hand when it is loaded; nullptr otherwise.
ui::Form* loadedWindow(const std::string& name) {
  // A window that exists but is not loaded counts as absent, so callers do not touch its controls.
  ui::Form* f = ui::formByName(name);
  return f != nullptr && f->isLoaded() ? f : nullptr;
}

// A node with blank text is treated like no selection, so removing and opening both refuse it.
ui::Node* selectedAttachment(ui::TreeView& tree) {
  ui::Node* n = tree.SelectedItem();
  return n == nullptr || vb::Trim(n->Text()).empty() ? nullptr : n;
}

}  // namespace

frmAttach::frmAttach() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Command26_Click", [this] { Command26_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command25_Click", [this] { Command25_Click(); });
  on("TV1_DblClick", [this] { TV1_DblClick(); });
  // The Delete key follows the state of the remove button; without this test a user whose button
  // is disabled or hidden could still remove nodes from the keyboard.
  on("TV1_KeyDown", [this](ui::EventArgs& e) {
    const ui::CommandButton& remove = button("Command3");
    if (e.KeyCode == ui::vbKeyDelete && remove.Enabled() && remove.Visible()) Command3_Click();
  });
}

void frmAttach::loadIcons() {
  ui::ImageList& images = imageList("ImageList1");
  // Emptied first, because the keys are added anew with each loading of the form.
  images.Clear();
  const std::pair<std::int32_t, const char*> kinds[] = {
      {ui::rgb(190, 55, 45), "EXE"},  {ui::rgb(46, 139, 87), "IMG"}, {ui::rgb(115, 80, 160), "DB"},
      {ui::rgb(95, 100, 110), "TXT"}, {ui::rgb(160, 160, 160), "?"}, {ui::rgb(200, 30, 30), "PDF"},
      {ui::rgb(30, 120, 60), "XLS"},  {ui::rgb(40, 90, 170), "DOC"}};
  // The marks are matched to the keys by position alone: i = 6 joins the key "PDF" with kinds[5],
  // also "PDF", and i = 5 joins "Others" with the question mark. A new kind needs an entry at the
  // same place in both lists, and the bound of 8 raised here and in attachIconKey.
  for (int i = 1; i <= 8; ++i) images.Add(attachIconKey(i), icon(kinds[i - 1].first, kinds[i - 1].second));
}

void frmAttach::Form_Load() {
  // Each step ignores its own errors, so a missing picture or icon does not keep the editing
  // rights below from being set.
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture11")); });
  host::ignoreErrors([&] { loadIcons(); });
  host::ignoreErrors([&] {
    // Level 0 never edits; administrators and super users always; others under option A20.
    const bool editing =
        vb::Val(host::ctx().UserLevel) != 0 && (catalog::adminOrSuperUser() || catalog::optionSet(20));
    for (const char* b : {"Command26", "Command5", "Command3"}) button(b).setEnabled(editing);
  });
}

// Keeps the controls at fixed distances from the right and bottom edges. The offsets match the
// design table: with a width of 10845 and a height of 7275, the frame becomes 10845 - 340 = 10505
// wide and 7275 - 2530 = 4745 high, and the buttons sit at 7275 - 1050 = 6225. A control moved in
// the table needs its offset changed here too.
void frmAttach::Form_Resize() {
  host::ignoreErrors([&] {
    const double W = Width(), H = Height();
    picture("Picture11").setWidth(W + 200);
    shape("Shape1").setWidth(W + 500);
    ui::PictureBox& caption = picture("Picture3");
    // Twelve twips per pixel means 120 dpi, as an inch has 1440 twips. There the caption picture
    // is placed by its actual width; otherwise the design offset holds, 10845 - 2350 = 8495.
    if (ui::TwipsPerPixelX() == 12)
      caption.Move(W - caption.Width() - 200, 360, caption.Width(), caption.Height());
    else
      caption.setLeft(W - 2350);
    ui::PictureBox& frame = picture("Picture2");
    frame.setWidth(W - 340);
    frame.setHeight(H - 2530);
    // The tree lies inside Picture2, so its position counts from the frame's corner and its size
    // must be taken after the frame has been resized.
    tree("TV1").Move(0, 0, frame.Width() - 50, frame.Height() - 50);
    ui::CommandButton& close = button("Command25");
    close.Move(W - 780, H - 1050, close.Width(), close.Height());
    for (const char* b : {"Command26", "Command5", "Command3"}) button(b).setTop(H - 1050);
  });
}

void frmAttach::Command5_Click() {
  ui::CommonDialog& cd = commonDialog("CD1");
  std::string chosen;
  host::ignoreErrors([&] {
    cd.setDialogTitle("Select File to Attach:");
    // The preset pattern also marks that nothing was picked: if it comes back unchanged, the test
    // below ends the add. If the dialog fails, chosen stays empty and has the same effect.
    cd.setFileName("*.*");
    cd.ShowOpen();
    chosen = vb::Trim(cd.FileName());
  });
  if (chosen.empty() || chosen == "*.*") return;
  // Emptied before the dialog, so a title left from an earlier add cannot be taken for a new one
  // when the dialog fails to open.
  detailsState().AttachName.clear();
  host::ignoreErrors([&] {
    frmAttachName& naming = ui::form<frmAttachName>();
    naming.picture("Picture11").setPicture(picture("Picture11").Picture());
    // Modal, so the title is read only after the dialog has closed.
    naming.Show(ui::vbModal, this);
  });
  const std::string title = detailsState().AttachName;
  if (title.empty()) return;
  host::ignoreErrors([&] {
    const std::string path = vb::Trim(catalog::storedPicturePath(chosen));
    // The text must have the form that attachTitleOf and attachPathOf take apart, since the save
    // reads the attachment back from the node. The icon is chosen from the path as stored, not as
    // picked.
    tree("TV1").Add("", ui::tvwLast, "", vb::UCase(vb::Trim(title)) + AttachSeparator + path,
                    attachIconKey(attachIconIndex(path)));
  });
}

// Removes the node only; the row in the table stays until the list is saved, and closing the
// window without saving keeps it.
void frmAttach::Command3_Click() {
  ui::TreeView& t = tree("TV1");
  ui::Node* n = selectedAttachment(t);
  if (n == nullptr) return shared::refuseMissingSelection("an attachment");
  host::ignoreErrors([&] {
    t.setVisible(false);
    t.Remove(n);
    t.setVisible(true);
    t.SetFocus();
  });
}

void frmAttach::TV1_DblClick() {
  ui::Node* n = selectedAttachment(tree("TV1"));
  if (n == nullptr) return shared::refuseMissingSelection("an attachment");
  const std::string path = attachPathOf(n->Text());
  // The desktop opens documents only: a program or script is refused like a missing file, and so
  // is a path of two folders whose names differ only in case. A file behind a link that is not
  // followed is not missing: the box says why it is not opened.
  bool opened = false;
  // An error while resolving or opening leaves opened false, so it is reported in the same way as
  // a refusal.
  host::ignoreErrors([&] { opened = platform::ShellOpen(dao::resolvePath(path)); });
  if (!opened && !ui::ShowLinkRefusal(path))
    ui::MsgBox("File is missing or no associated application found for this type of file.", ui::vbCritical,
               "Failed Execution");
}

void frmAttach::Command26_Click() {
  // Taken from the tree as it stands, with nodes added since loading and without those removed.
  const std::vector<Attachment> list = attachmentsOf(tree("TV1"));
  bool changedMeanwhile = false;
  if (!SaveAttachments(item_, list, loaded_, changedMeanwhile)) {
    // A database failure has already been reported by the data routine, so only the other cause
    // needs a message here. In both cases the window stays open and the edited tree is kept.
    if (changedMeanwhile) shared::reportChangedMeanwhile("The attachment list of this item");
    return;
  }
  host::ignoreErrors([&] {
    ui::Form& main = catalog::mainWindow();
    // The pictures of two main window buttons serve as marks: Command45 for an empty list,
    // Command50 for one with entries. The mark goes on Command28 of the main window and, if it is
    // loaded, on the same button of frmHazMat, so both agree with the list just saved.
    const QPixmap mark = main.button(list.empty() ? "Command45" : "Command50").Picture();
    main.button("Command28").setPicture(mark);
    if (ui::Form* hazards = loadedWindow("frmHazMat")) hazards->button("Command28").setPicture(mark);
  });
  Unload();
  if (catalog::confirmationsShown())
    ui::MsgBox("Attachments have been successfully updated.", ui::vbInformation, "Success");
}

frmAttachName::frmAttachName() : Form(kNameForm, kNameControls) {
  on("Command26_Click", [this] { Command26_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Text2_KeyPress", [this](ui::EventArgs& e) {
    // Small letters become capitals as they are typed: 'a' is 97 and 97 - 32 is 65, 'A'. Letters
    // outside a to z are left to UCase on accepting.
    if (e.KeyAscii >= 'a' && e.KeyAscii <= 'z') e.KeyAscii -= 32;
    if (!shared::keptCharacter(e.KeyAscii, "|")) e.KeyAscii = 0;
    // Enter accepts the title like the button. The key is set to 0 first so that the text box does
    // not process it as well.
    if (e.KeyAscii == 13) {
      e.KeyAscii = 0;
      Command26_Click();
    }
  });
}

void frmAttachName::Command26_Click() {
  ui::TextBox& box = text("Text2");
  const std::string typed = box.Text();
  // A blank title is not accepted, because an empty AttachName stands for a cancelled add and
  // SaveAttachments leaves out blank titles.
  if (vb::Trim(typed).empty()) {
    host::ignoreErrors([&] { box.SetFocus(); });
    return;
  }
  // A pasted "|" is refused too: the key filter keeps it out of typed names.
  if (typed.find("\u00B7") != std::string::npos || !shared::enteredWithout(box, "|")) {
    // The middle dot is refused because attachTitleOf cuts the node text at the first one: a title
    // "A·B" would come back as "A".
    ui::MsgBox("Invalid character has been used.", ui::vbCritical, "Invalid Character");
    host::ignoreErrors([&] { box.SetFocus(); });
    return;
  }
  // Apostrophes are stored as backquotes, so " o'ring data " becomes "O`RING DATA".
  const std::string title = vb::Replace(vb::UCase(vb::Trim(typed)), "'", "`");
  detailsState().AttachName = title;
  ui::TreeView& t = ui::form<frmAttach>().tree("TV1");
  for (int i = 1; i <= t.Count(); ++i) {
    // The title part still ends with the separator's leading blank, so without the trim "MANUAL "
    // would not match "MANUAL". Unsaved nodes are compared as well.
    if (vb::Trim(attachTitleOf(t.Nodes(i)->Text())) == title) {
      ui::MsgBox("This item already exists!", ui::vbCritical, "Duplicate Found");
      return;
    }
  }
  Unload();
}

void frmAttachName::Command2_Click() {
  // The empty title makes the waiting Command5_Click return without adding a node.
  detailsState().AttachName.clear();
  Unload();
}

void OpenEditorAttachments() {
  frmAttach& attach = ui::form<frmAttach>();
  // Must come before the modal Show, which does not return until the window is closed.
  LoadAttachmentTree();
  host::ignoreErrors([&] {
    // Visibility only: whether the buttons can be used is still decided by Form_Load from the
    // user's rights.
    for (const char* b : {"Command26", "Command5", "Command3"}) attach.button(b).setVisible(true);
    catalog::copyMainWindowPicture("Picture3", attach.picture("Picture1"));
  });
  attach.Show(ui::vbModal);
}

}  // namespace details
