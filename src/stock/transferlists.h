// The pick lists of the location-transfer window frmLocXfer: the item list, the FROM and TO
// warehouses and the FROM and TO stock locations. Mode 1 (transfer) offers only places where the
// item has rows; any other mode (move) offers every warehouse and every stock location of the
// chosen TO warehouse as the target.
#pragma once

#include <cstdint>
#include <string>

namespace stock {

// Every item; selects the caller's item (the on-hand window's, else the main window's) and
// fills both warehouse lists in transfer mode (VM165).
void LoadTransferItems();
// Mode 1: both warehouse lists with the item's warehouses; else the TO list with every warehouse (VM162).
void LoadTransferWarehouses(std::uint8_t mode);
// The item's stock locations in the FROM warehouse (VM163).
void LoadTransferFromLocations();
// Mode 1: the item's stock locations in the TO warehouse; else every stock location of it (VM164).
void LoadTransferToLocations(std::uint8_t mode);

}  // namespace stock
