/*
 * Prints the sheets of the ticked items one after another, without a preview. The list starts as a
 * copy of the main window's List2 and can be reloaded with the entries read from the database;
 * each entry carries its item as a key, which printing reads back. For the run, the shared
 * BypassPrintPreview setting is switched on and afterwards put back, while a PrintBatch collects
 * what has to be told at the end.
 */
#include "reports/bulkprint/frmBulkPrint.h"

#include "browser/browserstate.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/options.h"
#include "host/retry.h"
#include "host/settings.h"
#include "reports/print/frmPrint.h"
#include "reports/print/itemsheet.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "shared/datafiles.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace reports {

namespace {

using K = ui::Kind;

// The window has no control box; Command5, marked as the Cancel button, closes it.
const ui::FormSpec kForm{"frmBulkPrint", "Bulk Print", 8430, 6960,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::PictureBox, "Picture2", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture4", "", 5865, 280, 2445, 420, "BorderStyle=0"},
    {K::PictureBox, "Picture11", "", -120, 960, 8670, 135, "BorderStyle=0"},
    {K::Label, "Label12", "Select Items to Print:", 120, 1200, 3000, 255, "FontBold=1;ForeColor=&H00800000&"},
    {K::ListBox, "List1", "", 120, 1440, 8190, 4680, "Sorted=1;Style=1;ToolTipText=Inventory listing."},
    {K::Label, "Label2", "0", 120, 6240, 1200, 255, "Alignment=2;ForeColor=&H00FFFFFF&;BackColor=&H00800000&"},
    {K::CommandButton, "Command10", "", 1500, 6300, 580, 480, "ToolTipText=Start bulk printing."},
    {K::CommandButton, "Command4", "", 2160, 6300, 580, 480, "ToolTipText=Click to select all items."},
    {K::CommandButton, "Command3", "", 2820, 6300, 580, 480, "ToolTipText=Click to deselect all items."},
    {K::CommandButton, "Command1", "", 3480, 6300, 580, 480, "ToolTipText=Click to show all items."},
    {K::CommandButton, "Command5", "", 7730, 6300, 580, 480,
     "Cancel=1;ToolTipText=Click here to close the bulk printing screen."},
    {K::PictureBox, "Picture3", "", 4200, 6360, 345, 345, "Visible=0;BorderStyle=0"},
    {K::Label, "Label4", "Retrieving entries... please wait.", 4620, 6420, 3000, 255,
     "Visible=0;FontBold=1;FontItalic=1;BackStyle=0"},
    {K::PictureBox, "Picture1", "", 1815, 2700, 4800, 1335, "Visible=0;BorderStyle=1;BackColor=&H00C0C0C0&"},
    {K::Label, "Label3", "Now Printing...", 240, 240, 4300, 375,
     "Container=Picture1;FontBold=1;FontSize=12;BackStyle=0"},
    {K::Label, "Label1", "", 240, 720, 4300, 375, "Container=Picture1;FontSize=10;BackStyle=0"},
};
// clang-format on

}  // namespace

TALLIMAR_FORM(frmBulkPrint)

std::vector<std::pair<std::string, std::string>> LoadBulkPrintItems() {
  std::vector<std::pair<std::string, std::string>> entries;
  // A failed read leaves the result empty, so the window then shows no entries and a count of 0.
  host::ignoreErrors([&] { entries = shared::readItemEntries(true); });
  return entries;
}

// Handlers are bound by name, so each string must match a control in kControls and its event.
frmBulkPrint::frmBulkPrint() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command10_Click", [this] { Command10_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
}

void frmBulkPrint::showCount() {
  // Counts all entries listed, not the ticked ones.
  label("Label2").setCaption(std::to_string(list("List1").ListCount()));
}

void frmBulkPrint::Form_Load() {
  copyMainPicture("picFade", picture("Picture11"));
  ui::ListBox& items = list("List1");
  items.Clear();
  host::ignoreErrors([&] {
    // Without a loaded main window, or when it has no List2, the list simply stays empty.
    if (ui::Form* main = loadedMainWindow(); main && main->hasControl("List2")) {
      // Each entry with the item it stands for.
      const ui::ListBox& shown = main->list("List2");
      for (int i = 0; i < shown.ListCount(); ++i) {
        items.AddItem(shown.List(i));
        // The list is sorted, so the entry may not land at position i; NewIndex says where it
        // went.
        items.setItemKey(items.NewIndex(), browser::itemAt(shown, i));
      }
    }
  });
  showCount();
  // A failure to place the title picture does not keep the window from loading.
  host::ignoreErrors([&] { placeTitlePicture(*this, picture("Picture4"), 190); });
}

