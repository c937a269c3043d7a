#include "bulk/frmXLImport.h"

#include <algorithm>
#include <filesystem>

#include "bulk/importwindow.h"
#include "bulk/xlbooked.h"
#include "bulk/xlimportrow.h"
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

// 58 middle dots, each followed by a blank.
std::string separator() {
  std::string line;
  for (int i = 0; i < 58; ++i) line += "\xC2\xB7 ";
  return line;
}

constexpr std::uint32_t kIssuedFill = 0x00FF00;  // the status cell of an issued row: green

// A cell as the run reads it: trimmed text, numbers in their shortest form, "" for an empty
// cell; nullopt for an error value.
std::optional<std::string> cellText(const workbook::Workbook& book, int row, int col) {
  const workbook::Cell* c = book.cell(row, col);
  if (c && c->kind == workbook::Cell::Kind::Error) return std::nullopt;
  return vb::Trim(book.displayText(row, col));
}

// The row as the run reads it; none for a row whose column A is blank (the end of the rows).
std::optional<SheetRow> sheetRow(const workbook::Workbook& book, int row) {
  SheetRow r;
  r.row = row;
  for (int col = 1; col <= 6; ++col) r.cells[static_cast<std::size_t>(col - 1)] = cellText(book, row, col);
  if (r.cells[0] && r.cells[0]->empty()) return std::nullopt;
  r.status = cellText(book, row, 7);
  r.key = bookedRowCells(r.cells);
  return r;
}

// The rows the run reads: from row 5 up to the first whose column A is blank.
std::vector<SheetRow> sheetRows(const workbook::Workbook& book) {
  std::vector<SheetRow> rows;
  for (int row = 5;; ++row) {
    std::optional<SheetRow> r = sheetRow(book, row);
    if (!r) return rows;
    rows.push_back(std::move(*r));
  }
}

// The workbook's rows as the run last read them, to tell inside a row's booking whether the row
// was marked or changed since by anyone else: read again whenever the file is no longer the one
// last read.
class SheetWatch {
 public:
  SheetWatch(std::string path, std::vector<SheetRow> rows, workbook::FileStamp read)
      : path_(std::move(path)), rows_(std::move(rows)), known_(read) {}

  // The row still holds the cells it was read with and no status; none when the workbook, changed
  // since, cannot be read again to tell.
  std::optional<bool> stillOpen(const SheetRow& row) {
    const SheetRow* now = find(row, false);
    if (!read_) return std::nullopt;
    return now && now->open();
  }
  // The workbook read again as it is now: the row holds its cells and the mark "YES"; none when
  // it cannot be read.
  std::optional<bool> markedNow(const SheetRow& row) {
    const SheetRow* now = find(row, true);
    if (!read_) return std::nullopt;
    return now && now->status == "YES";
  }

 private:
  // The row as the workbook holds it now, when it still holds the row's cells.
  const SheetRow* find(const SheetRow& row, bool again) {
    if (const workbook::FileStamp now = workbook::stampOf(path_); again || now != known_) {
      std::optional<workbook::Workbook> book;
      host::ignoreErrors([&] { book = workbook::read(path_); });
      read_ = book.has_value();
      if (!book) return nullptr;
      rows_ = sheetRows(*book);
      known_ = now;  // a change while it was read is read again next time
    }
    const auto at =
        std::find_if(rows_.begin(), rows_.end(), [&](const SheetRow& r) { return r.row == row.row; });
    return at != rows_.end() && at->key == row.key ? &*at : nullptr;
  }
  std::string path_;
  std::vector<SheetRow> rows_;
  workbook::FileStamp known_;
  bool read_ = true;
};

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

