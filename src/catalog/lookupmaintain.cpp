// The maintenance routines as the lookup-table editor runs them: the value from the editor, the
// data step of lookuptables.cpp, then the boxes and the refresh of the editor and of the warehouse
// editor's list.
#include "catalog/frmLookup.h"
#include "catalog/lookuploaders.h"
#include "catalog/lookupstate.h"
#include "catalog/lookuptables.h"
#include "host/context.h"
#include "host/options.h"
#include "host/retry.h"
#include "host/settings.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace catalog {

namespace {

// The warehouse editor's list that offers the values of `code`, while that window is open.
ui::ComboBox* warehouseList(const std::string& code) {
  // Of the lookup lists the warehouse editor shows only cost centers and buildings; for other
  // codes there is nothing to reload.
  if (code != "CC" && code != "LC") return nullptr;
  ui::Form* wh = lookupWindow("frmWH");
  // A window can be known by name without being loaded; it is treated like a missing one, which
  // saves the database read.
  if (wh == nullptr || !wh->isLoaded()) return nullptr;
  const char* name = code == "CC" ? "Combo6" : "Combo1";
  return wh->hasControl(name) ? &wh->combo(name) : nullptr;
}

// The loaders clear the list, so the caller takes the text beforehand and passes it in to be put
// back. Setting it can fail, for instance when the entry has just been deleted; the list then
// stays as loaded.
void reloadWarehouseList(const std::string& code, const std::string& text) {
  ui::ComboBox* list = warehouseList(code);
  if (list == nullptr) return;
  if (code == "CC")
    LoadWHCostCenters(*list);
  else
    LoadWHLocations(*list);
  host::ignoreErrors([&] { list->setText(text); });
}

std::string warehouseText(const std::string& code) {
  ui::ComboBox* list = warehouseList(code);
  return list ? list->Text() : std::string();
}

void refreshEditor(frmLookup& editor) {
  // The two steps are guarded separately, so a failure to hide the picture does not stop the
  // refresh.
  host::ignoreErrors([&] { editor.picture("Picture2").setVisible(false); });
  host::ignoreErrors([&] { editor.refreshData(); });
}

// A failed insert or delete: nothing changed, and the user is told so.
void reportFailure() {
  ui::MsgBox("Could not update database.\r\n(" + host::ctx().LastError + ")", ui::vbOKOnly | ui::vbCritical,
             "Update Failed");
}

void addValue(const LookupList& list, frmLookup& editor) {
  ui::TextBox& entry = editor.text("Text1");
  // Upper-cased but not trimmed: " kg" is tested and stored as " KG".
  const std::string value = vb::UCase(entry.Text());
  const LookupOutcome outcome = addLookupValue(list, value);
  // Nothing was stored, so there is no refresh; the focus returns to the entry box for another
  // value.
  if (outcome.change == LookupChange::Duplicate) {
    ui::MsgBox(list.duplicateText, ui::vbOKOnly | ui::vbExclamation, "Duplicate Field");
    host::ignoreErrors([&] { entry.SetFocus(); });
    return;
  }
  if (outcome.change == LookupChange::Failed) {
    reportFailure();
    return;
  }
  // Must come before reloadWarehouseList, which empties the list this text is read from.
  const std::string text = warehouseText(list.code);
  refreshEditor(editor);
  reloadWarehouseList(list.code, text);
  // With BypassConfirm on, adding a unit shows no box, but adding a currency still does, because
  // its addedBoxSkippable is false.
  if (!list.addedBoxSkippable || !host::options().BypassConfirm)
    ui::MsgBox(list.addedText, ui::vbOKOnly | ui::vbInformation, "Success");
}

void deleteValue(const LookupList& list, frmLookup& editor) {
  // The delete compares without regard to case, so "KG" also matches a value stored as "Kg".
  const std::string value = vb::UCase(editor.grid("MSFlexGrid1").Text());
  const LookupOutcome outcome = deleteLookupValue(list, value, host::settings().UseConstraints);
  if (outcome.change == LookupChange::InUse) {
    // refusedBy is set whenever the change is InUse, and it points into the constant list table,
    // so it can be used without a null test.
    ui::MsgBox(outcome.refusedBy->text, ui::vbOKOnly | ui::vbExclamation, outcome.refusedBy->title);
    return;
  }
  if (outcome.change == LookupChange::Failed) {
    reportFailure();
    return;
  }
  const std::string text = warehouseText(list.code);
  refreshEditor(editor);
  reloadWarehouseList(list.code, text);
  // Unlike the added box, this one follows BypassConfirm for every list.
  if (!host::options().BypassConfirm)
    ui::MsgBox(list.deletedText, ui::vbOKOnly | ui::vbInformation, "Success");
}

void maintain(const char* code, std::int16_t mode) {
  const LookupList* list = lookupList(code);
  // Checked before the editor form is reached, so an unknown code or mode has no effect at all.
  if (list == nullptr || (mode != 1 && mode != 2)) return;
  frmLookup& editor = ui::form<frmLookup>();
  if (mode == 1)
    addValue(*list, editor);
  else
    deleteValue(*list, editor);
}

}  // namespace

// The codes here must match the table in lookuptables.cpp exactly, since maintain does nothing,
// and says nothing, for a code it cannot find.
void MaintainUnits(std::int16_t mode) {
  maintain("UN", mode);
}
void MaintainCostCenters(std::int16_t mode) {
  maintain("CC", mode);
}
void MaintainCurrencies(std::int16_t mode) {
  maintain("CU", mode);
}
void MaintainLocations(std::int16_t mode) {
  maintain("LC", mode);
}
void MaintainSubTypes(std::int16_t mode) {
  maintain("ST", mode);
}
void MaintainLeadTimes(std::int16_t mode) {
  maintain("LT", mode);
}
void MaintainItemTypes(std::int16_t mode) {
  maintain("IT", mode);
}

void maintainLookup(const std::string& code, std::int16_t mode) {
  if (const LookupList* list = lookupList(code)) maintain(list->code, mode);
}

}  // namespace catalog
