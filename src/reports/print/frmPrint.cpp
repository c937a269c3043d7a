/*
 * Shows a generated page in a browser control and sends it to the printer, with or without the
 * printer dialog. loadPage fills the one shared preview form; then either the modal window or
 * printAtOnce leads to PrintPreviewPage, which waits for the page, prints it and passes the
 * outcome to tellPrint. The printing_ flag keeps a second print from starting while events are
 * handled during that wait. Outcomes are told at once, or gathered by the innermost living
 * PrintBatch, which currentBatch points to.
 */
#include "reports/print/frmPrint.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "host/folders.h"
#include "host/retry.h"
#include "host/settings.h"
#include "platform/platform.h"
#include "reports/print/page.h"
#include "reports/reportstate.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/htmlview.h"
#include "ui/msgbox.h"
#include "ui/screen.h"

namespace reports {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmPrint", "Print (Print Preview)", 6855, 6000,
                         "ControlBox=0;BackColor=&H00FFFFFF&;StartUpPosition=1"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::PictureBox, "Picture1", "", 0, 0, 7055, 615, "BackColor=&H00E0E0E0&;BorderStyle=0"},
    {K::PictureBox, "Picture5", "", 0, 0, 2400, 615, "Container=Picture1;BackColor=&H00E0E0E0&;BorderStyle=0"},
    {K::PictureBox, "Picture3", "", 2520, 60, 580, 480,
     "Container=Picture1;BorderStyle=0;ToolTipText=Click to send contents to printer."},
    {K::PictureBox, "Picture4", "", 3180, 60, 580, 480,
     "Container=Picture1;BorderStyle=0;ToolTipText=Print via Printer dialog."},
    {K::PictureBox, "Picture2", "", 6175, 60, 580, 480,
     "Container=Picture1;BorderStyle=0;ToolTipText=Click to close print preview."},
    {K::CommandButton, "Command1", "Cancel", -1080, 120, 1215, 375, "Cancel=1"},
    {K::HtmlView, "wb", "", 0, 615, 6635, 5035},
    {K::PictureBox, "Picture6", "", 0, 5650, 7055, 350, "BackColor=&H00C0C0C0&;BorderStyle=0"},
    {K::Label, "Label1", "Size: UNDEFINED", 120, 60, 2400, 200,
     "Container=Picture6;ForeColor=&H00800000&;FontName=Arial;FontSize=6.75;BackStyle=0"},
};
// clang-format on

bool bypassed() {
  return host::settings().BypassPrintPreview != 0;
}

// The innermost living batch, or null when prints are told one by one. It is not owned: the
// PrintBatch constructor and destructor set it.
PrintBatch* currentBatch = nullptr;

}  // namespace

TALLIMAR_FORM(frmPrint)