void frmBulkPrint::Command1_Click() {
  picture("Picture3").setVisible(true);
  label("Label4").setVisible(true);
  // Lets the waiting notice be painted before the read starts.
  ui::DoEvents();
  ui::ListBox& items = list("List1");
  // Ticks set so far go with the old entries.
  items.Clear();
  for (const auto& [item, entry] : LoadBulkPrintItems()) {
    items.AddItem(entry);
    items.setItemKey(items.NewIndex(), item);
  }
  showCount();
  picture("Picture3").setVisible(false);
  label("Label4").setVisible(false);
}

void frmBulkPrint::tickAll(bool on) {
  ui::ListBox& items = list("List1");
  const int at = items.ListIndex();
  // Hidden while the ticks change, so that a long list is not redrawn row by row.
  items.setVisible(false);
  for (int i = 0; i < items.ListCount(); ++i) items.setSelected(i, on);
  items.setVisible(true);
  // The index may be -1 when no row was current; an error from putting it back is ignored.
  host::ignoreErrors([&] { items.setListIndex(at); });
}

void frmBulkPrint::Command4_Click() {
  tickAll(true);
}

void frmBulkPrint::Command3_Click() {
  tickAll(false);
}

void frmBulkPrint::Command10_Click() {
  host::HostContext& c = host::ctx();
  c.RetryCount = 0;
  // Read once before the attempts, so that what is put back is the user's own choice and not the 1
  // set by an earlier attempt.
  const std::uint8_t saved = host::settings().BypassPrintPreview;
  PrintBatch batch;  // sheets written as PDF files, and sheets not printed, are told of once, at the end
  // No second run while one prints: the sheets' waits let the buttons be clicked.
  button("Command10").setEnabled(false);
  // Gives at least one attempt even when the configured limit is 0.
  const int limit = std::max<int>(1, c.RetryLimit);
  bool printed = false;
  bool sheetsFailed = false;
  // Only an exception raises failed; the other paths leave by break. With a limit of 3, the third
  // exception ends the loop.
  for (int failed = 0; failed < limit;) {
    try {
      // Each attempt gathers the ticks anew and starts at the first sheet, so sheets done before
      // an exception are built again.
      std::vector<std::string> items;
      ui::ListBox& list1 = list("List1");
      for (int i = 0; i < list1.ListCount(); ++i)
        if (list1.Selected(i)) items.push_back(browser::itemAt(list1, i));
      // With nothing ticked the run ends before the setting is touched, and as printed stays false
      // there is no success message.
      if (items.empty()) break;
      host::settings().BypassPrintPreview = 1;
      picture("Picture1").setVisible(true);
      const int n = static_cast<int>(items.size());
      for (int k = 1; k <= n; ++k) {
        // For the second of three items this reads "2 of 3  (67%)".
        label("Label1").setCaption(std::to_string(k) + " of " + std::to_string(n) + "  (" +
                                   vb::Format(static_cast<double>(k) / n, "0%") + ")");
        const std::string item = vb::UCase(vb::Trim(items[static_cast<std::size_t>(k - 1)]));
        batch.setSubject(item);
        // A failed sheet was reported by itself and stops the run.
        if (!BuildItemSheet(item)) {
          // The break leaves only the inner loop, so the notice is still hidden and the setting
          // put back below; the flag keeps printed false. A failed sheet is not retried.
          sheetsFailed = true;
          break;
        }
      }
      picture("Picture1").setVisible(false);
      host::settings().BypassPrintPreview = saved;
      printed = !sheetsFailed;
      break;
    } catch (...) {
      host::recordLastError();
      c.RetryCount = ++failed;
      // Hiding the notice may itself fail; the error is ignored so that the setting is still
      // restored.
      host::ignoreErrors([&] { picture("Picture1").setVisible(false); });
      host::settings().BypassPrintPreview = saved;
      // Earlier failures lead to another attempt without a message; only the last one is reported.
      if (failed >= limit)
        host::ReportDataError("VM215", "Printing Failed", "Error in printing selected items.");
    }
  }
  // Reached after success, failure and an empty selection alike, so the button does not stay
  // disabled.
  host::ignoreErrors([&] { button("Command10").setEnabled(true); });
  // Called outside the condition below, because the batch's notices are due after a failed run as
  // well.
  const bool allWritten = batch.tell();
  if (printed && allWritten && !host::options().BypassConfirm)
    ui::MsgBox("All selections have been printed.", ui::vbInformation, "Success");
}

void frmBulkPrint::Command5_Click() {
  Unload();
}

}  // namespace reports
