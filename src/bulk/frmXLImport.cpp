#include "bulk/frmXLImport.h"

#include <algorithm>
#include <filesystem>
#include <set>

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
   "Container=Picture4;FontName=Arial;FontSize=8.25;ScrollsSideways=1;ToolTipText=Import status."},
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

// How often a run puts back the marks another program wrote over after its last marks.
constexpr int kPutBackAttempts = 3;

// "Line item 5", "Line items 5, 6 and 7".
std::string lineItems(const std::vector<int>& rows) {
  if (rows.size() == 1) return "Line item " + std::to_string(rows.front());
  std::string out = "Line items ";
  for (std::size_t i = 0; i < rows.size(); ++i)
    out += (i == 0 ? "" : i + 1 == rows.size() ? " and " : ", ") + std::to_string(rows[i]);
  return out;
}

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
// Where no program has it open, the lock file is one left behind.
std::string staleLock(const workbook::OpenElsewhere& open) {
  return "(where no program has it open, remove its lock file " + open.lockFile + ")";
}
// What the user does about it.
std::string closeIt(const workbook::OpenElsewhere& open) {
  return "Close it there, then run the import again " + staleLock(open) + ".";
}
// A spreadsheet program opened the workbook during the run: what the user does with its copy. The
// marks that went in after it loaded the workbook keep their records, so that the next run marks
// those rows without booking them where its copy was saved over the workbook.
std::string openedDuringRun(const workbook::OpenElsewhere& open) {
  return "The import spreadsheet was opened in " + otherProgram(open) +
         " during this run; its copy there may lack the marks of this run. Close it there without saving it, "
         "or save it there, and run the import again " +
         staleLock(open) + ": the rows already imported will not be imported twice.";
}

