// The checks before a check-in or check-out details window opens: whether the item exists and its
// usage state allows the movement, and the warehouses that carry it. Each shows its own refusal.
#pragma once

#include <cstdint>
#include <string>

namespace stock {

// mode 0 check-in, 1 check-out. 1 when the item is refused (its box shown) or could not be read
// (the VM157 report shown), 0 to go on.
std::int16_t CheckItemUsageState(const std::string& item, std::int16_t mode);
// Fills Combo1 of frmInvIn (mode 0) or frmInvOut (mode 1) with the warehouses holding rows of
// the item and selects the only one; 1 after "Undefined Warehouse" or the VM158 report, 0
// otherwise.
std::int16_t LoadItemWarehouses(const std::string& item, std::int16_t mode);

}  // namespace stock
