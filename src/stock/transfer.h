// The two transfer engines behind the location-transfer window frmLocXfer: a quantity moved from
// one stock location to another batch by batch, and everything an item holds at one location
// moved to a location where it has no row yet. Each writes one "TRANSFER" log row, fills the
// transfer receipt, sends the transfer notification and shows the receipt.
#pragma once

namespace stock {

void ProcessLocationTransfer();
void ProcessLocationMove();

}  // namespace stock
