/*
 * Lets the user choose between the standard report header and an own picture, and lists the tags a
 * template may hold. Loading the form copies the setting from the shared report state into the
 * controls and into the shown fields, which serve as the baseline for saving. Clicks change the
 * controls and the shared state, while the database is written only by Command16_Click through
 * SaveReportHeader. That function also gets the rows as they were loaded, so that a change made
 * elsewhere in the meantime is noticed and the window stays open.
 */
#include "reports/print/frmRepHdr.h"

#include "dao/dao.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "host/settings.h"
#include "reports/print/page.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "shared/keyrows.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/openers.h"
#include "vb/strings.h"

namespace reports {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmRepHdr", "Reporting Options", 6210, 6930,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", -60, -60, 6330, 1035, "BackStyle=1;BackColor=&H00800000&"},
    {K::PictureBox, "Picture3", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture4", "", 3645, 280, 2445, 420, "BorderStyle=0"},
    {K::PictureBox, "Picture11", "", -120, 960, 6450, 135, "BorderStyle=0"},
    {K::Frame, "Frame1", " Report Header ", 120, 1200, 5970, 2535,
     "ForeColor=&H00800000&;FontName=Arial;FontSize=8.25;FontBold=1"},
    {K::OptionButton, "Option1", "Use standard header on all printouts.", 120, 240, 5000, 255,
     "Container=Frame1;ToolTipText=Select this option to use the standard header on every printout."},
    {K::Image, "Image1", "", 360, 540, 3600, 600, "Container=Frame1;Stretch=1;ActsAsButton=1"},
    {K::OptionButton, "Option2", "Use your own defined header on all printouts.", 120, 1260, 5000, 255,
     "Container=Frame1;ToolTipText=Select this option to use your own header on all printouts."},
    {K::TextBox, "Text1", "", 120, 1680, 4500, 315,
     "Container=Frame1;Locked=1;MaxLength=255;ToolTipText=Displays the path to your selected image file."},
    {K::CommandButton, "Command1", "", 4740, 1590, 580, 480,
     "Container=Frame1;ToolTipText=Click to browse for an image file."},
    {K::CommandButton, "Command2", "", 5340, 1590, 580, 480,
     "Container=Frame1;BackColor=&H0015FFF5&;ToolTipText=Click to browse for an image file."},
    {K::Frame, "Frame2", " Replacement Tags ", 120, 3840, 5970, 2355, "FontName=Arial;FontSize=8.25"},
    {K::ListBox, "List1", "", 120, 240, 5730, 1980,
     "Container=Frame2;FontName=Courier New;FontSize=9;ToolTipText=Available replacement tags."},
    {K::CommandButton, "Command16", "", 4830, 6330, 580, 480, "ToolTipText=Click to save the reporting options."},
    {K::CommandButton, "Command15", "", 5490, 6330, 580, 480,
     "Cancel=1;ToolTipText=Click to close the reporting menu."},
};
// clang-format on

constexpr const char* kPicturePattern = "*.BMP;*.JPG;*.GIF";

}  // namespace

TALLIMAR_FORM(frmRepHdr)

const std::vector<std::string>& tagLegend() {
  // Built at the first call and then shared by reference. The backslashes are escaped: the eight
  // after USER in the first entry show as four in the list.
  static const std::vector<std::string> legend{"////USER\\\\\\\\ = User Name",
                                               "*F1* = Item (Part Number)",
                                               "*F2* = Description",
                                               "*F3* = Item Type",
                                               "*F4* = Parent Relationships (Count)",
                                               "*F5* = Manufacturer(s)",
                                               "*F6* = Vendor(s)",
                                               "*F8* = Weight",
                                               "*F9* = Volume",
                                               "*F10* = Standard Cost",
                                               "*F11* = Currency",
                                               "*F12* = Unit of Measure",
                                               "*F13* = Cost Center",
                                               "*F15* = Ordering Details",
                                               "*F16* = Consigment Details",
                                               "*F17* = HazMat Details",
                                               "*F18* = Notes",
                                               "*F19* = Uses WH Cost Center?",
                                               "*F20* = Consigned Item?",
                                               "*F21* = Usage State",
                                               "*F22* = Expiration?",
                                               "*F23* = Void after n Days",
                                               "*F24* = HazMat Label Details",
                                               "*F25* = Attachments",
                                               "*F26* = Reserved Quantity",
                                               "*F27* = Reserving Work Orders",
                                               "*F28* = Stocking Method",
                                               "*F29* = Associated Equipment",
                                               "*F30* = Part Substitutes",
                                               "*F31* = Picture",
                                               "*F32* = On-Hand Quantity",
                                               "*F33* = Last Updated On",
                                               "*F34* = Last Updated By",
                                               "*F35* = Your Company Name",
                                               "*F36* = Your Company Address (1)",
                                               "*F37* = Your Company Address (2)",
                                               "*F38* = Your Company City",
                                               "*F39* = Your Company State / Province",
                                               "*F40* = Your Company Zip Code",
                                               "*F41* = Your Company Telephone Number",
                                               "*F42* = Your Company Fax Number",
                                               "*F43* = Your Company Web Site Address",
                                               "*F44* = Administrator's Name",
                                               "*F45* = Administrator's Telephone Number",
                                               "*F46* = Support Number",
                                               "*F47* = Support E-Mail Address",
                                               "*F48* = Current Date",
                                               "*F49* = Current Time",
                                               "*F50* = Employee Name",
                                               "*F51* = Employee Account Name / Number",
                                               "*F52* = Employee Title",
                                               "*F53* = Employee Class",
                                               "*F54* = Employee E-Mail Address",
                                               "*F55* = Employee Work Telephone Number",
                                               "*F56* = Employee Cellular / Pager Number",
                                               "*F57* = Application Version",
                                               "*F58* = Copyright",
                                               "*F59* = Active Path",
                                               "*F60* = Record Count",
                                               "*F61* = Parent Item(s)",
                                               "*F62* = Sub-Type"};
  return legend;
}

