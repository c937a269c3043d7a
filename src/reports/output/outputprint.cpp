// The output window's printout: the template rptpnt.htm merged with the grid as a table of
// records, previewed or printed at once as option A35 says.
#include "host/context.h"
#include "host/retry.h"
#include "host/settings.h"
#include "reports/output/frmOutput.h"
#include "reports/print/frmPrint.h"
#include "reports/print/page.h"
#include "reports/reportstate.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace reports {

namespace {

constexpr const char* Q = "\"";

std::string cellHtml(const std::string& text) {
  // Escaping comes first, so that the line-break tags put in afterwards stay markup instead of
  // showing as text.
  return vb::Replace(htmlEscape(text), "\r\n", "<br>");
}

std::string recordCell(const char* width, const std::string& colour, const std::string& inner) {
  return std::string("<TD WIDTH =") + Q + width + Q + " VALIGN='TOP' BGCOLOR=" + colour +
         "><SPAN STYLE=" + Q + "Font-Size : 7pt" + Q + "><FONT FACE=" + Q + "Arial, Helvetica" + Q + ">" +
         inner + "</TD></FONT></SPAN>";
}

}  // namespace

// Lays each record out as a block of two-cell rows, one per column: the heading from grid row 0 on
// the left, the value in bold on the right. When lastFilledRow gives 0, the table comes back
// without records.
std::string outputRecordTable(const ui::FlexGrid& grid, const std::function<void(int row)>& afterRecord) {
  std::vector<std::string> pieces;
  pieces.push_back(std::string("<BR><TABLE BORDER=") + Q + "0" + Q + "CELLPADDING=" + Q + "0" + Q +
                   " CELLSPACING=" + Q + "0" + Q + " WIDTH=" + Q + "600" + Q + ">");
  const std::string shade = htmlEscape(host::settings().PrintBgColor);
  const int last = lastFilledRow(grid);
  for (int r = 1; r <= last; ++r) {
    // Record 1 gets no colour, record 2 the shade, record 3 white, and so on by turns.
    const std::string colour = r == 1 ? "" : (r % 2 == 0 ? shade : "#FFFFFF");
    for (int c = 0; c < grid.Cols(); ++c) {
      pieces.push_back("<TR>");
      pieces.push_back(recordCell("25%", colour, cellHtml(grid.ShownMatrix(0, c))));
      pieces.push_back(recordCell("75%", colour, "<b>" + cellHtml(grid.ShownMatrix(r, c)) + "</b>") +
                       "</TR>");
    }
    pieces.push_back("<TR><TD><HR></TD><TD><HR></TD></TR>");
    if (afterRecord) afterRecord(r);
  }
  return vb::Join(pieces, "") + "</TABLE>";
}

void PrintOutputGrid(frmOutput& output) {
  ui::FlexGrid& grid = output.grid("MFG1");
  ui::Label& progress = output.label("Label3");
  auto busy = [&](bool on) {
    output.picture("Picture4").setVisible(on);
    // Setting the caption again also removes the percentage that the merge left in it.
    progress.setCaption("Processing... please wait.");
    progress.setVisible(on);
  };
  setMainPointer(ui::vbHourglass);
  busy(true);
  ui::DoEvents();
  const std::string page = pagePath();
  try {
    const CompanyInfo info = FetchCompanyInfo();
    TemplateFile in(templatePath(OutputTemplate));
    PageFile out(page);
    const std::string caption = output.Caption();
    // The caption's first 18 characters are dropped: one of 25 gives its last 7 as the title, one
    // of 18 or fewer an empty title.
    const std::string title = htmlEscape(vb::Trim(vb::Len(caption) > 18 ? vb::Mid(caption, 19) : ""));
    for (std::string line; in.readLine(line);) {
      replaceTag(line, "*F31*", "NO IMAGE");
      replaceCommonTags(line, info, 35, 59);
      replaceTag(line, "*F60*", std::to_string(lastFilledRow(grid)));
      replaceUserTag(line);
      applyHeaderPicture(line);
      replaceTag(line, "_F97!", title);
      if (line.find("_!_") != std::string::npos) {
        const std::string table = outputRecordTable(grid, [&](int r) {
          // Rows() counts the heading row too: record 10 of a grid with 41 rows shows 24%.
          progress.setCaption("Processing... please wait. (" +
                              std::to_string(static_cast<int>(vb::Round(100.0 * r / grid.Rows()))) + "%)");
        });
        replaceTag(line, "_!_", table);
      }
      out.writeLine(line);
    }
    // The page is closed before loadPage sends the browser to it, so that nothing is left in the
    // writer's buffer.
    out.close();
    busy(false);
    loadPage(page);
    // Mid counts from 1, so option A35 is at position 36; shorter flags give an empty string and
    // thus the preview.
    if (vb::Mid(host::ctx().OptionFlags, 36, 1) != "1") {
      const std::uint8_t saved = host::settings().BypassPrintPreview;
      // With the bypass set, the preview's Form_Activate would print the page and close the
      // window. It is cleared for the modal preview and put back when showPreview returns.
      host::settings().BypassPrintPreview = 0;
      showPreview();
      host::settings().BypassPrintPreview = saved;
    } else {
      printAtOnce();
    }
  } catch (...) {
    setMainPointer(ui::vbDefault);
    // An error while hiding the progress controls must not keep the conversion error from being
    // reported.
    host::ignoreErrors([&] { busy(false); });
    reportConversionError("VM234");
    return;
  }
  setMainPointer(ui::vbDefault);
}

}  // namespace reports
