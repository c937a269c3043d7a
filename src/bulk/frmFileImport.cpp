/*
 * Runs a comma-separated file of stock records into the database and logs what became of each
 * line. Command13_Click takes the site's claim and calls runImport, which reads the whole file and
 * passes the records on in batches, asking goesOn before each one. importBatch puts many records
 * into one transaction; if that cannot be committed, the same records run again one by one. While
 * a batch is open, held_ is set, and append and count keep entries and captions back, so the
 * window shows no result that is later undone. running_ keeps the buttons from starting, closing
 * or choosing a file during a run.
 */
#include "bulk/frmFileImport.h"

#include "browser/itemlist.h"
#include "bulk/importfile.h"
#include "bulk/importwindow.h"
#include "dao/dao.h"
#include "host/batchclaim.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/waitingreports.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "ui/waitguard.h"
#include "vb/colour.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/links.h"
#include "vb/strings.h"

namespace bulk {

namespace {

using K = ui::Kind;

// There is no control box, so the window is left through Command2, which Cancel=1 also ties to the
// Esc key.
const ui::FormSpec kForm{
    "frmFileImport", "Manual Inventory File Import", 11505, 8385,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// Macros, because the table joins them to neighbouring literals at compile time; the semicolon
// between properties has to come from the place of use.
#define NAVY "FontBold=1;ForeColor=&H00800000&"
#define COURIER "FontName=Courier New;FontSize=8.25"
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape1",    "",                         -240,  -80, 12060, 1065, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture3",  "",                            0,    0,  1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture1",  "",                         9420,  340,  1980,  285, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner", "FILE IMPORT",                 0,    0,  1980,  285, "Container=Picture1;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture11", "",                         -240,  980, 12195,  195, "BorderStyle=0"},
  {K::PictureBox,    "Picture2",  "",                          120, 1200, 11235,  975, "BorderStyle=0"},
  {K::Label,         "Label6",    "Select transaction file:",  120,  120,  3000,  240, "Container=Picture2;" NAVY},
  {K::TextBox,       "Text1",     "",                          120,  375, 10420,  345,
   "Container=Picture2;MaxLength=1000;" COURIER ";ToolTipText=Path to the selected transaction file."},
  {K::CommandButton, "Command1",  "",                        10650,  370,   420,  345,
   "Container=Picture2;Picture=@browse;ToolTipText=Click to browse for transaction file."},
  {K::Label,         "Label9",    "Process Log:",              120, 2280,  3000,  240, NAVY},
  {K::ListBox,       "List1",     "",                          120, 2520, 11235, 4620, COURIER},
  {K::PictureBox,    "Picture4",  "",                          120, 7180, 11235,  435, "BorderStyle=0"},
  {K::Label,         "Label1",    "Transaction Summary:",      120,   80,  2100,  240, "Container=Picture4;" NAVY},
  {K::Label,         "txtGood",   "0",                        2280,   80,   450,  240, "Container=Picture4;Alignment=1;FontBold=1"},
  {K::Label,         "Label2",    "SUCCESSES",                2880,   80,  1200,  240, "Container=Picture4;FontBold=1;ForeColor=&H00004080&"},
  {K::Label,         "txtBad",    "0",                        4200,   80,   450,  240, "Container=Picture4;Alignment=1;FontBold=1"},
  {K::Label,         "Label3",    "FAILURES",                 4800,   80,  1200,  240, "Container=Picture4;FontBold=1;ForeColor=&H000000C0&"},
  {K::CommandButton, "Command13", "",                          120, 7800,   580,  480, "Picture=@run;ToolTipText=Click to begin import."},
  {K::CommandButton, "Command31", "",                          800, 7800,   580,  480,
   "Picture=@copy;ToolTipText=Copy entire process log to clipboard."},
  {K::CheckBox,      "Check1",    "Only show errors.",        1560, 8030,  2175,  255, "Value=1"},
  {K::CommandButton, "Command3",  "Colors",                   5640, 7800,   735,  375, "Visible=0;BackColor=&H0000FFFF&"},
  {K::CommandButton, "Command2",  "",                        10780, 7800,   580,  480, "Cancel=1;Picture=@cancel;ToolTipText=Cancel."},
  {K::CommonDialog,  "cd1",       "",                            0,    0,     0,    0},
};
// clang-format on
#undef NAVY
#undef COURIER

// The standard sixteen colours, by palette index.
constexpr int kPalette[16][3] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                 {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                 {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                 {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
// Indexes into kPalette: 12 is {255, 0, 0}, red; 10 is {0, 255, 0}, green; 11 is {0, 255, 255},
// cyan.
constexpr int kErrorColour = 12, kOkColour = 10, kInfoColour = 11;
constexpr int kLogLimit = 32767;

// The parentheses matter: they make 99 dashes, while braces would make a string of two characters.
const std::string kSeparator(99, '-');

// The error entry of a file that is not read.
std::string fileRefusal(platform::FileRead read, const std::string& path) {
  // Each text ends in "Line #" because error() puts the current line and item straight after it.
  switch (read) {
    case platform::FileRead::NotFollowed: {
      const std::optional<vb::RefusedLink> link = vb::refusedLink(path);
      return "  File could not be opened (" +
             (link ? vb::refusalReason(*link) : std::string("a link on its way is not followed")) +
             "); import aborted. [ERROR] -> Line #";
    }
    case platform::FileRead::NotAFile:
      return "  Not a file (a folder or a device); import aborted. [ERROR] -> Line #";
    case platform::FileRead::TooLarge:
      // Shifting right by 20 divides by 1,048,576 and turns the limit from bytes into megabytes.
      return "  File is larger than " + std::to_string(kImportFileLimit >> 20) +
             " MB; import aborted. [ERROR] -> Line #";
    default:
      return "  File could not be opened; import aborted. [ERROR] -> Line #";
  }
}

}  // namespace

TALLIMAR_FORM(frmFileImport)

frmFileImport::frmFileImport() : Form(kForm, kControls) {
  on("Form_Load", guarded([this] { Form_Load(); }));
  on("Command1_Click", guarded([this] { Command1_Click(); }));
  on("Command13_Click", guarded([this] { Command13_Click(); }));
  on("Command31_Click", guarded([this] { Command31_Click(); }));
  on("Command2_Click", guarded([this] { Command2_Click(); }));
  on("Command3_Click", guarded([this] { Command3_Click(); }));
}

void frmFileImport::Form_Load() {
  dressImportWindow(*this);
}

bool frmFileImport::onlyErrors() {
  return check("Check1").Value() == 1;
}

// The one way into the log. With a batch open the entry goes to held_ and importBatch sends it
// here again after the commit. `paletteIndex` must lie between 0 and 15, as it is not checked.
void frmFileImport::append(const std::string& text, int paletteIndex) {
  if (held_) {
    held_->emplace_back(text, paletteIndex);
    return;
  }
  host::ignoreErrors([&] {
    ui::ListBox& log = list("List1");
    if (log.ListCount() >= kLogLimit) return;  // the log is full: later entries are not kept
    log.AddItem(text);
    const int last = log.ListCount() - 1;
    const int* rgb = kPalette[paletteIndex];
    const std::int32_t colour = vb::RGB(rgb[0], rgb[1], rgb[2]);
    log.setItemData(last, colour);
    // Each entry on the colour it holds: white text on black, black text on any other colour.
    log.setItemColors(last, colour == 0 ? vb::RGB(255, 255, 255) : 0, colour);
    // Selects the new entry, which keeps the end of the log in view.
    log.setListIndex(last);
  });
}

void frmFileImport::heading(const std::string& text, int colour) {
  append(text, colour);
}
void frmFileImport::error(const std::string& message) {
  append(message + currentLine_ + " - Item: " + currentItem_, kErrorColour);
}
void frmFileImport::ok(const std::string& message) {
  // The box is read when the entry is made, not when the log is shown: ticking it later hides
  // nothing, and clearing it does not bring back what was dropped.
  if (!onlyErrors()) append(message, kOkColour);
}
void frmFileImport::info(const std::string& message) {
  if (!onlyErrors()) append(message, kInfoColour);
}

void frmFileImport::Command1_Click() {
  if (running_) return;  // no file dialog while a batch of the run is open
  const std::string chosen = chooseImportFile(*this, ".CSV", "CSV File");
  if (!chosen.empty()) host::ignoreErrors([&] { text("Text1").setText(chosen); });
}

// One instance for the whole program, returned by reference, so a new value applies from the next
// batch on; importBatch works with a copy taken at its start.
ImportBatchLimit& importBatchLimit() {
  static ImportBatchLimit limit;
  return limit;
}

// The counter rises at once even inside a batch, so runImport has to put it back when the batch is
// not kept.
void frmFileImport::count(const char* label, long& counter) {
  ++counter;
  if (held_) return;  // shown when the batch is committed
  // The parameter hides the method of the same name, hence this->.
  host::ignoreErrors([&] { this->label(label).setCaption(std::to_string(counter)); });
}

void frmFileImport::Command13_Click() {
  if (running_) return;  // a run is under way
  if (vb::Trim(text("Text1").Text()).empty()) {
    host::ignoreErrors([&] { text("Text1").SetFocus(); });
    return;
  }
  // Set before the claim is asked for, so a second click that arrives during the claim or the run
  // returns at the top of this method.
  const RunGuard run(running_);
  // One inventory file import at a time across the site: two at once would bring the same
  // stock to the same locations side by side, each batch waiting on the other's.
  const host::BatchClaim claim = host::BatchClaim::ofSite(FileImportJob);
  if (!claim.held())
    return claim.showRefusal("importing an inventory file into this site", "Nothing was imported.",
                             "Import Not Started");
  runImport(claim);
}

// Called between batches, when held_ is empty, so the entry goes straight to the list. With n =
// 2000 the log names record #2001 as the first one not imported.
bool frmFileImport::goesOn(const host::BatchClaim& claim, std::size_t n) {
  const std::string lost = claim.lost("importing an inventory file into this site");
  if (lost.empty()) return true;
  error("  >" + lost + " The import stopped before record #" + std::to_string(n + 1) +
        "; the records from there on were not imported. [ERROR] -> Line #");
  return false;
}

// Sets currentLine_ and currentItem_ before anything is logged, because error() reads both.
// Numbers shown to the user start at 1, so n = 0 is record #1.
void frmFileImport::importLine(const std::vector<std::string>& records, std::size_t n, long& good,
                               long& bad) {
  const std::string& line = records[n];
  const std::string number = std::to_string(n + 1);
  currentLine_ = number;
  const std::vector<std::string> fields = vb::Split(line, ",");
  // Splitting an empty line yields no fields, so fields[0] may not be touched there; such a line
  // then fails the count of twelve and is logged as invalid.
  currentItem_ = line.empty() ? "" : fields[0];
  if (fields.size() == 12) {
    if (!onlyErrors()) heading("  >Valid structure; processing - record #" + number + "... [OK]");
    // Receives the whole line, not the split fields. The shared lookup values go along only inside
    // a batch, since they are cleared with it.
    if (ImportInventoryRecord(line, *this, held_ ? &known_ : nullptr))
      count("txtGood", good);
    else
      count("txtBad", bad);
  } else {
    count("txtBad", bad);
    error("  >Invalid record - record #" + number + " - Invalid structure. [ERROR] -> Line #");
  }
  // Left out during a batch, when the list has gained no entries.
  if (!held_) host::ignoreErrors([&] { list("List1").setListIndex(list("List1").ListCount() - 1); });
  // Clicks are handled in here, in the middle of the run, which is why the handlers for run,
  // browse and close test running_ first.
  ui::DoEvents();
}

// Works on its own copy of `n` and returns the index after the last record taken. `good` and `bad`
// are raised as the records run, so after nullopt they still include the lost batch and the caller
// must restore them.
std::optional<std::size_t> frmFileImport::importBatch(const std::vector<std::string>& records, std::size_t n,
                                                      long& good, long& bad) {
  const ImportBatchLimit limit = importBatchLimit();
  const auto start = std::chrono::steady_clock::now();
  const std::size_t first = n;
  held_.emplace();
  known_.clear();
  bool committed = false;
  try {
    // Each line yields to keep the window alive; host requests that arrive meanwhile wait for
    // the batch's commit.
    const ui::YieldingRun yielding;
    dao::BeginTrans();
    // Starts from zero, as a count left over from earlier work would end the batch after its first
    // record.
    host::ctx().RetryCount = 0;
    // A failed data routine (RetryCount set) ends the batch: what SQLite may have undone with it
    // is never built on.
    do importLine(records, n++, good, bad);
    // The tests come after the body, so a batch takes at least one record and the caller's loop
    // moves on. With 4500 records, a limit of 2000 and time to spare, batches start at 0, 2000 and
    // 4000; one from 0 that runs out of time after 1200 records returns 1200.
    while (n < records.size() && n - first < limit.records && host::ctx().RetryCount == 0 &&
           std::chrono::steady_clock::now() - start < limit.time);
    host::commitTransaction();
    committed = true;
  } catch (...) {
    // A failing rollback is ignored too; `committed` is still false, and that is what sends the
    // records round again.
    host::ignoreErrors(dao::Rollback);
  }
  host::showWaitingReports();
  const std::vector<std::pair<std::string, int>> entries = std::move(*held_);
  // Must come before the loop below: with held_ still set, append would store the entries again
  // instead of listing them.
  held_.reset();
  known_.clear();
  if (!committed) return std::nullopt;
  for (const auto& [text, colour] : entries) append(text, colour);
  host::ignoreErrors([&] {
    label("txtGood").setCaption(std::to_string(good));
    label("txtBad").setCaption(std::to_string(bad));
  });
  return n;
}

// Logs a header, the run and a footer. A refused file or a lost claim also reaches the footer, so
// the log ends with the run time in those cases as well.
void frmFileImport::runImport(const host::BatchClaim& claim) {
  long good = 0, bad = 0;
  list("List1").Clear();
  label("txtBad").setCaption("0");
  label("txtGood").setCaption("0");
  ui::DoEvents();
  const vb::DateTime start = vb::Now();
  heading("Business Logic v.1.1 07/17/2013");
  heading(kSeparator);
  heading("* Starting file import @ " + vb::FormatDateTime(start), 7);
  heading(kSeparator);
  heading("  Checking Dravlin accessibility...");
  if (vb::Trim(host::ctx().DravlinDataPath).empty())
    error("  Dravlin successfully not linked. [ERROR] -> Line #");
  else
    heading("  Dravlin successfully linked. [OK]");

  std::vector<std::string> records;
  const platform::FileRead read = readImportFile(text("Text1").Text(), records);
  if (read == platform::FileRead::Read) {
    heading("  File successfully opened. [OK]");
    for (std::size_t n = 0; n < records.size();) {
      if (!goesOn(claim, n)) break;
      // With a limit of 1 or 0 no batch is opened, and entries and counts appear line by line.
      if (importBatchLimit().records <= 1) {
        importLine(records, n++, good, bad);
        continue;
      }
      // Kept so that records which run a second time are not counted twice.
      const long good0 = good, bad0 = bad;
      if (const std::optional<std::size_t> end = importBatch(records, n, good, bad)) {
        n = *end;
        ui::DoEvents();  // between batches: what waited for the batch runs now
        continue;
      }
      // The batch's commit failed: its records run again, each in a transaction of its own.
      good = good0;
      bad = bad0;
      // `n` still stands at the batch's first record. With n = 4000, 4500 records and a limit of
      // 2000, the end is the smaller of 4500 and 6000, so 4500.
      const std::size_t end = std::min(records.size(), n + importBatchLimit().records);
      for (; n < end; ++n) importLine(records, n, good, bad);
    }
  } else {
    error(fileRefusal(read, text("Text1").Text()));
  }
  const vb::DateTime end = vb::Now();
  const long seconds = vb::DateDiff("s", start, end);
  heading(kSeparator);
  // A difference of 0 seconds is written as "<1".
  heading("* Ending file import @ " + vb::FormatDateTime(end) +
              " - Run Time: " + (seconds > 0 ? std::to_string(seconds) : std::string("<1")) + " second(s).",
          7);
  heading(kSeparator);
  // An error while refreshing the main window's list does not disturb the finished import.
  host::ignoreErrors([] { browser::RefreshItemList(); });
}

void frmFileImport::Command31_Click() {
  host::ignoreErrors([&] {
    ui::ClipboardClear();
    ui::ListBox& log = list("List1");
    log.setVisible(false);
    std::string all;
    // Takes the entries now in the list, each followed by a line break; those of an open batch are
    // not among them yet.
    for (int i = 0; i < log.ListCount(); ++i) all += log.List(i) + "\r\n";
    log.setVisible(true);
    ui::setClipboardText(all);
  });
}

void frmFileImport::Command2_Click() {
  if (running_) return;  // the run ends first
  Unload();
}

// Replaces the log with sixteen sample entries. Its button is created with Visible=0.
void frmFileImport::Command3_Click() {
  list("List1").Clear();
  for (int i = 0; i < 16; ++i) append("Color " + std::to_string(i), i);
}

void OpenFileImport() {
  host::ignoreErrors([] { ui::form<frmFileImport>().Show(ui::vbModal); });
}

}  // namespace bulk
