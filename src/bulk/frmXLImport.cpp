#include "bulk/frmXLImport.h"

#include <algorithm>
#include <filesystem>

#include "bulk/importwindow.h"
#include "bulk/xlbooked.h"
#include "bulk/xlimportrow.h"
#include "bulk/xlsheet.h"
#include "host/batchclaim.h"
#include "host/retry.h"
#include "shared/withmovement.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/colour.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace bulk {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{
    "frmXLImport", "Import Manual Transaction File", 8250, 6240,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
#define NAVY "FontBold=1;ForeColor=&H00800000&"
// Text1 takes a path of any length: a path cut short would name another file.
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape1",    "",                         -360,  -80, 12060, 1065, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture3",  "",                            0,    0,  1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture1",  "",                         6180,  360,  1980,  285, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner", "TRANSACTION IMPORT",          0,    0,  1980,  285, "Container=Picture1;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture11", "",                         -600,  980,  9315,  195, "BorderStyle=0"},
  {K::PictureBox,    "Picture2",  "",                          120, 1200,  8000,  975, "BorderStyle=0"},
  {K::Label,         "Label6",    "Select transaction file:",  120,  120,  3000,  240, "Container=Picture2;" NAVY},
  {K::TextBox,       "Text1",     "",                          120,  375,  7185,  345,
   "Container=Picture2;Locked=1;ToolTipText=Path to the selected transaction file."},
  {K::CommandButton, "Command1",  "",                         7400,  370,   420,  345,
   "Container=Picture2;Picture=@browse;ToolTipText=Click to browse for transaction file."},
  {K::PictureBox,    "Picture4",  "",                          120, 2280,  8000, 3135, "BorderStyle=0"},
  {K::Label,         "Label9",    "Import Status:",            120,  120,  3000,  240, "Container=Picture4;" NAVY},
  {K::ListBox,       "List1",     "",                          120,  360,  7695, 2370,
   "Container=Picture4;FontName=Arial;FontSize=8.25;ToolTipText=Import status."},
  {K::Label,         "Label1",    "Transaction Summary:",      120, 2800,  2100,  240, "Container=Picture4;" NAVY},
  {K::Label,         "Label4",    "0",                        2280, 2800,   450,  210, "Container=Picture4;Alignment=1;FontBold=1"},
  {K::Label,         "Label2",    "SUCCESSES",                2880, 2800,  1200,  240, "Container=Picture4;FontBold=1;ForeColor=&H00004080&"},
  {K::Label,         "Label5",    "0",                        4200, 2800,   450,  210, "Container=Picture4;Alignment=1;FontBold=1"},
  {K::Label,         "Label3",    "FAILURES",                 4800, 2800,  1200,  240, "Container=Picture4;FontBold=1;ForeColor=&H000000C0&"},
  {K::CommandButton, "Command13", "",                          120, 5640,   580,  480, "Picture=@run;ToolTipText=Click to begin import."},
  {K::CommandButton, "Command2",  "",                         7560, 5640,   580,  480, "Cancel=1;Picture=@cancel;ToolTipText=Cancel."},
  {K::CommonDialog,  "cd1",       "",                            0,    0,     0,    0},
};
// clang-format on
#undef NAVY

// How often a run puts back the marks another program wrote over after its last mark.
constexpr int kPutBackAttempts = 3;

// 58 middle dots, each followed by a blank.
std::string separator() {
  std::string line;
  for (int i = 0; i < 58; ++i) line += "\xC2\xB7 ";
  return line;
}

// The program that has the workbook open for writing, for the user: "another program (Ann Lee on
// DESK2, since ...)".
std::string otherProgram(const workbook::OpenElsewhere& open) {
  return "another program" + (open.holder.empty() ? "" : " (" + open.holder + ")");
}
// What the user does about it.
std::string closeIt(const workbook::OpenElsewhere& open) {
  return "Close it there, then run the import again (where no program has it open, remove its lock file " +
         open.lockFile + ").";
}

}  // namespace

TALLIMAR_FORM(frmXLImport)

