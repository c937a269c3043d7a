/*
 * Lets the user pick a cut-off date and moves the transactions dated before it into an archive
 * file. The picked date is kept in two boxes that are written together: Text1 has it in the host's
 * display format and feeds the messages and the file name, while the hidden Text3 has it month
 * first and feeds the selection. A run claims the site, settles leftovers, counts, asks, checks
 * the claim again and then moves the rows. A refusal at one of these checks ends the run before a
 * row has moved.
 */
#include "history/frmArchive.h"

#include "history/archive.h"
#include "history/historylaunch.h"
#include "history/hostcalendar.h"
#include "host/batchclaim.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace history {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmArchive", "Archive Transactions", 7200, 6060,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&;FontName=Arial;FontSize=8.25"};
constexpr const char* Heading = "BackStyle=0;ForeColor=&H00800000&;FontName=Arial;FontSize=8.25;FontBold=1";
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", 0, 0, 7200, 960, "BackStyle=1;BackColor=&H00800000&"},
    {K::PictureBox, "Picture2", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture5", "", 4320, 330, 2745, 285, "BorderStyle=0"},
    {K::PictureBox, "Picture9", "", 0, 960, 7200, 195, "BorderStyle=0"},
    {K::Label, "Label2", "Archive all transactions that have been closed BEFORE the following date:",
     240, 1320, 6720, 255, Heading},
    {K::TextBox, "Text1", "", 240, 1620, 1455, 315,
     "Locked=1;MaxLength=10;BackColor=&H00E0E0E0&;ToolTipText=Archive date."},
    {K::CommandButton, "Command29", "", 1800, 1560, 580, 480,
     "Picture=@calendar;BackColor=&H00FFFFFF&;ToolTipText=Click to select a date."},
    {K::TextBox, "Text3", "", 2520, 1620, 1455, 315, "Visible=0"},
    {K::Label, "Label1",
     "Archived filename: XACT_ARCHIVE_{BEFORE DATE}_{DATE/TIME}.MDB will be created in this location:",
     240, 2220, 6720, 435, "BackStyle=0;WordWrap=1;ForeColor=&H00800000&;FontName=Arial;FontSize=8.25;FontBold=1"},
    {K::TextBox, "Text2", "", 240, 2700, 6720, 315, "Locked=1;FontName=Courier New;BackColor=&H00E0E0E0&"},
    {K::Shape, "Shape2", "", 240, 3180, 6720, 1215, "Shape=4;BackStyle=1;BackColor=&H000000C0&"},
    {K::Label, "Label3",
     "WARNING - This feature should be used during low usage times and/or when all users are out of the "
     "system. Once a transaction has been archived, it can no longer be edited or returned back into the "
     "active transaction history. Archived transactions can still be viewed for reference purposes. ",
     360, 3240, 6480, 1095, "BackStyle=0;WordWrap=1;ForeColor=&H0000FFFF&;FontBold=1"},
    {K::CommandButton, "Command4", "CLICK TO ARCHIVE TRANSACTIONS", 240, 4560, 3615, 480,
     "ToolTipText=Click to archive transactions.;FontBold=1"},
    {K::Label, "lblGo", "ARCHIVING IN PROCESS...", 240, 5160, 4800, 315,
     "Visible=0;BackStyle=0;ForeColor=&H00FF0000&;FontName=Arial;FontSize=12;FontBold=1"},
    {K::CommandButton, "Command2", "", 6380, 5460, 580, 480,
     "Picture=@close;Cancel=1;BackColor=&H00FFFFFF&;ToolTipText=Close archive menu."},
};
// clang-format on
TALLIMAR_FORM(frmArchive)

}  // namespace

frmArchive::frmArchive() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command29_Click", [this] { Command29_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmArchive::Form_Load() {
  copyAdminPicture("Picture3", picture("Picture2"));
  copyAdminPicture("Picture11", picture("Picture9"));
  host::ignoreErrors([&] {
    // At 1440 twips to the inch, 12 twips per pixel means a 120 dpi display; on other displays the
    // banner stays where kControls puts it.
    if (ui::TwipsPerPixelX() != 12) return;
    ui::PictureBox& banner = picture("Picture5");
    banner.setTop(360);
    // Keeps a margin of 200 twips at the right edge: at the designed width of 7200 and a banner of
    // 2745 the left edge comes to 4255 instead of 4320.
    banner.setLeft(Width() - banner.Width() - 200);
  });
  // Shown for information: the run takes its folder from the host context and does not read this
  // box.
  host::ignoreErrors([&] { text("Text2").setText(host::ctx().DataPath); });
}