void frmXLImport::abortRun() {
  add("ERROR: Invalid import spreadsheet format.");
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
  if (workbook::otherNames(path) > 0) {
    add("ERROR: The import spreadsheet has another name (a hard link), which its marks would not reach; "
        "import a copy of it instead.");
    return abortRun();
  }
  // Each issued row is marked at once; a workbook that cannot take the marks would let the next
  // run issue its rows again, so none is issued.
  if (!workbook::canEdit(path)) {
    add("ERROR: The import spreadsheet cannot be written.");
    return abortRun();
  }
  // Rows that an earlier run booked but could not mark: they are marked, not booked again.
  const std::optional<std::vector<BookedRow>> booked = BookedRows();
  if (!booked) {
    add("ERROR: The rows booked by earlier runs cannot be read.");
    return abortRun();
  }
  workbook::removeEditLeftovers(path);  // copies left beside the workbook by a run that ended early
  std::vector<SheetRow> rows = sheetRows(*book);
  const std::string bookName = bookedWorkbookName(path);
  const BookedPlan plan = planBookedRows(rows, bookName, *booked);
  for (const BookedRow& r : plan.settled) ClearBookedRow(r);  // marked since, by hand or by the run itself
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
  SheetWatch watch(path, rows, read);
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
  // The row's "YES" mark, put into the workbook as it is now, only while its row still holds what
  // was imported, and then seen in the workbook read again; false (the run stops, the row's
  // record kept) when it is not.
  const auto mark = [&](SheetRow& sheetRow, const std::string& line) {
    std::string why;
    try {
      const std::optional<workbook::FileStamp> made = workbook::editCellsIf(
          path, {{sheetRow.row, 7, "YES", kIssuedFill}}, [&](const workbook::Workbook& now) {
            const std::optional<SheetRow> r = bulk::sheetRow(now, sheetRow.row);
            return r && r->key == sheetRow.key && r->status && (r->status->empty() || *r->status == "YES");
          });
      const std::optional<bool> seen = made ? watch.markedNow(sheetRow) : std::nullopt;
      if (!made)
        why = "its row no longer holds what was imported";
      else if (!seen)
        why = "the spreadsheet could not be read again to see the mark";
      else if (!*seen)
        why = "another program wrote the spreadsheet over the mark";
    } catch (const std::exception& e) {
      why = e.what();
    }
    if (!why.empty()) {
      add("ERROR: " + line + " was imported but could not be marked in the spreadsheet (" + why +
          "); import stopped. The next run marks it without importing it again.");
      return false;
    }
    sheetRow.status = "YES";
    return true;
  };
  // A row's record goes once its mark is seen in the workbook, unless a spreadsheet program has
  // opened it meanwhile: that program may write it back without the mark (the next run looks).
  const auto settle = [&](const BookedRow& record) {
    if (!workbook::openElsewhere(typed)) ClearBookedRow(record);
  };
  // The rows booked by earlier runs are marked before any row is booked: until their records go,
  // the rows beside them keep the statuses they were recorded with.
  for (SheetRow& row : rows) {
    const auto claimed = plan.claimed.find(row.row);
    if (stopped || claimed == plan.claimed.end() || !goesOn(row.row)) continue;
    const std::string line = "Line item " + std::to_string(row.row);
    add(line + " : OK - imported by an earlier run, now marked.");
    if (mark(row, line))
      settle(claimed->second);
    else
      failed = stopped = true;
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
    const BookedRow record = bookingOf(bookName, rows, at);
    if (row.status) {
      // The row's record is stored with its booking, in the same transaction, and inside it the
      // claim and the row are checked once more: a run whose claim went books nothing more, and
      // another program that booked the row since this run read the workbook holds its record
      // until its mark is in place.
      const shared::WithMovement stored([&] { RecordBookedRow(record); },
                                        [&] {
                                          unclaimed = !claim->stillHeld();
                                          if (unclaimed) return false;
                                          const std::optional<bool> open =
                                              BookedRowRecorded(bookName, row.row, row.key)
                                                  ? std::optional<bool>(false)
                                                  : watch.stillOpen(row);
                                          unread = !open;
                                          taken = open == false;
                                          return open == true;
                                        });
      issued = ImportTransactionRow(row.cells);
    }
    if (issued) {
      add(line + " : OK - successful imported.");
      bump("Label4");
      if (mark(row, line))
        settle(record);
      else
        failed = stopped = true;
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
  // The unplaced records were shown: the user marks the row that was booked, and the next run
  // books the others. A run that stopped early shows them again.
  if (!stopped)
    for (const BookedRow& r : plan.unplaced) ClearBookedRow(r);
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
