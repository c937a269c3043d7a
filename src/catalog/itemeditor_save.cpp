// The item editor's save command: the checks in their fixed order, the two questions, the save,
// and the saved item selected again in the main window.
#include <optional>

#include "browser/browserstate.h"
#include "browser/itemlist.h"
#include "browser/treepanel.h"
#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/itemeditor.h"
#include "catalog/itemsave.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/retry.h"
#include "shared/plainnumber.h"
#include "shared/typedtext.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using host::ignoreErrors;

constexpr const char* kNoRevaluation =
    "The item's cost is not a number: existing inventory cannot be updated to it.";

// A failed check: its box, the focus on the field, and the command stops.
void refuse(frmAdd& f, const char* field, const char* text, int icon, const char* title) {
  ui::MsgBox(text, ui::vbOKOnly | icon, title);
  ignoreErrors([&] { f.control(field).SetFocus(); });
}

// Whether the item already exists (ADD and COPY); nullopt after the VM109 report.
std::optional<bool> itemExists(const std::string& item) {
  bool exists = false;
  const bool read = host::runDataRoutine(
      {"VM109", "Retrieval Failed", "Could not retrieve information from database."}, [&] {
        dao::Database sharedDB = openItemDatabase();
        exists = itemStored(sharedDB, item);
        sharedDB.Close();
      });
  if (!read) return std::nullopt;
  return exists;
}

}  // namespace

void selectItemInMainWindow(const std::string& item) {
  ui::Form& w = mainWindow();
  ignoreErrors([&] { browser::selectItem(w.list("List2"), item); });
  browser::focusItemView(w);
}

bool frmAdd::standardCostRefused(bool emptyAllowed) {
  const ui::TextBox& cost = text("Text14");
  std::optional<std::string> refusal = cost.FigureRefusal();
  if (!refusal) refusal = shared::costBoxRefusal(cost.Text(), emptyAllowed);
  if (refusal) refuse(*this, "Text14", refusal->c_str(), ui::vbCritical, "Invalid Value");
  return refusal.has_value();
}

void frmAdd::Command13_Click() {
  auto field = [&](const char* name) { return text(name).Text(); };
  if (vb::Trim(field("Text1")).empty())
    return refuse(*this, "Text1", "You must enter an item (part number) before saving.", ui::vbExclamation,
                  "Missing Field");
  // An edited item keeps the number it is stored under; a new one must be reachable by its entry.
  if (itemEditor().EditMode != "EDIT" && refusedItemNumber(field("Text1"), "Invalid Value")) {
    ignoreErrors([&] { text("Text1").SetFocus(); });
    return;
  }
  if (vb::Trim(combo("Combo2").Text()).empty())
    return refuse(*this, "Combo2", "You must select or create an item type before saving.", ui::vbExclamation,
                  "Missing Field");
  if (check("Check2").Value() == 1 && vb::Val(field("Text2")) < 1)
    return refuse(*this, "Text2", "For expired items, the days must be greater than zero!", ui::vbCritical,
                  "Invalid Value");
  // A pasted text is held to the rules the boxes' key filters keep typing to (the item number
  // was checked above; an edited one is locked). What the item has stored and the user left
  // alone is kept as it is (a description with ":" from an import); a new item's cost is new.
  for (const KeptOutCharacters& kept : kEditorKeptOut)
    if (std::string(kept.box) != "Text1" && !shared::enteredWithout(text(kept.box), kept.dropped))
      return refuse(*this, kept.box, shared::droppedCharactersRefusal(kept.dropped).c_str(), ui::vbCritical,
                    "Invalid Value");
  if (!shared::enteredDigits(text("Text2")))
    return refuse(*this, "Text2", shared::kDigitsRefusal, ui::vbCritical, "Invalid Value");
  // A new item's cost is new; an edit keeps a stored cost the user left alone.
  const bool costKept =
      itemEditor().EditMode == "EDIT" && !text("Text14").Edited() && !text("Text14").HoldsRefusedFigure();
  if (!costKept && standardCostRefused(true)) return;
  // Lots are re-valued only to a cost the save would take from the user.
  if (check("Check4").Value() == 1 && shared::costBoxRefusal(field("Text14")))
    return refuse(*this, "Check4", kNoRevaluation, ui::vbCritical, "Invalid Value");

  text("Text1").setText(vb::Replace(field("Text1"), "'", "`"));
  text("Text14").setText(costText(field("Text14")));
  if (vb::Trim(field("Text14")).empty()) text("Text14").setText("0.00");

  const ItemEditorState& editor = itemEditor();
  if (editor.EditMode != "EDIT") {
    const auto exists = itemExists(vb::UCase(vb::Trim(field("Text1"))));
    if (!exists) return;
    // Asked here so that the user learns it at once; the save asks again inside its attempt.
    if (*exists) {
      reportDuplicateItem();
      ignoreErrors([&] { text("Text1").SetFocus(); });
      return;
    }
  }

  const std::string costCenter = combo("Combo4").Text();
  const bool ownCostCenter = !vb::Trim(costCenter).empty();
  const bool warehouseCostCenter = check("Check3").Value() == 1;
  if (!ownCostCenter && !warehouseCostCenter)
    return refuse(*this, "Combo4",
                  "You must either assign a cost center, or utilize the warehouse cost center before saving.",
                  ui::vbExclamation, "Missing Field");
  // "NONE" of a list without the equipment add-in is no cost center beside the warehouse's.
  if (ownCostCenter && warehouseCostCenter && !noChoiceEntry(costCenter))
    return refuse(*this, "Combo4",
                  "You must either assign a cost center, or utilize the warehouse cost center, but not both.",
                  ui::vbExclamation, "Invalid Selection");

  bool levels = false;
  for (const std::string& point : pendingRows().ReOrderPT)
    if (point != "DEL" && !point.empty()) levels = true;
  if (!levels &&
      ui::MsgBox(
          "You have not set up your stocking quantities and inventory levels.\r\nYou will not be able to "
          "check "
          "in our out inventory until this information is set up.\r\n\r\nAre you sure you want to continue?",
          ui::vbYesNo | ui::vbQuestion, "Confirmation Required") != ui::vbYes)
    return;

  if (check("Check4").Value() == 1 &&
      ui::MsgBox(
          "You have selected to re-value all existing inventory to the item's current cost. Are you sure you "
          "want to do this?",
          ui::vbYesNo | ui::vbQuestion, "Re-Value Inventory") != ui::vbYes)
    check("Check4").setValue(0);

  setEnabled(false);
  button("Command13").setEnabled(false);
  ui::DoEvents();
  const ItemStored saved = SaveItem();
  setEnabled(true);
  button("Command13").setEnabled(true);
  // A save that failed keeps the editor open with what the user entered.
  if (!saved) {
    if (saved.duplicate) ignoreErrors([&] { text("Text1").SetFocus(); });
    return;
  }
  Unload();
  ui::DoEvents();
  browser::RefreshItemList();
  ui::DoEvents();
  selectItemInMainWindow(saved.item);
}

}  // namespace catalog
