// The item editor's field handlers: the expiry and cost-center check boxes, the keys of the five
// lookup combos, the lookup buttons that open the lookup-table editor, and the close button.
#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/frmLookup.h"
#include "catalog/itemload.h"
#include "catalog/lookuploaders.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace catalog {

namespace {

struct LookupButton {
  const char* code;
  const char* combo;
  const char* invalidLinkLine;  // "" for the lists kept in the item database
  void (*loader)();
};

constexpr LookupButton kLookups[] = {
    {"IT", "Combo2", "", LoadItemTypes},
    {"ST", "Combo1", "", LoadSubTypes},
    {"CC", "Combo4", "To select or assign cost centers, you must", LoadItemCostCenters},
    {"UN", "Combo7", "To select or assign units of measurement, you must", LoadUnits},
    {"CU", "Combo8", "To select or assign currency, you must", LoadCurrencies},
};

const LookupButton& lookupOf(const std::string& combo) {
  for (const LookupButton& l : kLookups)
    if (combo == l.combo) return l;
  return kLookups[0];
}

}  // namespace

void frmAdd::Check2_Click() {
  host::ignoreErrors([&] { text("Text2").setText(check("Check2").Value() == 1 ? "0" : " "); });
}

void frmAdd::Check3_Click() {
  host::ignoreErrors([&] {
    if (check("Check3").Value() != 1) return;
    // Without the equipment add-in the list has no blank entry: its "NONE" is the no-choice entry,
    // and the stored cost center the list cannot offer is kept by the save.
    combo("Combo4").setText(equipmentAddInPresent() ? " " : "NONE");
  });
}

void frmAdd::Combo4_Click() {
  host::ignoreErrors([&] {
    const std::string chosen = combo("Combo4").Text();
    if (!vb::Trim(chosen).empty() && !noChoiceEntry(chosen) && check("Check3").Value() != 0)
      check("Check3").setValue(0);
  });
}

void frmAdd::lookupComboKeyDown(ui::ComboBox& list, const char* lookupButton, ui::EventArgs& e) {
  if (e.KeyCode == ui::vbKeyDelete) {
    host::ignoreErrors([&] {
      list.Clear();
      lookupOf(list.Name()).loader();
    });
  } else if (e.KeyCode == ui::vbKeyF2) {
    host::ignoreErrors([&] { fire(lookupButton, "Click"); });
  }
}

void frmAdd::lookupRoad(const char* comboName) {
  const LookupButton& l = lookupOf(comboName);
  if (*l.invalidLinkLine && !equipmentAddInPresent()) {
    ui::MsgBox(std::string(l.invalidLinkLine) + "\r\nhave the DRAVLIN add-in installed.",
               ui::vbOKOnly | ui::vbCritical, "Invalid Link");
    return;
  }
  ui::ComboBox& list = combo(comboName);
  host::ignoreErrors([&] { OpenLookupTable(l.code, lookupMaxLength(l.code), list.Text()); });
  host::ignoreErrors(l.loader);
  host::ignoreErrors([&] { applyLookupResult(list); });
  // Nothing picked and the previous value is one the refilled list does not hold (a stored value
  // gone from its table): the field keeps it, as the loader showed it, rather than being emptied
  // for the save to store.
  host::ignoreErrors([&] {
    const LookupState& s = lookupState();
    if (s.LookupResult.empty() && vb::Trim(list.Text()).empty() && !vb::Trim(s.LookupPrevText).empty())
      setComboValue(list, s.LookupPrevText);
  });
}

void frmAdd::Command1_Click() {
  lookupRoad("Combo2");
}
void frmAdd::Command9_Click() {
  lookupRoad("Combo1");
}
void frmAdd::Command4_Click() {
  lookupRoad("Combo4");
}
void frmAdd::Command7_Click() {
  lookupRoad("Combo7");
}
void frmAdd::Command8_Click() {
  lookupRoad("Combo8");
}

void frmAdd::Command2_Click() {
  Unload();
}

}  // namespace catalog
