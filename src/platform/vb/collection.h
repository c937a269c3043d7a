// A 1-based collection of Variants with optional keys, as the runtime's Collection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vb/variant.h"

namespace vb {

class Collection {
 public:
  // Add at the end, or before/after the 1-based position given (0 = not given). A key, when not
  // empty, must be unique without regard to case (457 otherwise); a position outside 1..Count
  // raises 5.
  void Add(Variant item, std::string_view key = {}, long before = 0, long after = 0);
  // The item at a 1-based position (9 outside 1..Count) or with a key (5 when no item has it).
  const Variant& Item(long index) const;
  const Variant& Item(std::string_view key) const;
  Variant& Item(long index);
  bool contains(std::string_view key) const;
  long Count() const { return static_cast<long>(values_.size()); }
  void Remove(long index);
  void Remove(std::string_view key);
  void clear() {
    values_.clear();
    keys_.clear();
  }

  // Iteration yields the items in order.
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }

 private:
  long indexOf(std::string_view key) const;  // 0-based, -1 when absent
  std::vector<Variant> values_;
  std::vector<std::string> keys_;  // upper-cased for matching; empty when added without a key
};

}  // namespace vb