frmPrint::frmPrint() : Form(kForm, kControls) {
  on("Form_Activate", [this] { Form_Activate(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Picture3_Click", [this] { Picture3_Click(); });
  on("Picture4_Click", [this] { Picture4_Click(); });
  on("Picture2_Click", [this] { Picture2_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
}

// Fits the bars and the browser to the window's present size. The steps have their own error
// guards, so one that fails does not stop the rest, and the browser is hidden while it is moved.
void frmPrint::layOut() {
  host::ignoreErrors([&] { html("wb").setVisible(false); });
  // The height of the title bar: the frame's share of the height less its share of the width. With
  // 500 and 100 twips this gives 400, so in a window 6000 high the bottom bar starts at 6000 - 350
  // - 400 = 5250.
  const double t = std::round((Height() - ScaleHeight()) - (Width() - ScaleWidth()));
  host::ignoreErrors([&] { picture("Picture6").setTop(Height() - 350 - t); });
  // Reads the new top of Picture6, so it must follow the step that moves that bar.
  host::ignoreErrors([&] { html("wb").setHeight(picture("Picture6").Top() - html("wb").Top() + 30); });
  host::ignoreErrors([&] { picture("Picture6").setWidth(Width() + 200); });
  host::ignoreErrors([&] { html("wb").Move(0, html("wb").Top(), Width() - 220, html("wb").Height()); });
  host::ignoreErrors([&] { picture("Picture1").setWidth(Width() + 200); });
  host::ignoreErrors([&] { picture("Picture2").setLeft(Width() - 100 - picture("Picture2").Width()); });
  host::ignoreErrors([&] { html("wb").setVisible(true); });
}

void frmPrint::Form_Activate() {
  layOut();
  setMainPointer(ui::vbArrow);
  // Shown while the preview is bypassed (placed off the screen by a printout that relies on it):
  // it prints the page it holds and closes itself, since nobody could close it.
  if (bypassed() && !printing_) {
    PrintPreviewPage(0);
    Unload();
  }
}

// The desktop maximizes the window after it is shown: the layout follows each size it gets.
void frmPrint::Form_Resize() {
  // Maximizing changes the size again, and that later resize does the layout. While the preview is
  // bypassed the window is left as it is, since maximizing would bring it back onto the screen.
  if (!bypassed() && WindowState() != ui::vbMaximized)
    setWindowState(ui::vbMaximized);
  else if (Visible())
    layOut();
}

void frmPrint::Picture3_Click() {
  // This check is needed although PrintPreviewPage has its own: that one would merely return, and
  // the Unload below would then close the window and cancel the print under way.
  if (printing_) return;
  PrintPreviewPage(0);
  Unload();
}

void frmPrint::Picture4_Click() {
  if (printing_) return;
  PrintPreviewPage(1);
  Unload();
}

// Has no check of printing_: closing during the wait is how a print is cancelled, as
// PrintPreviewPage then finds the form no longer loaded.
void frmPrint::Picture2_Click() {
  Unload();
}

void frmPrint::Command1_Click() {
  Unload();
}

void PrintPreviewPage(std::uint8_t withDialog) {
  frmPrint& preview = ui::form<frmPrint>();
  if (preview.printing_) return;  // the page is under way already
  preview.Load();
  preview.printing_ = true;
  // Clears the flag on every way out, exceptions included; if it stayed set, later prints would
  // return at once. It runs after tellPrint, so clicks made while a message is open start no
  // second print.
  struct Done {
    frmPrint& preview;
    ~Done() { preview.printing_ = false; }
  } done{preview};
  host::ignoreErrors([&] {
    preview.setMousePointer(ui::vbHourglass);
    setMainPointer(ui::vbHourglass);
  });
  host::ignoreErrors([&] {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto seconds = [&] {
      return std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
    };
    // Waits the full time, whether or not the page has loaded sooner. Seconds are cut to whole
    // numbers, so a setting of 3 ends after 3.0 seconds and 0 does not wait. DoEvents lets the
    // page load and the close buttons work; the sleep keeps the loop from using up the processor.
    while (seconds() < reportState().PrintWaitSeconds && preview.isLoaded()) {
      ui::DoEvents();
      platform::Sleep(20);
    }
  });
  // Closed while it waited: its page went with it, and nothing of the window is touched again.
  ui::PrintResult result{ui::PrintResult::Failed, "", "The print was cancelled."};
  if (preview.isLoaded()) {
    // Set before the call, so that an exception swallowed around PrintPage is still told as a
    // failure.
    result = {ui::PrintResult::Failed, "", "The page could not be printed."};
    host::ignoreErrors([&] { result = preview.html("wb").PrintPage("", withDialog != 0); });
    host::ignoreErrors([&] {
      preview.Hide();
      preview.setMousePointer(ui::vbArrow);
    });
  }
  host::ignoreErrors([] { setMainPointer(ui::vbArrow); });
  tellPrint(result);
}

namespace {

void showPrintedFile(const std::string& pdf) {
  if (!platform::ShellOpen(pdf) && !ui::ShowLinkRefusal(pdf))
    ui::MsgBox(
        "No printer is set up and no program on this computer opens PDF files. The printout was "
        "written to:\r\n" +
            pdf,
        ui::vbInformation, "Printout Saved");
}

}  // namespace

// Only failures and written files are told; any other outcome passes in silence. A failure kept in
// a batch takes the subject set last.
void tellPrint(const ui::PrintResult& result) {
  if (result.outcome == ui::PrintResult::Failed) {
    if (currentBatch != nullptr)
      currentBatch->failures_.push_back({currentBatch->subject_, result.error});
    else
      ui::MsgBox("Nothing was printed.\r\n(" + result.error + ")", ui::vbCritical, "Printing Failed");
  } else if (result.outcome == ui::PrintResult::File) {
    if (currentBatch != nullptr)
      currentBatch->files_.push_back(result.file);
    else
      showPrintedFile(result.file);
  }
}

// Batches nest: the new one remembers the one before it and the destructor puts that back, so they
// must end in the reverse order of their start.
PrintBatch::PrintBatch() : outer_(currentBatch) {
  currentBatch = this;
}

PrintBatch::~PrintBatch() {
  currentBatch = outer_;
}

bool PrintBatch::tell() {
  std::vector<std::string> files;
  std::vector<Failure> failures;
  // Emptying the members first means that a second call does not tell the same prints again.
  files.swap(files_);
  failures.swap(failures_);
  // The return value covers this batch's own failures, not those the outer one held already.
  if (outer_ != nullptr) {  // the outer run tells them
    outer_->files_.insert(outer_->files_.end(), files.begin(), files.end());
    outer_->failures_.insert(outer_->failures_.end(), failures.begin(), failures.end());
    return failures.empty();
  }
  // While the boxes below are open, a print that ends is told by itself instead of being added to
  // a batch that is already reporting.
  PrintBatch* const inner = currentBatch;
  currentBatch = nullptr;
  if (files.size() == 1)
    showPrintedFile(files.front());
  else if (files.size() > 1)
    ui::MsgBox("No printer is set up: " + std::to_string(files.size()) +
                   " printouts were written as PDF files to:\r\n" +
                   std::filesystem::path(files.back()).parent_path().string(),
               ui::vbInformation, "Printouts Saved");
  if (!failures.empty()) {
    std::vector<std::string> subjects, errors;
    // Keeps the first of equal texts and leaves out empty ones. Failures A1/offline, A1/no paper
    // and B2/offline give the names "A1, B2" and two reasons.
    const auto add = [](std::vector<std::string>& to, const std::string& text) {
      if (!text.empty() && std::find(to.begin(), to.end(), text) == to.end()) to.push_back(text);
    };
    for (const Failure& f : failures) {
      add(subjects, f.subject);
      add(errors, f.error);
    }
    std::string names, why;
    for (const std::string& n : subjects) names += (names.empty() ? "" : ", ") + n;
    for (const std::string& e : errors) why += (why.empty() ? "" : "\r\n") + e;
    const std::string what =
        names.empty() ? "Nothing was printed." : "These selections were not printed: " + names + ".";
    ui::MsgBox(what + "\r\n(" + why + ")", ui::vbCritical, "Printing Failed");
  }
  currentBatch = inner;
  return failures.empty();
}

void loadPage(const std::string& page) {
  frmPrint& preview = ui::form<frmPrint>();
  preview.label("Label1").setCaption(pageSizeCaption(page));
  preview.html("wb").Navigate(page, pageBaseFolder());
}

// Meant for when the bypass is off: with it on, Form_Activate prints the page and closes the
// window.
void showPreview() {
  frmPrint& preview = ui::form<frmPrint>();
  preview.setWindowState(ui::vbMaximized);
  preview.Show(ui::vbModal);
}

void printAtOnce() {
  frmPrint& preview = ui::form<frmPrint>();
  // Read before the move, since these are the values the form gets back after printing.
  const double left = preview.Left(), top = preview.Top(), width = preview.Width(), height = preview.Height();
  preview.Move(left, -5000, width, 200);
  PrintPreviewPage(0);
  // Left off the screen and one band high, the hidden preview would open so at the next preview
  // wherever the desktop does not maximize it.
  host::ignoreErrors([&] {
    if (preview.isLoaded()) preview.Move(left, top, width, height);
  });
}

void handOverPage(const std::string& page, HandOver how) {
  loadPage(page);
  if (how == HandOver::PageOnly) return;
  if (bypassed())
    printAtOnce();
  else
    showPreview();
}

}  // namespace reports
