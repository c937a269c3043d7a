// The steps of one import record (bulk/importrecord.h), shared by its two roads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bulk/importrecord.h"
#include "dao/dao.h"

namespace bulk::detail {

// One record while it is processed: its fields as read, its keys (part number, warehouse and
// stock location, trimmed and upper-cased), what the look-up found and the numbers the checks
// read.
struct ImportRecord {
  std::vector<std::string> f;
  std::string item, wh, sl;
  bool newItem = false;
  bool noRow = false;     // no Inventory row of the item at the warehouse and stock location
  double onHand = 0;      // the location's quantity (meaningful while noRow is false)
  double storedCost = 0;  // the item's Cost as a number; 0 when empty or not a number
  double quantity = 0;    // field 4
  double cost = 0;        // field 5
  ImportLog* log = nullptr;
  KnownLookupValues* known = nullptr;
  dao::Database db;     // gTalm.mdb
  std::string refusal;  // set by refuse(): the record's error entry
};

// Quantities and costs as stored (three decimals), so that sums of lots compare as their texts do.
double atStoredPrecision(double value);

// Ends the record's attempt with `message` as its error entry; nothing of the record is kept.
[[noreturn]] void refuse(ImportRecord& r, const std::string& message);

// The date and time now, day or month first as stored dates are.
std::string receivedText();
// A text field as a number, nullopt when it is none.
std::optional<double> numberOf(const vb::Variant& value);

// Stock level field i (9, 10 or 11) as stored: its leading number in the quantity pattern, so
// that every reader can take it as a number.
std::string levelText(const ImportRecord& r, int i);

// The item's description, item type, unit and cost center from the record, trimmed: a blank
// around a cost center or type would make it another value in every total and filter.
void setItemFields(ImportRecord& r);

// The item type, unit and cost center of the record added to their lists when missing (the
// unit and cost center only with the equipment add-in); a value a list refuses stays missing.
void ensureLookupValues(ImportRecord& r);

// The cost center the import's adjustments are charged to, and the note that says whence.
struct Charge {
  std::string center;
  std::string note;  // " CC=Item.", " CC=Warehouse." or ""
};
Charge chargedCostCenter(ImportRecord& r);

// The road of an item that has stock rows at the record's location: fields and stock levels
// rewritten, then quantity and cost reconciled.
void updateExistingItem(ImportRecord& r);

}  // namespace bulk::detail
