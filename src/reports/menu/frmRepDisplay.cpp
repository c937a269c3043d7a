/*
 * Shows a report as lines of text in a list box and exports, copies or prints those lines. Loading
 * the form generates the report into it, and from then on the list is the one source: the three
 * outputs read its items and do not run the report again. The export goes to a workbook, with
 * retries, the copy to the clipboard, and printing fills an HTML template and hands the page over.
 * Copying the whole report and printing share the busy picture and label beside the buttons.
 * Layout steps run under ignoreErrors, so a control that fails does not stop the others.
 */
#include "reports/menu/frmRepDisplay.h"

#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "reports/generator/generator.h"
#include "reports/output/spreadsheet.h"
#include "reports/print/frmPrint.h"
#include "reports/print/page.h"
#include "reports/reportstate.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"
#include "workbook/workbook.h"

namespace reports {

namespace {

using K = ui::Kind;

// Sizes here and in the control table are the design layout; Form_Resize recomputes much of it
// from the current size. The handlers look controls up by the names in the table, so a rename has
// to be made in both places.
const ui::FormSpec kForm{"frmRepDisplay", "Report Viewer", 13050, 8235,
                         "BorderStyle=1;MinButton=0;MaxButton=1;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", -120, -60, 13340, 1035, "BackStyle=1;BackColor=&H00FFFFFF&"},
    {K::PictureBox, "Picture3", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture1", "", 10440, 280, 2445, 420, "BorderStyle=0"},
    // The export labels lie under the list, which hides them until the export hides it.
    {K::Label, "Label1", "Exporting Report to Excel... Please wait.", -60, 2460, 11415, 615,
     "Alignment=2;FontName=Arial;FontSize=21.75;BackStyle=0"},
    {K::Label, "Label2", "0%", -60, 2940, 11415, 615,
     "Alignment=2;FontName=Arial;FontSize=21.75;ForeColor=&H000000FF&;BackStyle=0"},
    {K::ListBox, "List1", "", 120, 1080, 12790, 6330,
     "FontName=Courier New;FontSize=8.25;ForeColor=&H00800000&;BackColor=&H00FFFFFF&"},
    {K::CommandButton, "Command1", "", 135, 7575, 580, 480,
     "ToolTipText=Click to export report to an excel spreadsheet."},
    {K::CommandButton, "Command3", "", 795, 7575, 580, 480,
     "ToolTipText=Click to copy selected cell information to your clipboard."},
    {K::CommandButton, "Command8", "", 1455, 7575, 580, 480, "ToolTipText=Click to print report."},
    {K::CommandButton, "Command2", "", 12360, 7575, 580, 480,
     "Cancel=1;ToolTipText=Click to close the report viewer."},
    {K::PictureBox, "Picture4", "", 2160, 7635, 345, 345, "Visible=0;BorderStyle=0"},
    {K::Label, "Label3", "Processing... please wait.", 2600, 7695, 2895, 255,
     "Visible=0;BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;FontItalic=1"},
};
// clang-format on

}  // namespace

TALLIMAR_FORM(frmRepDisplay)

std::string PadRight(const std::string& text, int width) {
  // The fill goes in front of the text, so that figures line up at their right end: "12.50" at
  // width 8 becomes three spaces and "12.50". A text as wide as the column or wider comes back
  // trimmed but uncut, and pushes what follows to the right.
  const std::string t = vb::Trim(text);
  const long n = width - vb::Len(t);
  if (n <= 0) return t;
  // The fill stops at 116 spaces, so a text of 4 characters at width 200 comes out 120 long.
  return std::string(static_cast<std::size_t>(std::min(n, 116L)), ' ') + t;
}

// The handlers capture this, so they are valid just as long as the form object itself.
frmRepDisplay::frmRepDisplay() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Activate", [this] { Form_Activate(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command8_Click", [this] { Command8_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmRepDisplay::Form_Load() {
  // Set before the lines come, so that a long report is laid out once, when it is shown.
  host::ignoreErrors([&] { list("List1").setHorizontalExtent(1800); });
  // This call stands outside ignoreErrors, so an exception from generating the report leaves
  // Form_Load.
  GenerateReport(*this);
}

// Lines wider than the list are reached by scrolling sideways.
void frmRepDisplay::Form_Activate() {
  host::ignoreErrors([&] { list("List1").setHorizontalExtent(1800); });
}

// The order matters: the buttons are moved first, because the list's height and the busy label are
// worked out from their new positions.
void frmRepDisplay::Form_Resize() {
  const double w = Width(), h = Height();
  host::ignoreErrors([&] { list("List1").setWidth(w - 350); });
  host::ignoreErrors([&] { button("Command2").setLeft(w - 780); });
  host::ignoreErrors([&] {
    for (const char* b : {"Command2", "Command8", "Command1", "Command3"}) button(b).setTop(h - 1050);
  });
  // The list ends 50 above the buttons. At a height of 8235 the buttons stand at 7185, and 7185 -
  // 1080 - 50 leaves 6055 for the list.
  host::ignoreErrors([&] { list("List1").setHeight(button("Command3").Top() - list("List1").Top() - 50); });
  host::ignoreErrors([&] {
    ui::PictureBox& title = picture("Picture1");
    // Twelve twips per pixel is a 120 dpi screen. There the picture's actual width sets its place,
    // 200 from the right edge; at other settings its left edge is a fixed 2700 from the right.
    if (ui::TwipsPerPixelX() == 12)
      title.Move(w - title.Width() - 200, 360, title.Width(), title.Height());
    else
      title.setLeft(w - 2700);
  });
  host::ignoreErrors([&] {
    label("Label3").setTop(button("Command8").Top() + 120);
    picture("Picture4").setTop(label("Label3").Top() - 60);
  });
  host::ignoreErrors([&] {
    label("Label1").setWidth(w);
    label("Label2").setWidth(w);
    label("Label2").setTop(h / 2);
    label("Label1").setTop(label("Label2").Top() - 480);
  });
  host::ignoreErrors([&] { shape("Shape1").setWidth(w + 200); });
}

// Hiding the list uncovers the progress labels beneath it, so both ways out of this method have to
// show it again.
void frmRepDisplay::Command1_Click() {
  ui::ListBox& lines = list("List1");
  label("Label2").setCaption("0%");
  lines.setVisible(false);
  const std::vector<std::string> items = lines.items();
  const int n = static_cast<int>(items.size());
  // At least one attempt is made even if the configured limit is 0 or negative.
  const int limit = std::max<int>(1, host::ctx().RetryLimit);
  std::string error;
  for (int attempt = 1; attempt <= limit; ++attempt) {
    try {
      workbook::Workbook book;
      for (int i = 0; i < n; ++i) {
        book.setFontName(i + 1, 1, "Courier");
        // Rows count from 1, so item 0 goes to row 1. In a spreadsheet a leading apostrophe marks
        // the cell as text, which keeps a line of digits or dashes from being read as a number or
        // formula.
        book.setValue(i + 1, 1, "'" + vb::Trim(items[static_cast<std::size_t>(i)]));
        label("Label2").setCaption(" " + std::to_string(static_cast<int>(vb::Int(100.0 * i / n))) + "%");
      }
      book.setColumnWidth(1, 90);
      // Named after the report: its first line is the title.
      showWorkbook(book, safeFileName(n > 0 ? vb::Trim(items[0]) : ""));
      lines.setVisible(true);
      return;
    } catch (...) {
      recordExportError();
      // Overwritten by each failed attempt, so the message after the loop gives the latest error.
      // The next attempt starts again with a new workbook.
      error = host::ctx().LastError;
      ui::DoEvents();
    }
  }
  lines.setVisible(true);
  ui::MsgBox("An instance of excel could not be started properly.\r\n(" + error + ")", ui::vbCritical,
             "VM219 : Object Creation Error");
  host::WriteHostLog("ERROR: VM219 : Object Creation Error");
}

void frmRepDisplay::Command3_Click() {
  const ui::MsgBoxResult answer =
      ui::MsgBox("Do you want to copy the entire report?\r\n(Select NO to only copy the selected entry.)",
                 ui::vbYesNoCancel | ui::vbInformation, "Copy to Clipboard");
  if (answer == ui::vbCancel) return;
  ui::ListBox& lines = list("List1");
  if (answer == ui::vbNo) {
    host::ignoreErrors([&] {
      ui::ClipboardClear();
      // With no line selected the index is negative, and an empty text is put on the clipboard.
      ui::setClipboardText(lines.ListIndex() >= 0 ? lines.List(lines.ListIndex()) : "");
    });
  } else {
    host::ignoreErrors([&] {
      ui::ClipboardClear();
      picture("Picture4").setVisible(true);
      label("Label3").setVisible(true);
      // Lets the busy picture and label be painted before the lines are joined.
      ui::DoEvents();
      std::string all;
      for (const std::string& line : lines.items()) all += line + "\r\n";
      ui::setClipboardText(all);
      picture("Picture4").setVisible(false);
      label("Label3").setVisible(false);
      ui::DoEvents();
    });
  }
  ui::MsgBox("Information has been copied to your clipboard.", ui::vbInformation, "Success");
}

void frmRepDisplay::Command8_Click() {
  PrintReportLines(*this);
}

void frmRepDisplay::Command2_Click() {
  Unload();
}

// Escaping has to come before the spaces are replaced, or the ampersands of the new "&nbsp;" would
// be escaped as well. Spaces inside and in front are kept, so columns stay aligned, while trailing
// ones go: "A  B " becomes "A&nbsp;&nbsp;B<br>".
std::string reportLineHtml(const std::string& line) {
  return vb::Replace(htmlEscape(vb::RTrim(line)), " ", "&nbsp;") + "<br>";
}

// Copies the report template to a page line by line, replacing tags on the way, and puts the
// report's lines where the *FXXX marker stands.
void PrintReportLines(frmRepDisplay& viewer) {
  auto busy = [&](bool on) {
    viewer.picture("Picture4").setVisible(on);
    viewer.label("Label3").setVisible(on);
  };
  busy(true);
  setMainPointer(ui::vbHourglass);
  ui::DoEvents();
  const std::string page = pagePath();
  try {
    const CompanyInfo info = FetchCompanyInfo();
    setMainPointer(ui::vbHourglass);
    const std::vector<std::string> lines = viewer.list("List1").items();
    TemplateFile in(templatePath(ReportTemplate));
    PageFile out(page);
    for (std::string line; in.readLine(line);) {
      replaceTag(line, "*F31*", "NO IMAGE");
      replaceCommonTags(line, info, 35, 59);
      replaceTag(line, "*F60*", std::to_string(lines.size()));
      replaceUserTag(line);
      applyHeaderPicture(line);
      // The first report line replaces the marker inside its template line, and the others follow
      // as lines of their own, closed by a blank one. An empty report leaves just that blank line
      // in place of the marker line.
      if (line.find("*FXXX") == std::string::npos) {
        out.writeLine(line);
        continue;
      }
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string html = reportLineHtml(lines[i]);
        if (i == 0) {
          std::string first = line;
          replaceTag(first, "*FXXX", html);
          out.writeLine(first);
        } else {
          out.writeLine(html);
        }
      }
      out.writeLine("");
    }
    // Closed before it is handed over, so that the whole page has been written by then.
    out.close();
    handOverPage(page);
  } catch (...) {
    reportConversionError("VM202");
    // An error while hiding the busy signs is swallowed here, so the pointer is still set back to
    // the arrow.
    host::ignoreErrors([&] { busy(false); });
    setMainPointer(ui::vbArrow);
    return;
  }
  host::ignoreErrors([&] { busy(false); });
}

}  // namespace reports
