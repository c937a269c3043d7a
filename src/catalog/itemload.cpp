/*
 * Fills the item editor from the database for an edit, and empties the fields of the editor and of
 * the main window. A load clears the editor, refills the lookup lists, shows the item row and then
 * reads the related lists over the same connection. Clearing has to come first because it also
 * empties combo lists that the lookups fill. Most steps are guarded one by one, so a bad column
 * costs only its own control, while an error outside the guards fails the whole load and is
 * reported as VM167. The rows read for the later save go into the shared editor state.
 */
#include "catalog/itemload.h"

#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/frmAddNotes.h"
#include "catalog/itemeditor.h"
#include "catalog/lookuploaders.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "shared/lookupequipment.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using host::ignoreErrors;

// Used for numbers, codes and flags, so that " yes" in a row still equals "YES" in the tests
// below. The details and notes are only trimmed and keep their case.
std::string upperTrim(const vb::Variant& v) {
  return vb::UCase(vb::Trim(textOf(v)));
}

// Writes the columns of the item row into the editor, in the order whose handler effects the
// result relies on (the cost center before the two check boxes, the days after them).
void showItemRow(frmAdd& f, const dao::Recordset& rs) {
  // The column is read when the lambda is called, inside each guard, so a column that cannot be
  // read leaves just its own control unset.
  auto col = [&](const char* name) { return rs[name].Value(); };
  ignoreErrors([&] { f.text("Text1").setText(upperTrim(col("Item"))); });
  ignoreErrors([&] { f.text("Text3").setText(upperTrim(col("Desc"))); });
  ignoreErrors([&] { setComboValue(f.combo("Combo2"), upperTrim(col("ItemType"))); });
  ignoreErrors([&] { setComboValue(f.combo("Combo1"), upperTrim(col("SubType"))); });
  ignoreErrors([&] { f.text("Text10").setText(upperTrim(col("Weight"))); });
  ignoreErrors([&] { f.text("Text11").setText(upperTrim(col("Volume"))); });
  ignoreErrors([&] { setComboValue(f.combo("Combo7"), upperTrim(col("UnitofMeasure"))); });
  ignoreErrors([&] { f.text("Text14").setText(costText(upperTrim(col("Cost")))); });
  ignoreErrors([&] { setComboValue(f.combo("Combo8"), upperTrim(col("Currency"))); });
  ignoreErrors([&] { f.text("Text5").setText(vb::Trim(textOf(col("ConsignDetails")))); });
  ignoreErrors([&] { f.text("Text6").setText(vb::Trim(textOf(col("HazMatDetails")))); });
  ignoreErrors([&] { f.text("Text7").setText(vb::Trim(textOf(col("OrderDetails")))); });
  ignoreErrors([&] { f.label("Label14").setCaption(upperTrim(col("ImagePath"))); });
  ignoreErrors([&] { f.text("Text4").setText(vb::Trim(textOf(col("Notes")))); });
  // Check3_Click blanks this combo or sets "NONE" when ticked, and Combo4_Click unticks Check3
  // when a real cost center is chosen. Writing the combo first lets the stored UseWHCC flag have
  // the last word.
  ignoreErrors([&] { setComboValue(f.combo("Combo4"), upperTrim(col("CostCenter"))); });
  ignoreErrors([&] { f.check("Check6").setValue(vb::Val(textOf(col("ROReq"))) == 1 ? 1 : 0); });
  ignoreErrors([&] { f.label("Label15").setCaption(vb::Trim(textOf(col("HazMatInd")))); });
  ignoreErrors([&] { f.check("Check1").setValue(upperTrim(col("Consigned")) == "YES" ? 1 : 0); });
  ignoreErrors([&] {
    // "YES" selects Option1 and "CON" Option6; everything else, a blank included, falls to
    // Option2.
    const std::string active = upperTrim(col("Active"));
    f.option(active == "YES" ? "Option1" : active == "CON" ? "Option6" : "Option2").setValue(true);
  });
  ignoreErrors([&] {
    // A method other than FIFO or LIFO, or none at all, selects Option3.
    const std::string method = upperTrim(col("StockMeth"));
    f.option(method == "FIFO" ? "Option4" : method == "LIFO" ? "Option5" : "Option3").setValue(true);
  });
  // Check2_Click writes "0" or a blank into Text2, so the stored days must be written after this
  // line or they would be lost.
  ignoreErrors([&] { f.check("Check2").setValue(upperTrim(col("Expires")) == "YES" ? 1 : 0); });
  ignoreErrors([&] { f.check("Check3").setValue(upperTrim(col("UseWHCC")) == "YES" ? 1 : 0); });
  ignoreErrors([&] {
    const vb::Variant dar = col("DAR");
    // Visual Basic counts an empty variant as numeric, hence the separate test. Without a usable
    // number Text2 keeps what Check2_Click left there; a stored 30 is shown as "30".
    if (!vb::IsNumeric(dar) || dar.isEmpty()) return;
    f.text("Text2").setText(vb::Trim(vb::CStr(vb::Variant(vb::CDbl(dar)))));
  });
}

}  // namespace