// Writes the given key and value pairs to the control database. The loaded rows go along as the
// state the caller started from; when writeKeyRows returns false, the result is ChangedMeanwhile.
// An empty list of values still opens the database and goes through the same steps.
HeaderSave SaveReportHeader(const std::map<std::string, shared::LoadedRows>& loaded,
                            const std::vector<std::pair<std::string, std::string>>& values) {
  bool changed = false;
  // The outcome of the routine is looked at before the flag: after an error, changed may still be
  // false, which alone would read as a successful save.
  const bool ok = host::runDataRoutine({"VM128", "Update Failed", "Could not update database."}, [&] {
    dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\" + schema::file::gCtrl);
    changed = !shared::writeKeyRows(db, loaded, values);
    // Closing inside the routine makes an error raised by it count as a failed save too.
    db.Close();
  });
  if (!ok) return HeaderSave::Failed;
  return changed ? HeaderSave::ChangedMeanwhile : HeaderSave::Saved;
}

frmRepHdr::frmRepHdr() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Option1_Click", [this] { Option1_Click(); });
  on("Option2_Click", [this] { Option2_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Image1_Click", [this] { Image1_Click(); });
  on("Command16_Click", [this] { Command16_Click(); });
  on("Command15_Click", [this] { Command15_Click(); });
}

void frmRepHdr::Form_Load() {
  copyMainPicture("picFade", picture("Picture11"));
  // The pictures are decoration: if one cannot be placed or loaded, the form still opens with its
  // legend and setting.
  host::ignoreErrors([&] { placeTitlePicture(*this, picture("Picture4"), 200); });
  host::ignoreErrors([&] { image("Image1").LoadPicture(dao::resolvePath(templatePath("CMP.JPG"))); });
  ui::ListBox& legend = list("List1");
  // Clearing first keeps the legend from being listed twice if the form is loaded again.
  legend.Clear();
  for (const std::string& line : tagLegend()) legend.AddItem(line);
  showHeaderSetting();
}

// Browsing and enlarging make sense for an own header only, so both buttons follow the choice
// between the two options.
void frmRepHdr::enablePictureButtons(bool on) {
  button("Command1").setEnabled(on);
  button("Command2").setEnabled(on);
}

// Shows the setting and keeps a copy of it as the baseline. Command16_Click compares the controls
// with these copies and not with the report state, because the option and browse handlers change
// that state while the window is open.
void frmRepHdr::showHeaderSetting() {
  const ReportState& s = reportState();
  const bool own = s.OwnHeader;
  const std::string path = s.HeaderPath;
  shownOwn_ = own;
  shownPath_ = path;
  // Kept together with the shown choice and path, so that the rows handed over at saving belong to
  // the same reading as the values compared.
  shownRows_ = s.HeaderRows;
  // The choice was copied into a local above, so nothing a click handler writes to the report
  // state can change what the next steps show.
  option(own ? "Option2" : "Option1").setValue(true);
  enablePictureButtons(own);
  text("Text1").setText(path);
}

// Takes effect in the shared report state at once; the stored setting waits for Command16_Click.
// The path stays in the text box, so going back to Option2 finds it again.
void frmRepHdr::Option1_Click() {
  enablePictureButtons(false);
  reportState().OwnHeader = false;
}

void frmRepHdr::Option2_Click() {
  enablePictureButtons(true);
  reportState().OwnHeader = true;
}

// Takes a picture file for the own header. A name that passes the checks goes to the text box and
// the report state in upper case; a refused or cancelled choice leaves both as they were.
void frmRepHdr::Command1_Click() {
  std::string file = ui::FileOpen("Select Image File:", std::string("IMAGE FILES|") + kPicturePattern,
                                  host::programFolder());
  // The preset name ends in ".GIF", so it passes the format check below without a message and is
  // then caught by the comparison with the pattern, which returns quietly.
  if (file.empty()) file = kPicturePattern;  // a cancelled dialog keeps the preset name
  // Compares the last four characters: "logo.jpg" gives ".JPG" and is accepted, while "logo.jpeg"
  // gives "JPEG" and is refused.
  const std::string ext = vb::UCase(vb::Right(file, 4));
  if (!vb::Trim(file).empty() && ext != ".BMP" && ext != ".JPG" && ext != ".GIF") {
    ui::MsgBox("Invalid image format selected.", ui::vbCritical, "Invalid Selection");
    return;
  }
  if (vb::UCase(vb::Trim(file)) == kPicturePattern || vb::Trim(file).empty()) return;
  text("Text1").setText(vb::UCase(vb::Trim(file)));
  // Read back from the box, so that the state holds exactly what the window shows and what saving
  // will read.
  reportState().HeaderPath = text("Text1").Text();
}

// Shows the chosen picture in its own window. An empty path, a refused link or a file that gives
// no picture ends it without opening that window.
void frmRepHdr::Command2_Click() {
  const std::string path = vb::Trim(text("Text1").Text());
  if (path.empty() || ui::ShowLinkRefusal(path)) return;
  // Starts as the path itself, so that if resolving it fails, the picture is still looked for
  // under the name as entered.
  std::string file = path;
  host::ignoreErrors([&] { file = dao::resolvePath(path); });
  const QPixmap picture = ui::LoadPicture(file);
  if (picture.isNull()) return;
  ui::openWindow("frmBigLogo", {picture});
}

void frmRepHdr::Image1_Click() {
  // Hands over the picture already held by the control, so the file is not read a second time.
  ui::openWindow("frmBigLogo", {image("Image1").Picture()});
}

// Checks the choice, writes what differs from the baseline and closes the window after success. On
// a missing picture, a failed write or a change made elsewhere it returns early, and the window
// stays open with the user's input.
void frmRepHdr::Command16_Click() {
  const bool own = option("Option2").Value();
  const std::string path = vb::Trim(text("Text1").Text());
  // A blank path is refused for an own header only; with the standard header the box may be empty.
  if (own && path.empty()) {
    ui::MsgBox("Your selected header image is blank. Please select an image.", ui::vbExclamation,
               "Missing Field");
    host::ignoreErrors([&] { button("Command1").SetFocus(); });
    return;
  }
  // Only what was changed in this window is written: the choice, and the picture of an own
  // header (the standard header stores a blank path with it).
  std::vector<std::pair<std::string, std::string>> values;
  // Going from standard to own with C:\A.JPG writes "1" and that path; going back writes "0" and a
  // blank. Picking another picture for an own header writes the path alone.
  if (own != shownOwn_) values.emplace_back("rptHeader", own ? "1" : "0");
  // The path is compared in upper case, the form in which it is stored. If the loaded path has
  // small letters, it counts as changed and is written again, even when the user touched nothing.
  if (own != shownOwn_ || (own && vb::UCase(path) != shownPath_))
    values.emplace_back("rptFile", own ? vb::UCase(path) : " ");
  // Called even when nothing was changed; the list is then empty, and a successful result still
  // gives the log line and the message below.
  const HeaderSave saved = SaveReportHeader(shownRows_, values);
  if (saved == HeaderSave::Failed) return;
  // Nothing is reloaded here: the baseline stays as it was, so saving again from this window
  // compares with the same old rows.
  if (saved == HeaderSave::ChangedMeanwhile) {
    shared::reportChangedMeanwhile("The report header setting");
    return;
  }
  // Reached only after a successful save, so the log holds no line for a refused or failed one.
  host::WriteHostLog("Reporting options saved.");
  ui::MsgBox("Reporting options successfully saved.", ui::vbInformation, "Save Successful");
  Unload();
}

// Closes without writing to the database. Choices already made by the option and browse handlers
// are not taken back here.
void frmRepHdr::Command15_Click() {
  Unload();
}

}  // namespace reports
