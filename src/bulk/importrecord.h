// One record of an external inventory file: twelve comma-separated fields that say which item
// is held where, in which quantity, at which cost and with which stock levels. The record is
// checked on its own first; then the item is created when it is new, and either its stock is
// created at a stock location where it has none, or its fields, stock levels, quantity and cost
// there are brought to the record's values by adjustment transactions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace bulk {

// Where a record's steps report, in the kinds of entry of the import window's process log.
class ImportLog {
 public:
  virtual ~ImportLog() = default;
  virtual void error(const std::string& message) = 0;  // always shown; ends "[ERROR] -> Line #"
  virtual void ok(const std::string& message) = 0;     // while more than errors are shown
  virtual void info(const std::string& message) = 0;   // likewise
};

// What records of one transaction found of the lists and warehouses that an import never
// changes, and the lookup-list values they added: later records of it need not look them up
// again (the transaction keeps the files as it read them). Cleared whenever a record's attempt
// is undone (it may have added values) and when the transaction ends.
struct KnownLookupValues {
  std::unordered_set<std::string> values;                         // list + '\x1f' + value
  std::unordered_map<std::string, std::string> warehouseCenters;  // a warehouse's cost center
  void clear() {
    values.clear();
    warehouseCenters.clear();
  }
};

// The quantity field of a record: a plain decimal number (digits and "." only, blanks around
// it), zero included, or such a number behind a minus sign, which reads as the negative number
// the checks refuse. Anything else (an exponent, "&H10", "abc") is nullopt: no quantity.
std::optional<double> importQuantity(std::string_view text);

// Processes one line of exactly twelve fields. True when the record was imported; false when a
// check refused it (one error entry says why). The whole record is one attempt: when a
// statement fails, nothing of the record stays and it is refused with "Could not update
// database.". `known`: the values of the caller's open transaction, or none.
bool ImportInventoryRecord(const std::string& line, ImportLog& log, KnownLookupValues* known = nullptr);

}  // namespace bulk
