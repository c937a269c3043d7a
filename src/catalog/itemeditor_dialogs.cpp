// The item editor's side dialogs (picture, consignment and ordering details, hazardous-material
// ratings, substitutes, on-hand view, attachments) and the work-order cost synchronisation.
#include "catalog/catalogcommon.h"
#include "catalog/catalogservices.h"
#include "catalog/frmAdd.h"
#include "catalog/frmAddNotes.h"
#include "catalog/frmPic.h"
#include "catalog/lookupstate.h"
#include "catalog/substitutes.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "relations/frmAltPart.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using host::ignoreErrors;

void showNotes(frmAdd& editor, bool consignment) {
  frmAddNotes& notes = ui::form<frmAddNotes>();
  ignoreErrors([&] {
    notes.setCaption(consignment ? "Consignment Details" : "Ordering Details");
    notes.label("Label1").setCaption(consignment ? "Enter Consignment details below:"
                                                 : "Enter Ordering Details below:");
    notes.label("Label2").setCaption(consignment ? "3" : "1");
    notes.text("Text1").setText(editor.text(consignment ? "Text5" : "Text7").Text());
    copyMainWindowPicture("Picture3", notes.picture("Picture3"));
    notes.picture("Picture1").setVisible(consignment);
    notes.picture("Picture2").setVisible(!consignment);
  });
  notes.Show(ui::vbModal);
}

// The special-hazard code (character 4 of the hazard code) as the rating window shows it.
struct SpecialHazard {
  char code;
  const char* label;
  bool struck, radiation;
};
constexpr SpecialHazard kSpecialHazards[] = {
    {'1', "W", true, false},    {'2', "OX", false, false},  {'3', "\xC2\xB7", false, true},
    {'4', "COR", false, false}, {'5', "ACD", false, false}, {'6', "ALK", false, false},
    {'7', "", false, false},    {' ', "", false, false},
};

}  // namespace

void frmAdd::Command10_Click() {
  frmPic& pic = ui::form<frmPic>();
  const std::string path = label("Label14").Caption();
  ignoreErrors([&] {
    pic.text("Text1").setText(path);
    pic.preview(path);
    copyMainWindowPicture("Picture3", pic.picture("Picture3"));
  });
  pic.Show(ui::vbModal);
}

void frmAdd::Command14_Click() {
  showNotes(*this, true);
}

void frmAdd::Command6_Click() {
  showNotes(*this, false);
}

void frmAdd::Command5_Click() {
  ui::Form* hazmat = lookupWindow("frmHazMat");
  if (hazmat == nullptr) return;
  const std::string code = label("Label15").Caption();
  ignoreErrors([&] { hazmat->label("lblCodes").setCaption(code); });
  for (int i = 1; i <= 3; ++i)
    ignoreErrors([&] { hazmat->label("Label" + std::to_string(i)).setCaption(vb::Mid(code, i, 1)); });
  ignoreErrors([&] {
    const std::string special = vb::Mid(code, 4, 1);
    const char c = special.empty() ? ' ' : special[0];
    for (const SpecialHazard& h : kSpecialHazards) {
      if (h.code != c) continue;
      ui::Label& label4 = hazmat->label("Label4");
      label4.setCaption(h.label);
      label4.setProperty("FontStrikethru", h.struck ? "1" : "0");
      hazmat->picture("picRadio").setVisible(h.radiation);
    }
  });
  ignoreErrors([&] {
    hazmat->button("Command28").setVisible(false);
    hazmat->label("Label5").setCaption("Enter Hazardous Material information below:");
    hazmat->text("Text1").setText(text("Text6").Text());
    copyMainWindowPicture("Picture3", hazmat->picture("Picture3"));
  });
  hazmat->Show(ui::vbModal);
}

