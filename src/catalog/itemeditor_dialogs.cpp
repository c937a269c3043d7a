// The item editor's side dialogs (picture, consignment and ordering details, hazardous-material
// ratings, substitutes, on-hand view, attachments) and the work-order cost synchronisation.
#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/frmAddNotes.h"
#include "catalog/frmPic.h"
#include "catalog/lookupstate.h"
#include "catalog/substitutes.h"
#include "dao/dao.h"
#include "details/attachments.h"
#include "details/frmAttach.h"
#include "details/frmHazMat.h"
#include "details/frmOHQ.h"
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
  details::OpenHazMatEditor(text("Text6").Text(), label("Label15").Caption());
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
  details::OpenOnHandWindow(item, details::userMayTransfer());
}

void frmAdd::Command28_Click() {
  if (vb::Trim(text("Text1").Text()).empty()) return;
  details::frmAttach& attach = ui::form<details::frmAttach>();
  details::LoadAttachmentTree();
  ignoreErrors([&] {
    for (const char* b : {"Command26", "Command5", "Command3"}) attach.button(b).setVisible(true);
    copyMainWindowPicture("Picture3", attach.picture("Picture1"));
  });
  attach.Show(ui::vbModal);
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