frmXLImport::frmXLImport() : Form(kForm, kControls) {
  on("Form_Load", guarded([this] { Form_Load(); }));
  on("Command1_Click", guarded([this] { Command1_Click(); }));
  on("Command13_Click", guarded([this] { Command13_Click(); }));
  on("Command2_Click", guarded([this] { Command2_Click(); }));
}

void frmXLImport::Form_Load() {
  dressImportWindow(*this);
}

void frmXLImport::Command1_Click() {
  const std::string chosen = chooseImportFile(*this, ".XLSX", "EXCEL SPREADSHEET");
  if (!chosen.empty()) host::ignoreErrors([&] { text("Text1").setText(chosen); });
}

void frmXLImport::Command13_Click() {
  if (running_) return;  // a run is under way
  if (vb::Trim(text("Text1").Text()).empty()) {
    host::ignoreErrors([&] { text("Text1").SetFocus(); });
    return;
  }
  const RunGuard run(running_);
  ImportTransactionFile();
}

void frmXLImport::Command2_Click() {
  if (running_) return;  // the run ends first
  Unload();
}

void frmXLImport::add(const std::string& line) {
  host::ignoreErrors([&] { list("List1").AddItem(line); });
}

void frmXLImport::bump(const char* name) {
  host::ignoreErrors([&] {
    ui::Label& count = label(name);
    count.setCaption(vb::Trim(std::to_string(static_cast<long>(vb::Val(count.Caption())) + 1)));
  });
}

void frmXLImport::abortRun(const std::string& reason) {
  add("ERROR: " + reason);
  ui::DoEvents();
  add("Import ABORTED.");
  host::ignoreErrors([&] { list("List1").setBackColor(vb::RGB(184, 0, 0)); });
  host::ignoreErrors([&] { label("Label5").setCaption("1"); });
  ui::DoEvents();
}

void frmXLImport::refuseRun(const std::string& reason) {
  add("ERROR: " + reason);
  add("Import ABORTED.");
  host::ignoreErrors([&] { list("List1").setBackColor(vb::RGB(184, 0, 0)); });
  host::ignoreErrors([&] { label("Label5").setCaption("1"); });
  ui::DoEvents();
  ui::MsgBox(reason, ui::vbExclamation, "Import Not Started");
}

