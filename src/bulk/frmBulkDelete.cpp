/*
 * Asks once, empties twelve tables in two database files, then puts the main window's filters back
 * to their "all" texts. Command1_Click drives the run: DeleteStockData walks kSteps inside one
 * data routine, and the progress value of each step comes back through a callback to the bar. The
 * result of that routine decides both whether the filters are reset and which closing message is
 * shown. The bar and the hourglass are put up before the run and taken down after it, on success
 * and failure alike.
 */
#include "bulk/frmBulkDelete.h"

#include "browser/browserstate.h"
#include "catalog/lookuploaders.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"

namespace bulk {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{
    "frmBulkDelete", "Bulk Delete", 5160, 4215,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
#define WHITE "Container=Picture1;FontBold=1;ForeColor=&H00FFFFFF&;BackStyle=0"
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape1",    "",        0,    0, 5160,  960, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture3",  "",        0,    0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture2",  "",     3060,  330, 1980,  285, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner", "BULK DELETE", 0, 0, 1980, 285, "Container=Picture2;FontBold=1;Alignment=1"},
  {K::PictureBox,    "picFade",   "",        0,  960, 5160,  195, "BorderStyle=0"},
  {K::PictureBox,    "Picture1",  "",      120, 1320, 4920, 2040, "BorderStyle=0;BackColor=&H000000C0&"},
  {K::Label,         "Label2",
   "Performing a bulk delete will delete all data within your key databases. This includes all items, stocking "
   "levels, inventory, warehouses, stock locations, and all recorded transactions!",
                                        120,  120, 4680,  900, WHITE},
  {K::Label,         "Label3",
   "All data will be deleted and you will not be able to recover your information. Making a backup of your "
   "databases is highly recommended before performing this function.",
                                        120, 1080, 4680,  840, WHITE},
  {K::CommandButton, "Command1",  "",      120, 3600,  580,  480, "Picture=@delete;ToolTipText=Click to begin bulk delete."},
  {K::ProgressBar,   "pb1",       "",      840, 3720, 3480,  255, "Visible=0"},
  {K::CommandButton, "Command5",  "",     4460, 3600,  580,  480,
   "Cancel=1;Picture=@close;ToolTipText=Click here to close screen."},
};
// clang-format on
#undef WHITE

// The tables emptied, file by file, with the progress after each.
struct Step {
  // Rows of one file must stand together: DeleteStockData opens a database whenever this name
  // differs from the row before.
  const char* file;
  // Joined into the SQL text as it stands, so a name with a space would have to carry its own
  // brackets.
  const char* table;
  int progress;
};
// The values rise to 94; the last stretch to 100 is left to Command1_Click, which sets it once the
// item type filter is reloaded.
constexpr Step kSteps[] = {
    {"gTalm.mdb", "Attach", 10},      {"gTalm.mdb", "gAssoc", 18},    {"gTalm.mdb", "gItems", 25},
    {"gTalm.mdb", "gSubs", 37},       {"gTalm.mdb", "gWH", 46},       {"gTalm.mdb", "Inventory", 58},
    {"gTalm.mdb", "InvReserved", 64}, {"gTalm.mdb", "MfgVend", 78},   {"gTalm.mdb", "StockLoc", 86},
    {"gTalm.mdb", "SubType", 89},     {"gTalm.mdb", "Relations", 91}, {"gXact.mdb", "Trans", 94},
};
constexpr int kNoSuchTable = 3078;

}  // namespace

// Opens two databases for the twelve rows, since eleven of them share gTalm.mdb. The callback must
// hold a function, as it is called after each row without a test.
void DeleteStockData(const std::function<void(int)>& progress) {
  dao::Database db;
  std::string open;
  for (const Step& s : kSteps) {
    if (open != s.file) {
      db = dao::OpenDatabase(host::ctx().DataPath + "\\" + s.file, false, false, dao::connectString());
      open = s.file;
    }
    // The try covers a single statement, so a missing table costs that row alone; another error
    // leaves the loop and ends the caller's attempt.
    try {
      db.Execute(std::string("Delete * from ") + s.table);
    } catch (const dao::Error& e) {
      if (e.Number() != kNoSuchTable) throw;  // an older file without the table
    }
    // Stands after the try, so the bar also moves on for a table that was passed over.
    progress(s.progress);
  }
}

TALLIMAR_FORM(frmBulkDelete)

frmBulkDelete::frmBulkDelete() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
}

void frmBulkDelete::Form_Load() {
  catalog::copyMainWindowPicture("Picture3", picture("Picture3"));
  catalog::copyMainWindowPicture("picFade", picture("picFade"));
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture2")); });
}

void frmBulkDelete::Command1_Click() {
  // The second button is the default, so pressing Enter at once answers No.
  if (ui::MsgBox("All information is about to be deleted! Are you absolutely sure you want to do this?",
                 ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "** WARNING **") != ui::vbYes)
    return;
  ui::ProgressBar& bar = progress("pb1");
  bar.setMax(100);
  bar.setValue(0);
  bar.setVisible(true);
  setMousePointer(ui::vbHourglass);
  // Lets the bar and the hourglass be drawn before the deletes keep this thread busy.
  ui::DoEvents();
  // All tables or none: a run that fails part-way leaves the data as it was and says so.
  const bool deleted =
      host::runDataRoutine({.retry = host::Retry::Immediate, .report = host::Report::None},
                           [&] { DeleteStockData([&](int value) { bar.setValue(value); }); });
  // An error in here skips the remaining resets but leaves `deleted` true, so the success message
  // still appears: the rows are gone either way.
  if (deleted) {
    host::ignoreErrors([&] {
      ui::Form& main = browser::browserWindow();
      // The first element names std::pair, which gives the list its type; the second can then be
      // bare braces.
      for (const auto& [name, all] :
           {std::pair{"Combo1", browser::AllWarehouses}, {"Combo2", browser::AllLocations}}) {
        main.combo(name).Clear();
        main.combo(name).AddItem(all);
        main.combo(name).setText(all);
      }
      // Refills the list first; the text of Combo3 is set after it, in the loop below.
      catalog::LoadItemTypeFilter(main.combo("Combo3"));
      bar.setValue(100);
      for (const auto& [name, all] : {std::pair{"Combo3", browser::AllItemTypes},
                                      {"Combo4", browser::AllCompanies},
                                      {"Combo5", browser::AllEquipment},
                                      {"Combo6", browser::AllModels}})
        main.combo(name).setText(all);
    });
  }
  setMousePointer(ui::vbDefault);
  bar.setVisible(false);
  ui::DoEvents();
  // The routine was told to report nothing itself, so a failure is shown here, with the text kept
  // in LastError.
  if (deleted)
    ui::MsgBox("Bulk deletion has been completed successfully.", ui::vbInformation, "Success");
  else
    ui::MsgBox("Could not update database.\r\n(" + host::ctx().LastError + ")", ui::vbCritical,
               "Bulk Delete");
}

void frmBulkDelete::Command5_Click() {
  Unload();
}

void OpenBulkDelete() {
  host::ignoreErrors([] { ui::form<frmBulkDelete>().Show(ui::vbModal); });
}

}  // namespace bulk
