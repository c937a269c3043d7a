/*
 * Lets the user choose an archive file and shows its transactions in the log window frmXactions.
 * The browse button puts a path into Text2, and Connect checks that path before it uses it. The
 * path reaches the log window through historyState().ArchivePath, which DispLogs hands to the
 * reader, so it has to be set before the grid is filled and stay set until the modal window
 * closes.
 */
#include "history/frmArchiveViewer.h"

#include "catalog/lookupstate.h"
#include "history/archive.h"
#include "history/frmXactions.h"
#include "history/historylaunch.h"
#include "history/historystate.h"
#include "host/folders.h"
#include "host/retry.h"
#include "ui/commondialog.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace history {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmArchiveViewer", "Archive Viewer", 7200, 3060,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&;FontName=Arial;FontSize=8.25"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", 0, 0, 7200, 960, "BackStyle=1;BackColor=&H00800000&"},
    {K::PictureBox, "Picture2", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture5", "", 4320, 330, 2745, 285, "BorderStyle=0"},
    {K::PictureBox, "Picture9", "", 0, 960, 7200, 195, "BorderStyle=0"},
    {K::Label, "Label1", "Select Archive Database:", 240, 1320, 6720, 255,
     "BackStyle=0;ForeColor=&H00800000&;FontName=Arial;FontSize=8.25;FontBold=1"},
    {K::TextBox, "Text2", "", 240, 1620, 6000, 315, "Locked=1;FontName=Courier New;BackColor=&H00E0E0E0&"},
    {K::CommandButton, "Command1", "", 6380, 1540, 580, 480,
     "Picture=@browse;BackColor=&H00FFFFFF&;ToolTipText=Click to browse for an archive database."},
    {K::CommandButton, "Command4", "Connect", 240, 2340, 1455, 480,
     "ToolTipText=Click to connect to the selected database."},
    {K::CommandButton, "Command2", "", 6380, 2340, 580, 480,
     "Picture=@close;Cancel=1;BackColor=&H00FFFFFF&;ToolTipText=Close archive viewer."},
    {K::CommonDialog, "CD1", "", 0, 0, 0, 0},
};
// clang-format on
TALLIMAR_FORM(frmArchiveViewer)

}  // namespace

frmArchiveViewer::frmArchiveViewer() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmArchiveViewer::Form_Load() {
  host::ignoreErrors([&] {
    if (ui::TwipsPerPixelX() != 12) return;
    ui::PictureBox& banner = picture("Picture5");
    banner.setTop(360);
    banner.setLeft(Width() - banner.Width() - 200);
  });
  copyAdminPicture("Picture3", picture("Picture2"));
  copyAdminPicture("Picture11", picture("Picture9"));
}

void frmArchiveViewer::Command1_Click() {
  // An error raised by the dialog ends the whole block and leaves the earlier path in Text2.
  host::ignoreErrors([&] {
    ui::CommonDialog& cd = commonDialog("CD1");
    // Doubles as the mark for no choice: if the dialog returns with this name unchanged, it passes
    // the extension test below and is then dropped without a message.
    cd.setFileName("*.MDB");
    cd.setFilter("ARCHIVE DATABASE");
    cd.setDialogTitle("Select Archive:");
    cd.setInitDir(host::programFolder());
    cd.ShowOpen();
    // The path stays as the file system has it: its network form could not be opened here.
    const std::string name = vb::UCase(vb::Trim(cd.FileName()));
    // The name is in upper case by now, so one comparison covers every spelling of the extension.
    // LOG.TXT is refused here, and so is an archive still under its .partial name.
    if (!name.empty() && vb::Right(name, 4) != ".MDB") {
      ui::MsgBox("Invalid archive file selected.", ui::vbCritical, "Invalid Selection");
      return;
    }
    if (name == "*.MDB" || name.empty()) return;
    text("Text2").setText(name);
  });
}

void frmArchiveViewer::Command4_Click() {
  const std::string path = vb::Trim(text("Text2").Text());
  // Refuses an empty box as well as the live log: GXACT.MDB has no underscore after XACT, while a
  // name such as XACT_ARCHIVE_03052024_060724_143015.MDB passes.
  if (vb::InStr(text("Text2").Text(), "XACT_") == 0) {
    ui::MsgBox("Please select a valid transaction archive database.", ui::vbCritical, "Invalid Database");
    return;
  }
  // Tests that the file opens with the database password and that Trans can be read; an archive
  // whose Trans is empty still passes.
  if (!IsValidArchive(path)) {
    ui::MsgBox("Cannot open file; invalid file selected.", ui::vbCritical, "Error");
    return;
  }
  frmXactions& log = ui::form<frmXactions>();
  // The item history may be open beside the main window: the archive takes the window over.
  host::ignoreErrors([&] {
    if (log.isLoaded() && log.Visible()) log.Unload();
  });
  adminBusy(true);
  // Has to come before DispLogs, which reads this path when it fills the grid.
  historyState().ArchivePath = path;
  // Mode 0 lets DispLogs drive the progress bar of the administration window if that is showing.
  // Errors are dropped here so that the busy state is always taken back on the next line.
  host::ignoreErrors([&] { log.DispLogs("Select * from Trans", "ALL TRANSACTIONS", 0); });
  adminBusy(false);
  catalog::copyMainWindowPicture("Picture3", log.picture("Picture3"));
  sizeLikeMainWindow(log);
  // Runs after DispLogs because that call writes its own title into Label17, which the archive's
  // path replaces here. The block stops at its first error, leaving the controls after it
  // unchanged.
  host::ignoreErrors([&] {
    log.button("cmdDel").setVisible(false);
    log.button("cmdReset").setVisible(false);
    log.button("Command26").setEnabled(false);
    log.label("lblLocation").setCaption("* * * * TRANSACTION ARCHIVE * * * *");
    log.label("Label17").setCaption(historyState().ArchivePath);
    log.button("Command10").setVisible(false);
  });
  // Show returns once the modal window is closed, so a redisplay from within the window still
  // finds the archive's path.
  host::ignoreErrors([&] { log.Show(ui::vbModal); });
  // Reached even if Show fails, so that a later display of the log does not go on using this
  // archive.
  historyState().ArchivePath.clear();
}

void frmArchiveViewer::Command2_Click() {
  Unload();
}

}  // namespace history