// Shows a value even when the list lacks it. If "BOX" is asked for and the combo still shows
// "NONE", "BOX" is added and selected; if "kg" is asked for and "KG" is shown, they match and
// nothing is added. An empty value never adds an entry. The list must be filled beforehand, since
// a later Clear would drop the added entry.
void setComboValue(ui::ComboBox& combo, const std::string& value) {
  combo.setText(value);
  // A list that could not select the value may still show its own entry ("NONE" without the
  // equipment add-in): the stored value is what the editor must show and keep.
  const std::string shown = vb::UCase(vb::Trim(combo.Text()));
  if (!value.empty() && (shown.empty() || shown != vb::UCase(vb::Trim(value)))) {
    combo.AddItem(value);
    combo.setText(value);
  }
}

// Puts the editor into its blank state, with each control guarded separately so that one failure
// does not leave the rest uncleared. The combos lose their entries as well as their text, so the
// caller has to load the lookups afterwards.
void CLRFields() {
  frmAdd& f = ui::form<frmAdd>();
  for (const char* box : {"Text1", "Text2", "Text3", "Text10", "Text11", "Text14", "Text4"})
    ignoreErrors([&] { f.text(box).setText(""); });
  ignoreErrors([] { ui::form<frmAddNotes>().text("Text1").setText(""); });
  for (const char* box : {"Text5", "Text6", "Text7"}) ignoreErrors([&] { f.text(box).setText(""); });
  for (const char* name : {"List1", "List3"}) ignoreErrors([&] { f.list(name).Clear(); });
  for (const char* name : {"Combo2", "Combo4", "Combo7", "Combo8"})
    ignoreErrors([&] { f.combo(name).Clear(); });
  // Unticking Check2 can run its click handler, which puts a blank into Text2, so that box may end
  // up holding " " instead of nothing.
  for (const char* name : {"Check3", "Check2", "Check1"}) ignoreErrors([&] { f.check(name).setValue(0); });
  ignoreErrors([&] { f.option("Option1").setValue(true); });
  ignoreErrors([&] { f.option("Option4").setValue(true); });
  // Undoes a locked state of the notes form, so that its text can be edited again.
  ignoreErrors([] {
    frmAddNotes& notes = ui::form<frmAddNotes>();
    notes.button("Command3").setVisible(true);
    notes.text("Text1").setLocked(false);
  });
  ignoreErrors([&] { f.label("Label14").setCaption(""); });
}

