// The six filter lists of the main window: the loaders of the warehouse, stock-location,
// company and equipment lists, the cache of the equipment add-in's operating states, and the
// texts the lists show as the item list and the tree read them.
#pragma once

#include <string>

#include "browser/filterquery.h"

namespace ui {
class Form;
}

namespace browser {

// Combo1: " ALL WAREHOUSES" and every warehouse; ends with " ALL WAREHOUSES" selected (which
// runs Combo1's Click handler). VM148 after the last failed attempt.
void LoadWarehouseFilter(ui::Form& w);
void LoadWarehouseFilter();
// Combo2: " ALL LOCATIONS" and the stock locations of the warehouse Combo1 shows (bare), or of
// every warehouse as "s.<location> (w.<warehouse>)" under " ALL WAREHOUSES"; no entry selected.
// VM149 after the last failed attempt.
void LoadStockLocationFilter(ui::Form& w);
void LoadStockLocationFilter();
// Combo4: " ALL COMPANIES" and the active companies of the contact add-in (only the ALL entry
// while that add-in does not answer). VM211 after the last failed attempt.
void LoadCompanyFilter(ui::Form& w);
void LoadCompanyFilter();
// Combo5: " ALL EQUIPMENT" and "<id>: <description>" per equipment id used in gAssoc.
// VM273 after the last failed attempt.
void LoadEquipmentFilter(ui::Form& w);
void LoadEquipmentFilter();

// OpStatusCache from the equipment add-in's OpStatus table (kept as it is while that add-in is
// absent). Nothing is reported.
void LoadOperationalStates();
// 1 operational, 0 not operational (also for an unknown status), 2 unknown (a blank status, or a
// state other than 0 or 1).
int GetOperationalState(const std::string& status);

// The texts of the five filter lists the item queries read.
FilterTexts filterTextsOf(ui::Form& w);

}  // namespace browser