// The question about rows whose records the workbook can neither prove nor disprove: each row with
// the cells booked, when and by whom, and by which kind of run; at most kAskedShown of them.
constexpr std::size_t kAskedShown = 20;
std::string askAboutBooked(const std::vector<BookedRow>& asked) {
  std::string out =
      "Earlier runs imported rows holding these cells at these places in the import spreadsheet, and the "
      "spreadsheet cannot show whether its rows are those rows or new rows:\n";
  for (std::size_t i = 0; i < asked.size() && i < kAskedShown; ++i) {
    const BookedRow& r = asked[i];
    out +=
        "\nLine item " + std::to_string(r.row) + " (" + bookedCellsText(r) + "): imported on " + r.bookedOn +
        " by " + r.bookedBy +
        (r.afterOpen ? " in a run whose mark was lost to a spreadsheet program that had the spreadsheet open"
                     : " in a run that stopped before marking it");
  }
  if (asked.size() > kAskedShown) out += "\n... and " + std::to_string(asked.size() - kAskedShown) + " more";
  return out +
         "\n\nYes: import them as new rows.\nNo: mark them only, as imported then; they are not imported "
         "again.";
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

void frmXLImport::abortRun(const std::string& reason, const std::string& detail) {
  add("ERROR: " + reason);
  if (!detail.empty()) add(detail);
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
  // every program that imports it, by any name, claims the same file; one the link rule does not
  // follow refuses the run.
  std::string path;
  try {
    path = workbook::fileNamed(typed);
  } catch (const workbook::Error& e) {
    return refuseRun(std::string(e.what()) + " Nothing was imported.");
  }
  std::optional<host::BatchClaim> claim;
  std::optional<workbook::Workbook> book;
  workbook::FileStamp read;
  std::string whyUnread;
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
    // None: the header cannot be read, for the reason given.
    host::ignoreErrors([&] {
      try {
        book = workbook::read(path);
      } catch (const workbook::Error& e) {
        whyUnread = e.what();
      }
    });
  }
  add("Validating spreadsheet...");
  ui::DoEvents();

  const std::optional<std::string> header = book ? cellText(*book, 4, 1) : std::nullopt;
  if (!header || vb::UCase(*header).find("ITEM (PART NUMBER)") == std::string::npos)
    return abortRun("Invalid import spreadsheet format.",
                    whyUnread.empty() ? "" : "The spreadsheet cannot be read: " + whyUnread + ".");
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
  // Rows that earlier runs booked and stopped before their marks were read back: marked, not booked
  // again, where they still stand.
  const std::optional<std::vector<BookedRow>> booked = BookedRows();
  if (!booked) return abortRun("The rows booked by earlier runs cannot be read.");
  workbook::removeEditLeftovers(path);  // copies left beside the workbook by a run that ended early
  const std::string bookName = bookedWorkbookName(path);
  RunSheet sheet(path, bookName, rows, read);
  BookedPlan plan = planBookedRows(rows, bookName, sheet.fileId(), *booked);
  ClearBookedRows(plan.settled);  // when they cannot go, the next run settles them
  ui::DoEvents();
  // Rows the workbook cannot tell about: the user says whether they are new rows, booked then, or
  // rows booked already, marked now; asked before any row, outside every data attempt.
  std::set<int> markOnly;
  if (!plan.asked.empty()) {
    if (ui::MsgBox(askAboutBooked(plan.asked), ui::vbYesNo | ui::vbQuestion, "Rows Imported Before") ==
        ui::vbYes) {
      // When they cannot go, they name another file, which no booking of this run takes for its row.
      ClearBookedRows(plan.asked);
    } else {
      for (const BookedRow& r : plan.asked) {
        plan.claimed[r.row] = r;
        markOnly.insert(r.row);
      }
    }
  }
  add("Spreadsheet validation OK.");
  ui::DoEvents();
  add("Processing...");
  add(separator());
  ui::DoEvents();

  bool stopped = false, failed = false, marksFailed = false;
  for (const BookedRow& r : plan.unplaced) {
    add("ERROR: A run " + std::string(r.afterOpen ? "imported row " : "that stopped imported row ") +
        std::to_string(r.row) + " of " + r.workbook + " (" + bookedCellsText(r) + ") on " + r.bookedOn +
        (r.afterOpen ? ", whose mark was lost to a spreadsheet program that had the spreadsheet open"
                     : " without marking it") +
        ", and row " + std::to_string(r.row) +
        " holds other cells now: check that it is not imported twice.");
    failed = true;
  }
  // Whether a spreadsheet program has the workbook open now: the marks that went in since it opened
  // it keep their records, and the line says what to do with its copy.
  const auto openedElsewhere = [&](std::string& why) {
    const std::optional<workbook::OpenElsewhere> open = workbook::openElsewhere(typed);
    if (!open) return false;
    sheet.openedElsewhere(open->lockedAt);
    why = openedDuringRun(*open);
    return true;
  };
  // Whether the run goes on to the row: not once its claim is gone (another run may be importing
  // the workbook now) or a spreadsheet program has opened the workbook; the line says why. Going
  // on, the records of the marks seen go: no other program can write the workbook over them.
  const auto goesOn = [&](int rowNumber) {
    std::string why = claim->lost("importing this spreadsheet");
    if (why.empty() && !openedElsewhere(why)) {
      sheet.settle();
      return true;
    }
    add("ERROR: " + why + " Import stopped before line item " + std::to_string(rowNumber) +
        "; the next run imports the rows left.");
    failed = stopped = true;
    return false;
  };
  // Writes the marks waiting; false (the run stops) when they cannot be.
  const auto writeMarks = [&] {
    const RunSheet::Marked marked = sheet.writeMarks();
    for (const int r : marked.putBack)
      add("Line item " + std::to_string(r) +
          " : OK - mark put back (another program wrote the spreadsheet over it); not imported again.");
    if (marked.failure.empty()) return true;
    const bool one = marked.unmarked.size() == 1;
    add("ERROR: " + (marked.unmarked.empty() ? std::string("Rows of this run") : lineItems(marked.unmarked)) +
        (one ? " was" : " were") + " imported but could not be marked in the spreadsheet (" + marked.failure +
        "); import stopped. The next run marks " + (one ? "it" : "them") + " without importing " +
        (one ? "it" : "them") + " again.");
    failed = stopped = marksFailed = true;
    return false;
  };
  for (std::size_t at = 0; at < rows.size() && !stopped; ++at) {
    SheetRow& row = rows[at];
    const std::string line = "Line item " + std::to_string(row.row);
    if (const auto claimed = plan.claimed.find(row.row); claimed != plan.claimed.end()) {
      if (!goesOn(row.row)) break;
      if (markOnly.count(row.row))
        add(line + " : OK - marked only, as answered: imported on " + claimed->second.bookedOn + " by " +
            claimed->second.bookedBy + "; not imported again.");
      else
        add(line +
            (claimed->second.afterOpen
                 ? " : OK - imported by an earlier run, whose mark was lost to a spreadsheet program that "
                   "had the spreadsheet open; marked now, not imported again."
                 : " : OK - imported by an earlier run that stopped before marking it; marked now, not "
                   "imported again."));
      sheet.toMark(row, claimed->second);
    } else if (row.open()) {
      if (!goesOn(row.row)) break;
      bool issued = false, taken = false, unread = false, unclaimed = false;
      BookedRow record = sheet.bookingOf(row);
      // The row's record is stored with its booking, in the same transaction, and inside it the
      // claim and the row are checked once more: a run whose claim went books nothing more, and a
      // row another program marked, changed or booked since this run read the workbook (its record
      // standing for its mark) is not booked again.
      const shared::WithMovement stored(
          [&] { RecordBookedRow(record); },
          [&] {
            unclaimed = !claim->stillHeld();
            if (unclaimed) return false;
            std::optional<bool> open = sheet.stillOpen(row);
            if (open == true && BookedRowRecorded(sheet.fileId(), row.row, row.key)) open = false;
            unread = !open;
            taken = open == false;
            if (open == true) record = sheet.bookingOf(row);
            return open == true;
          });
      issued = ImportTransactionRow(row.cells);
      // A mark found lost by that booking's check gets its record back now, not at the next
      // writing: a run stopped meanwhile would leave its row with neither mark nor record.
      sheet.recordLost();
      if (issued) {
        add(line + " : OK - successful imported.");
        bump("Label4");
        sheet.toMark(row, record);
      } else if (unclaimed && !goesOn(row.row)) {
        break;
      } else if (unread) {
        add(line +
            " : NG - the spreadsheet changed and could not be read again to check this row; not imported.");
        failed = true;
        bump("Label5");
      } else if (taken) {
        add(line +
            " : NG - changed, marked or imported by another program since this run read the spreadsheet; "
            "not imported.");
        failed = true;
        bump("Label5");
      } else {
        add(line + " : NG - import failed.");
        failed = true;
        bump("Label5");
      }
    } else {
      continue;  // imported before, or marked by hand
    }
    if (sheet.due()) writeMarks();
    ui::DoEvents();
  }
  // The marks still waiting, and those lost after the last went in, while another program lets
  // them stay.
  for (int attempt = 0; !marksFailed && attempt <= kPutBackAttempts && sheet.waiting(); ++attempt)
    writeMarks();
  if (!marksFailed && sheet.waiting()) {
    add("ERROR: Another program keeps writing the spreadsheet over the marks of this run. The next run marks "
        "those rows without importing them again.");
    failed = true;
  }
  // The records of the marks seen go, also where a spreadsheet program opened the workbook
  // meanwhile, but those of the marks that went in after it did: the copy it loaded holds the
  // others, and what it writes over the workbook once the run has ended is its user's, as any file
  // put in the workbook's place then. The line says what to do with that copy while it has the
  // workbook open.
  sheet.recordLost();
  std::string why;
  const bool openAtEnd = !marksFailed && openedElsewhere(why);
  if (!marksFailed) sheet.settle();
  if (openAtEnd && !stopped) {
    add("ERROR: " + why);
    failed = true;
  }
  // The unplaced records were shown: the user checks the row that was booked. A run that stopped
  // early shows them again.
  if (!stopped) ClearBookedRows(plan.unplaced);
  add(separator());
  ui::DoEvents();
  add("Processing completed.");
  host::ignoreErrors([&] { list("List1").setBackColor(failed ? vb::RGB(184, 0, 0) : vb::RGB(0, 184, 0)); });
  ui::DoEvents();
}

}  // namespace bulk