void LoadItemForEdit() {
  host::runDataRoutine({"VM167", "Retrieval Failed", "Could not retrieve data from database."}, [] {
    const std::string key = selectedMainItem();
    CLRFields();
    LoadItemLookups();
    dao::Database sharedDB = openItemDatabase();
    dao::Recordset sharedRS = sharedDB.OpenRecordset("SELECT * from gItems where Item = ?", {key});
    // An item that is gone leaves by a plain return and not by an error, so the user gets this
    // message in place of the VM167 report.
    if (sharedRS.EOF_()) {
      sharedRS.Close();
      sharedDB.Close();
      if (host::showInAttempt("No Item"))
        ignoreErrors([] { ui::MsgBox("Item doesn't exist!", ui::vbOKOnly | ui::vbCritical, "No Item"); });
      return;
    }
    frmAdd& f = ui::form<frmAdd>();
    showItemRow(f, sharedRS);
    // The row has been shown by now, so a failed close must not fail the load.
    ignoreErrors([&] { sharedRS.Close(); });
    // The rows the save may write back, as they stand when shown.
    LoadedItem& loaded = itemEditor().Loaded;
    // These four reads are deliberately outside the guards: if one fails, the load fails, and the
    // editor is not left with an incomplete record of what the save may write back.
    loaded.item = shared::LoadedRows::read(sharedDB, "SELECT * from gItems where Item = ?", {key});
    loaded.substitutes = shared::LoadedRows::read(sharedDB, "Select * from gSubs where mItem = ?", {key});
    loaded.equipment = shared::LoadedRows::read(sharedDB, "Select * from gAssoc where aItem = ?", {key});
    loaded.parents = shared::LoadedRows::read(sharedDB, "Select * from Relations where Child = ?", {key});

    ignoreErrors([&] {
      ui::ListBox& subs = f.list("List2");
      subs.Clear();
      dao::Recordset rs = sharedDB.OpenRecordset("Select AltItem from gSubs s where mItem = ?", {key});
      // The guard sits inside the loop and MoveNext in its header, so an entry that cannot be
      // added is passed over and the next row still gets its turn.
      for (; !rs.EOF_(); rs.MoveNext()) ignoreErrors([&] { subs.AddItem(upperTrim(rs["AltItem"].Value())); });
    });

    const bool equipment = equipmentAddInPresent();
    // Opened once around the whole loop because every row asks for a description. The guard on the
    // list lets control reach the matching close even when reading fails.
    if (equipment) shared::OpenEquipmentDatabase();
    ignoreErrors([&] {
      ui::ListBox& assoc = f.list("List1");
      assoc.Clear();
      dao::Recordset rs = sharedDB.OpenRecordset(
          "Select AssocItem from gAssoc where aItem = ? order by AssocItem asc", {key});
      for (; !rs.EOF_(); rs.MoveNext())
        ignoreErrors([&] {
          const std::string id = vb::Trim(textOf(rs["AssocItem"].Value()));
          // The id is shown in capitals but looked up as stored. Picture4_Click later takes the id
          // back out of this "id: description" form.
          assoc.AddItem(vb::UCase(id) + ": " + shared::GetEquipmentDescription(id));
        });
    });
    if (equipment) shared::CloseEquipmentDatabase();
    ignoreErrors([&] { f.label("Label16").setCaption(std::to_string(f.list("List1").ListCount())); });

    ignoreErrors([&] {
      ui::ListBox& parents = f.list("List3");
      parents.Clear();
      int rows = 0;
      dao::Recordset rs = sharedDB.OpenRecordset("Select * from Relations where Child = ?", {key});
      for (; !rs.EOF_(); rs.MoveNext(), ++rows)
        ignoreErrors([&] { parents.AddItem(upperTrim(rs["Parent"].Value())); });
      // The summary gets the number of rows read, not of entries listed: with 3 rows of which one
      // could not be added, it gets 3. If the list stayed empty it gets 0.
      f.text("Text8").setText(relationsSummary(parents.ListCount() == 0 ? 0 : rows));
    });
    ignoreErrors([&] { sharedDB.Close(); });
  });
}

// Works on the main window, not the editor. If that window cannot be obtained, the pointer stays
// null and nothing is done.
void ClearMainItemFields() {
  ui::Form* w = nullptr;
  ignoreErrors([&] { w = &mainWindow(); });
  if (w == nullptr) return;
  for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text8", "Text9", "Text10", "Text11", "Text12",
                          "Text13", "Text15"})
    ignoreErrors([&] { w->text(box).setText(""); });
  // The badges are hidden, not emptied, so whoever shows an item next has to make the ones that
  // apply visible again.
  for (const char* badge : {"Label16", "Label17", "pic_consign", "pic_uwh"})
    ignoreErrors([&] { w->control(badge).setVisible(false); });
}

}  // namespace catalog
