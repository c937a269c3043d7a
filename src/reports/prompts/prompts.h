// The two report prompts: ShowVariableSelection asks for one value of a kind (item, warehouse,
// stock location, item type, stocking method, usage state, manufacturer or vendor, stock location
// of the chosen warehouse, sub-type); ShowDateRange asks for a date range (the last 30 days
// proposed). Both show their window modally and leave the answer in reportState(): PromptStatus
// ("x" confirmed, " " cancelled), SelectedValue, RangeStart and RangeEnd ("MM/DD/YYYY").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vb/variant.h"

namespace reports {

enum SelectionKind : std::int16_t {
  SelectItem = 0,
  SelectWarehouse = 1,
  SelectStockLocation = 2,
  SelectItemType = 3,
  SelectStockMethod = 4,
  SelectUsageState = 5,
  SelectCompany = 6,
  SelectWarehouseStockLocation = 7,  // of the warehouse in SelectedValue
  SelectSubType = 8,
};

// The prompt text of a kind ("" for a kind outside 0 to 8).
std::string selectionPrompt(std::int16_t kind);
// The entries a kind offers, read from gTalm.mdb (raises the engine's error); `values`, when given,
// receives the value of each entry (an item entry's item).
std::vector<std::string> selectionEntries(std::int16_t kind, std::vector<std::string>* values = nullptr);

// Fills the value prompt for the kind and shows it; after a database failure (VM237, after the
// retries) the prompt is not shown and the answers stay as they were.
void ShowVariableSelection(std::int16_t kind);
// Proposes today less 30 days to today and shows the date-range prompt.
void ShowDateRange();

// "MM/DD/YYYY" text read as a date whatever the process's date order; nullopt for another text.
std::optional<vb::DateTime> monthFirstDate(const std::string& text);

}  // namespace reports
