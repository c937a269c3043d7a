// The item commands (add, edit, delete, copy, rename), the low-quantity view and the host's
// services (reminder, calendar, item e-mail) and the side grids' links into the siblings. The routines behind
// them do their own tests of the selection and report their own refusals; a routine this program does not
// have, or an error on the way, is said in a box.
#include "mainwindow/launchers.h"
#include "shared/launch.h"
#include "ui/form.h"

namespace mainwindow {

void Command11_Click(ui::Form&) {
  shared::runOpener(state().Routines.AddItem);
}
void Command12_Click(ui::Form&) {
  shared::runOpener(state().Routines.EditItem);
}
void Command13_Click(ui::Form&) {
  shared::runOpener(state().Routines.DeleteItem);
}
void Command14_Click(ui::Form&) {
  shared::runOpener(state().Routines.CopyItem);
}
void Command25_Click(ui::Form&) {
  shared::runOpener(state().Routines.RenameItem);
}
void Command27_Click(ui::Form& w) {
  shared::runRoutine(state().Routines.CreateItemReminder, w);
}
void Command37_Click(ui::Form& w) {
  shared::runRoutine(state().Routines.OpenItemEMail, w);
}
void Command41_Click(ui::Form&) {
  shared::runOpener(state().Routines.ShowLowQuantityView);
}
void Command46_Click(ui::Form&) {
  shared::runOpener(state().Routines.ShowHostCalendar);
}

void Flx1_DblClick(ui::Form& w) {
  shared::runRoutine(state().Routines.ViewCompanyDetails, w, false);
}
void vCD_Click(ui::Form& w) {
  shared::runRoutine(state().Routines.ViewCompanyDetails, w, true);
}
void flxAE_DblClick(ui::Form& w) {
  shared::runRoutine(state().Routines.ViewEquipmentDetails, w);
}
void vED_Click(ui::Form& w) {
  shared::runRoutine(state().Routines.ViewEquipmentDetails, w);
}

}  // namespace mainwindow