void frmArchive::Command29_Click() {
  const host::HostContext& c = host::ctx();
  const vb::Variant shown(vb::Trim(text("Text1").Text()));
  // An empty or unreadable box makes the calendar open on today's date instead of failing in
  // CDate.
  const bool dated = !vb::Trim(text("Text1").Text()).empty() && vb::IsDate(shown);
  std::string error;
  const std::optional<std::string> picked = pickHostDate(dated ? vb::CDate(shown) : vb::Date(), error);
  // No value means the calendar failed, with the reason in error; an empty string means that it
  // ended without a date, and both boxes then keep what they had.
  if (!picked) {
    host::ctx().LastError = error;
    reportCalendarFailure("VM278", "VM278", error);
    return;
  }
  if (picked->empty()) return;
  const vb::Variant date(vb::CDate(vb::Variant(*picked)));
  text("Text1").setText(vb::Format(date, c.DateFormat));
  // Must change together with Text1, since the user confirms one and the selection uses the other.
  // For 5 March 2024 this box gets 03/05/2024, whatever order the host's format gives Text1.
  text("Text3").setText(vb::Format(date, "mm/dd/yyyy"));
}

void frmArchive::Command4_Click() {
  const std::string shown = vb::Trim(text("Text1").Text());
  // Text1 is locked and filled from the calendar, so an empty box means that no date has been
  // picked and Text3 has no cut-off either.
  if (shown.empty()) {
    host::ignoreErrors([&] { text("Text1").SetFocus(); });
    return;
  }
  // One archive run at a time across the site: two would both log the run, the second making an
  // archive of nothing, and each could settle the other's file as one a stopped run left.
  const host::BatchClaim claim = host::BatchClaim::ofSite(ArchiveJob);
  // The claim is a local object, so it spans the rest of this handler, the question and the move
  // included.
  if (!claim.held())
    return claim.showRefusal("archiving transactions of this site", "Nothing was archived.",
                             "Cannot Archive");
  // What a stopped run left is settled first, whatever this run finds.
  settleArchives();
  const std::string cutOff = vb::Trim(text("Text3").Text());
  long count = 0;
  // countArchivable has already reported its failure, so the run ends here without a second
  // message.
  if (!countArchivable(cutOff, count)) return;
  // Stops here because moveToArchive would still create a file for no rows, one with an empty
  // Trans.
  if (count == 0) {
    ui::MsgBox("There are no transactions that exist before the " + shown + " date.", ui::vbInformation,
               "Cannot Archive");
    return;
  }
  // The limit itself is allowed: 32767 rows go on to the question, 32768 are refused.
  if (count > ArchiveRowLimit) {
    ui::MsgBox(
        "Please select an earlier date. The number of transactions that would be archived would exceed the "
        "limitations for an archive file.",
        ui::vbCritical, "Limit Reached");
    return;
  }
  // The second button, No, is the default, so pressing Enter by reflex does not start a move that
  // cannot be undone from the program.
  if (ui::MsgBox("There are " + std::to_string(count) +
                     " transactions that will be archived.\r\nAre you sure you want to continue?",
                 ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, "Ready to Archive") != ui::vbYes)
    return;
  // The claim held while the question was open: its lock file removed meanwhile, another program
  // may be archiving now.
  if (const std::string lost = claim.lost("archiving transactions of this site"); !lost.empty()) {
    ui::MsgBox(lost + " Nothing was archived. Try again.", ui::vbExclamation, "Cannot Archive");
    return;
  }
  ui::Label& busy = label("lblGo");
  busy.setVisible(true);
  // The move runs within this handler, so the label has to be painted now to be seen while it
  // works.
  Refresh();
  // The rows are selected afresh by date, not taken from the count above. A shown date of
  // 03/05/2024 and a run on 7 June 2024 at 14:30:15 give XACT_ARCHIVE_03052024_060724_143015.MDB.
  const bool moved = moveToArchive(cutOff, archiveFileName(shown, vb::Now()));
  busy.setVisible(false);
  Refresh();
  // The failure has been reported by moveToArchive. It can also mean that the rows did move but
  // the file could not be given its own name; settleArchives does that on a later run.
  if (!moved) return;
  host::WriteHostLog("Archiving transactions function was performed.");
  ui::MsgBox("Archiving process has completed successfully.", ui::vbInformation, "Success");
}

void frmArchive::Command2_Click() {
  Unload();
}

}  // namespace history