void frmAdd::Command3_Click() {
  ui::Form* subs = &ui::form<relations::frmAltPart>();
  showBusy(true);
  ui::DoEvents();
  LoadOtherItems();
  ignoreErrors([&] {
    ui::ListBox& picker = subs->list("List1");
    if (picker.ListCount() > 0) picker.setListIndex(0);
    subs->label("Label2").setCaption("Select substitute item(s):");
    subs->button("Command13").setEnabled(true);
    subs->button("Command3").setEnabled(false);
    picker.setVisible(true);
    subs->list("List2").setVisible(false);
    subs->label("Label5").setCaption(std::to_string(picker.ListCount()));
    copyMainWindowPicture("Picture3", subs->picture("Picture3"));
  });
  showBusy(false);
  ui::DoEvents();
  subs->Show(ui::vbModal);
}

void frmAdd::Command22_Click() {
  const std::string item = vb::UCase(vb::Trim(text("Text1").Text()));
  if (item.empty()) return;
  ui::Form* onHand = lookupWindow("frmOHQ");
  if (onHand == nullptr) return;
  ignoreErrors([&] {
    ui::Label& number = onHand->label("Label17");
    number.setCaption(item);
    onHand->label("lblLocation").setCaption("Item (Part Number) On-Hand Quantity");
    if (vb::Len(number.Caption()) > 65) {
      number.setFontSize(8);
      number.setTop(120);
    }
  });
  ignoreErrors([&] { onHand->button("Command1").setEnabled(true); });
  ignoreErrors([&] { callShowOnHandQuantity(item); });
  ignoreErrors([&] {
    const host::HostContext& c = host::ctx();
    bool transfers;
    if (c.UserLevel == "0")
      transfers = false;
    else if (c.UserLevel == "2" || c.SuperUser == 1)
      transfers = true;
    else
      transfers = optionSet(19);
    onHand->button("Command6").setEnabled(transfers);
  });
  ignoreErrors([&] { copyMainWindowPicture("Picture3", onHand->picture("Picture3")); });
  onHand->Show(ui::vbModal);
}

void frmAdd::Command28_Click() {
  if (vb::Trim(text("Text1").Text()).empty()) return;
  ui::Form* attach = lookupWindow("frmAttach");
  if (attach == nullptr) return;
  ignoreErrors([] { callLoadAttachmentTree(); });
  ignoreErrors([&] {
    for (const char* b : {"Command26", "Command5", "Command3"}) attach->button(b).setVisible(true);
    copyMainWindowPicture("Picture3", attach->picture("Picture1"));
  });
  attach->Show(ui::vbModal);
}

void frmAdd::Command11_Click() {
  const std::string cost = costText(text("Text14").Text());
  const std::string item = vb::UCase(vb::Trim(text("Text1").Text()));
  if (ui::MsgBox(
          "Are you sure you want to resynchronize the cost for this item on all open work orders and tasks?",
          ui::vbYesNo | ui::vbDefaultButton2 | ui::vbInformation, "Synchronize Costs") != ui::vbYes)
    return;
  const std::string& folder = host::ctx().SorbeckDataPath;
  if (!siblingPresent(folder)) {
    ui::MsgBox("The Sorbeck add-in was not detected.\r\nSynchronization failed.",
               ui::vbOKOnly | ui::vbCritical, "Missing Add-In");
    return;
  }
  // Both tables take the cost together or neither does; a failure is reported, never confirmed.
  const bool done =
      host::runDataRoutine({.retry = host::Retry::Immediate, .report = host::Report::None}, [&] {
        dao::Database tasks = openDataFile(folder, "gTasks.mdb");
        tasks.Execute("Update Parts set PartCost = ? where Part = ? and Inventoried = 1", {cost, item});
        tasks.Execute("Update WOParts set PartCost = ? where Part = ? and Inventoried = 1", {cost, item});
        tasks.Close();
      });
  if (!done) {
    ui::MsgBox("Work order pricing could not be synchronized.\r\n(" + host::ctx().LastError + ")",
               ui::vbOKOnly | ui::vbCritical, "Synchronize Costs");
    return;
  }
  host::WriteHostLog("Work order pricing synchronized.");
  ui::MsgBox("Work order pricing has been synchronized with current part cost.",
             ui::vbOKOnly | ui::vbInformation, "Success");
}

}  // namespace catalog