void frmXLImport::ImportTransactionFile() {
  host::ignoreErrors([&] { list("List1").setBackColor(vb::RGB(255, 255, 255)); });
  host::ignoreErrors([&] {
    label("Label4").setCaption("0");
    label("Label5").setCaption("0");
    list("List1").Clear();
  });
  add("Opening import spreadsheet...");
  const std::string typed = vb::Trim(text("Text1").Text());
  // The workbook itself: a link is followed, so that the marks go into the file that is read and
  // every program that imports it, by any name, claims the same file.
  const std::string path = workbook::fileNamed(typed);
  std::optional<host::BatchClaim> claim;
  std::optional<workbook::Workbook> book;
  workbook::FileStamp read;
  std::error_code unreadable;
  if (std::filesystem::is_regular_file(path, unreadable)) {
    // One run of a workbook at a time across the site, from before its rows are read to the end.
    claim.emplace(host::BatchClaim::ofFile(path));
    if (!claim->held())
      return refuseRun(claim->refusal("importing this spreadsheet", "Nothing was imported."));
    // A spreadsheet program that has it open writes it back as it loaded it when its user saves,
    // over the marks of this run: the rows would be imported again.
    if (const std::optional<workbook::OpenElsewhere> open = workbook::openElsewhere(typed))
      return refuseRun("The import spreadsheet is open in " + otherProgram(*open) +
                       ", which would write it back over the marks of this run. Nothing was imported. " +
                       closeIt(*open));
    read = workbook::stampOf(path);
    host::ignoreErrors([&] { book = workbook::read(path); });  // none: the header cannot be read
  }
  add("Validating spreadsheet...");
  ui::DoEvents();

  const std::optional<std::string> header = book ? cellText(*book, 4, 1) : std::nullopt;
  if (!header || vb::UCase(*header).find("ITEM (PART NUMBER)") == std::string::npos) return abortRun();
  // A mark replaces the file, which the workbook's other names would not follow: a run through
  // one of them would issue the rows again.
  if (workbook::otherNames(path) > 0)
    return abortRun(
        "The import spreadsheet has another name (a hard link), which its marks would not reach; import a "
        "copy "
        "of it instead.");
  std::vector<SheetRow> rows = sheetRows(*book);
  // Each issued row is marked at once; a workbook that cannot take the marks would let the next
  // run issue its rows again, so none is issued. The marks of its open rows are tried on a copy
  // in memory, read back as a mark's copy is.
  std::vector<workbook::CellEdit> trial;
  for (const SheetRow& r : rows)
    if (r.open()) trial.emplace_back(r.row, 7, "YES", 0x00FF00);
  if (const std::string why = workbook::whyNotEditable(path, trial); !why.empty())
    return abortRun("The import spreadsheet cannot be written (" + why + ").");
  // Rows that earlier runs booked: marked, not booked again, where their marks are missing.
  const std::optional<std::vector<BookedRow>> booked = BookedRows();
  if (!booked) return abortRun("The rows booked by earlier runs cannot be read.");
  workbook::removeEditLeftovers(path);  // copies left beside the workbook by a run that ended early
  const std::string bookName = bookedWorkbookName(path);
  // A record of another workbook is taken where this one holds the same rows as that one now.
  const BookedPlan plan = planBookedRows(rows, bookName, *booked, [](const std::string& other) {
    std::optional<std::string> key;
    host::ignoreErrors([&] { key = bookedSheetKey(sheetRows(workbook::read(other))); });
    return key;
  });
  for (const BookedRow& r : plan.settled) ClearBookedRow(r);  // marked since, by hand or by a run
  ui::DoEvents();
  add("Spreadsheet validation OK.");
  ui::DoEvents();
  add("Processing...");
  add(separator());
  ui::DoEvents();

  bool stopped = false, failed = false;
  for (const BookedRow& r : plan.unplaced) {
    add("ERROR: A run that stopped imported row " + std::to_string(r.row) + " of " + r.workbook + " (" +
        bookedCellsText(r) + ") on " + r.bookedOn +
        " without marking it, and no row of this spreadsheet is surely that row: check it.");
    failed = true;
  }
  RunSheet sheet(path, bookName, rows, read);
  // Whether the run goes on to the row: not once its claim is gone (another run may be importing
  // the workbook now) or a spreadsheet program has opened the workbook; the line says why.
  const auto goesOn = [&](int rowNumber) {
    std::string why = claim->lost("importing this spreadsheet");
    if (why.empty())
      if (const std::optional<workbook::OpenElsewhere> open = workbook::openElsewhere(typed))
        why = "The import spreadsheet was opened in " + otherProgram(*open) +
              ", which would write it back over the marks of this run. " + closeIt(*open);
    if (why.empty()) return true;
    add("ERROR: " + why + " Import stopped before line item " + std::to_string(rowNumber) +
        "; the next run imports the rows left.");
    failed = stopped = true;
    return false;
  };
  // The lines of the rows whose marks, lost since this run put them in, went back in.
  const auto putBackLines = [&](const std::vector<int>& putBack) {
    for (const int r : putBack)
      add("Line item " + std::to_string(r) +
          " : OK - mark put back (another program wrote the spreadsheet over it); not imported again.");
  };
  // The row's "YES" mark, put into the workbook as it is now, only while its row still holds what
  // was imported; false (the run stops) when it cannot be. The row's record stays until a later
  // run sees the mark.
  const auto mark = [&](SheetRow& sheetRow, const BookedRow& record, const std::string& line) {
    const RunSheet::Marked marked = sheet.mark(sheetRow, record);
    putBackLines(marked.putBack);
    if (!marked.failure.empty()) {
      add("ERROR: " + line + " was imported but could not be marked in the spreadsheet (" + marked.failure +
          "); import stopped. The next run marks it without importing it again.");
      return false;
    }
    sheetRow.status = "YES";
    return true;
  };
  // The rows booked by earlier runs are marked before any row is booked: until then, the rows
  // beside them keep the statuses they were recorded with.
  for (SheetRow& row : rows) {
    const auto claimed = plan.claimed.find(row.row);
    if (stopped || claimed == plan.claimed.end() || !goesOn(row.row)) continue;
    const std::string line = "Line item " + std::to_string(row.row);
    const std::string& from = claimed->second.workbook;
    add(line + " : OK - imported by an earlier run" + (from == bookName ? "" : " of " + from) +
        ", now marked.");
    if (!mark(row, claimed->second, line)) failed = stopped = true;
    ui::DoEvents();
  }
  for (std::size_t at = 0; at < rows.size() && !stopped; ++at) {
    SheetRow& row = rows[at];
    if (row.status && !row.status->empty()) continue;  // imported before, or marked by hand
    const std::string line = "Line item " + std::to_string(row.row);
    if (plan.held.count(row.row)) {
      add(line +
          " : NG - may be the row imported by the run that stopped; mark it if so, the next run "
          "imports it otherwise.");
      failed = true;
      bump("Label5");
      ui::DoEvents();
      continue;
    }
    if (!goesOn(row.row)) break;
    bool issued = false, taken = false, unread = false, unclaimed = false;
    BookedRow record = sheet.bookingOf(row);
    if (row.status) {
      // The row's record is stored with its booking, in the same transaction, and inside it the
      // claim and the row are checked once more: a run whose claim went books nothing more, and
      // another program that booked the row since this run read the workbook holds its record
      // until its mark is in place. The record names the rows as that check read them; the marks
      // seen since the last booking are noted with it.
      const shared::WithMovement stored(
          [&] {
            RecordBookedRow(record);
            RecordMarksSeen(sheet.seen());
          },
          [&] {
            unclaimed = !claim->stillHeld();
            if (unclaimed) return false;
            std::optional<bool> open = sheet.stillOpen(row);
            if (open == true && BookedRowRecorded(bookName, row.row, row.key, bookedSheetKey(sheet.rows())))
              open = false;
            unread = !open;
            taken = open == false;
            if (open == true) record = sheet.bookingOf(row);
            return open == true;
          });
      issued = ImportTransactionRow(row.cells);
    }
    if (issued) {
      sheet.noted();
      add(line + " : OK - successful imported.");
      bump("Label4");
      if (!mark(row, record, line)) failed = stopped = true;
    } else if (unclaimed && !goesOn(row.row)) {
      break;
    } else if (unread) {
      add(line +
          " : NG - the spreadsheet changed and could not be read again to check this row; not imported.");
      failed = true;
      bump("Label5");
    } else if (taken) {
      add(line +
          " : NG - changed, marked or imported by another program since this run read the spreadsheet; not "
          "imported.");
      failed = true;
      bump("Label5");
    } else {
      add(line + " : NG - import failed.");
      failed = true;
      bump("Label5");
    }
    ui::DoEvents();
  }
  // Marks lost after the last one went in: put back, while another program lets them stay.
  bool putBackFailed = false;
  for (int attempt = 0; !stopped && attempt < kPutBackAttempts && !sheet.lost().empty(); ++attempt) {
    const RunSheet::Marked marked = sheet.putBack();
    putBackLines(marked.putBack);
    if (!marked.failure.empty()) {
      add("ERROR: Marks of this run were lost from the spreadsheet and could not be put back (" +
          marked.failure + "). The next run marks those rows without importing them again.");
      failed = putBackFailed = true;
      break;
    }
  }
  if (!stopped && !putBackFailed && !sheet.lost().empty()) {
    add("ERROR: Another program keeps writing the spreadsheet over the marks of this run. The next run marks "
        "those rows without importing them again.");
    failed = true;
  }
  sheet.noteSeen();  // when it cannot, the next run finds those rows as rows whose marks were not seen
  // The unplaced records were shown: the user marks the row that was booked, and the next run
  // books the others. A run that stopped early shows them again.
  if (!stopped)
    for (const BookedRow& r : plan.dropped) ClearBookedRow(r);
  add(separator());
  ui::DoEvents();
  add("Processing completed.");
  host::ignoreErrors([&] {
    ui::ListBox& lines = list("List1");
    lines.setBackColor(failed ? vb::RGB(184, 0, 0) : vb::RGB(0, 184, 0));
    lines.setHorizontalExtent(lines.WidestEntry());  // long lines scroll, not cut
  });
  ui::DoEvents();
}

}  // namespace bulk
