/*
 * Looks a scanned or typed item number up in the item database and hands a hit to the main window.
 * Enter in the text box and the accept button both end in Command1_Click, which reads the row
 * inside runDataRoutine and carries the result out in locals. A failed read is reported and leaves
 * the window open, an unknown number empties the box for the next scan, and a hit closes the
 * window before the item is shown.
 */
#include "search/frmBarCode.h"

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "search/showitem.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace search {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{
    "frmBarCode", "Bar-Code Input Scan", 5475, 1740,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name        caption                                left   top  width height settings
  {K::PictureBox,   "Picture1", "",                                      120,   240,  480,  480, "BorderStyle=0"},
  {K::Label,        "Label4",   "Scan Item (Part Number) Bar-Code:",    720,   180, 4500,  255, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1"},
  {K::TextBox,      "Text1",    "",                                     720,   480, 4560,  315, "MaxLength=70;ToolTipText=Item (Part Number) scan field."},
  {K::CommandButton,"Command1", "",                                    4050,   960,  580,  480, "ToolTipText=Click to accept bar-code entry."},
  {K::CommandButton,"Command5", "",                                    4700,   960,  580,  480, "Cancel=1;ToolTipText=Close bar-code input scan screen."},
};
// clang-format on
TALLIMAR_FORM(frmBarCode)

}  // namespace

frmBarCode::frmBarCode() : Form(kForm, kControls) {
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  on("Text1_KeyPress", [this](ui::EventArgs& e) { Text1_KeyPress(e); });
}

void frmBarCode::Text1_KeyPress(ui::EventArgs& e) {
  if (e.KeyAscii == 13) {
    // A KeyAscii of 0 drops the keystroke, so Enter runs the lookup without reaching the text box.
    e.KeyAscii = 0;
    Command1_Click();
  } else if (e.KeyAscii == '|' || e.KeyAscii == ':' || e.KeyAscii == '\'') {
    e.KeyAscii = 0;
  }
}

void frmBarCode::Command1_Click() {
  std::string key, entry;
  bool found = false;
  ui::TextBox& box = text("Text1");
  host::DataRoutine routine{"VM189", "Retrieval Error", "Could not retrieve data from database."};
  // Silences the routine's own report, because the failure branch below writes the log line and
  // the box itself.
  routine.report = host::Report::None;
  const bool read = host::runDataRoutine(routine, [&] {
    box.setText(asStoredText(box.Text()));
    // With " ab-12 " in the box the key is "AB-12"; it is bound as a value, so no character of it
    // can change the query.
    key = vb::UCase(vb::Trim(box.Text()));
    dao::Database db = shared::openItemDatabase();
    dao::Recordset rs = db.OpenRecordset("SELECT ITEM, DESC from gItems where Item = ?", {key});
    found = !rs.EOF_();
    if (found)
      entry = vb::Trim(shared::textOf(rs["Item"].Value())) + ": " +
              vb::Trim(shared::textOf(rs["Desc"].Value()));
  });
  if (!read) {
    // This routine's own texts have no blank before the colon.
    host::WriteHostLog("ERROR: VM189: Retrieval Error");
    ui::MsgBox("Could not retrieve data from database.\r\n(" + host::ctx().LastError + ")", ui::vbCritical,
               "VM189: Retrieval Error");
    return;
  }
  if (!found) {
    // Each step has its own guard, so a box that fails to clear still gets its message and the
    // focus.
    host::ignoreErrors([&] { box.setText(""); });
    host::ignoreErrors([&] {
      ui::MsgBox("Item (Part Number) " + key + " does not exist.", ui::vbCritical, "Item Not Found");
    });
    host::ignoreErrors([&] { box.SetFocus(); });
    return;
  }
  // The window goes first; entry is a local string and so outlives it.
  host::ignoreErrors([&] { Unload(); });
  ShowItemInMainWindow(entry);
}

void frmBarCode::Command5_Click() {
  host::ignoreErrors([&] { Unload(); });
}

void ShowBarCodeWindow() {
  ui::form<frmBarCode>().Show(ui::vbModal);
}

}  // namespace search
