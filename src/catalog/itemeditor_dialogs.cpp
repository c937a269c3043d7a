// The item editor's side dialogs (picture, consignment and ordering details, hazardous-material
// ratings, substitutes, on-hand view, attachments) and the work-order cost synchronisation.
#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/frmAddNotes.h"
#include "catalog/frmPic.h"
#include "catalog/itemsave.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/openers.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using host::ignoreErrors;

// One form serves both texts, and the flag picks the captions, the picture shown and the editor
// box that the text is copied from: Text5 for consignment, Text7 for ordering. The setup is one
// guarded block, so an error skips the rest of it but the form still opens.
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

// Label14 holds the picture path that showItemRow took from ImagePath. The same copy goes to the
// path box and to the preview, so the two cannot differ when the form opens.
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
  // LoadItemForEdit fills Text6 from HazMatDetails and Label15 from HazMatInd. The window gets
  // both as the editor holds them now, which may differ from the stored row.
  ui::openWindow("frmHazMat", {text("Text6").Text(), label("Label15").Caption()});
}

void frmAdd::Command3_Click() {
  ui::openWindow("frmAltPart");
}

void frmAdd::Command22_Click() {
  const std::string item = editorItem();
  if (item.empty()) return shared::refuseMissingSelection();
  ui::openWindow("frmOHQ", {item});
}

void frmAdd::Command28_Click() {
  // Text1 is trimmed for the test, so a number of blanks alone is refused like an empty one.
  if (vb::Trim(text("Text1").Text()).empty()) return shared::refuseMissingSelection();
  ui::openWindow("frmAttach");
}

// The checks run from cheap to costly: the cost, the user's consent, the add-in's presence, and
// only then the two updates. standardCostRefused shows its own box and puts the focus on Text14,
// so a refusal needs no message here.
void frmAdd::Command11_Click() {
  // The work orders take only a cost the save would store: an empty box gives them none.
  if (standardCostRefused(false)) return;
  const std::string cost = costText(vb::Trim(text("Text14").Text()));
  const std::string item = editorItem();
  // The second button is the default, so pressing Enter answers No and changes nothing.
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
        // The file is opened inside the routine, so a failed opening ends in the same failure
        // message as a failed update.
        dao::Database tasks = openDataFile(folder, "gTasks.mdb");
        // Cost and item are bound in the order of the question marks, the cost first. Rows of the
        // part whose Inventoried is not 1 keep their price.
        tasks.Execute("Update Parts set PartCost = ? where Part = ? and Inventoried = 1", {cost, item});
        tasks.Execute("Update WOParts set PartCost = ? where Part = ? and Inventoried = 1", {cost, item});
        tasks.Close();
      });
  if (!done) {
    // The routine was asked for no report of its own, so this box is what tells the user, with the
    // text of the last error.
    ui::MsgBox("Work order pricing could not be synchronized.\r\n(" + host::ctx().LastError + ")",
               ui::vbOKOnly | ui::vbCritical, "Synchronize Costs");
    return;
  }
  host::WriteHostLog("Work order pricing synchronized.");
  ui::MsgBox("Work order pricing has been synchronized with current part cost.",
             ui::vbOKOnly | ui::vbInformation, "Success");
}

}  // namespace catalog
