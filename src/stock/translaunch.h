// How the transaction windows are opened: the details windows of check-in and check-out for an
// item (from the pick windows' OK, and from the main window's buttons under options A7 and A8),
// the location-transfer window, and the check-out that the host asks for.
#pragma once

#include <string>

namespace stock {

// Fills the details window for the item, runs the pre-checks and shows it modally; false when a
// pre-check refused the item (the window is not shown).
bool OpenCheckInDetails(const std::string& item);
bool OpenCheckOutDetails(const std::string& item);

// Fills the transfer window's lists for the caller's item (the main window's, or the on-hand
// window's while it shows) and shows it modally; from the on-hand window its on-hand button is
// disabled.
void OpenTransferWindow(bool fromOnHandWindow);

// Whether a check-out window (the pick window or the details window) is open: the user's own
// check-out, which a check-out the host asks for must not take over.
bool CheckOutWindowOpen();

// The host's check-out for a piece of equipment (the equipment is in CheckOutEquipment): refuses
// regular accounts without option A6 and every account under option A49, and a check-out to
// equipment whose record the equipment add-in's file does not give (it cannot be read, or holds
// no such equipment), each with its host log line and box; loads the check-out settings and shows
// the check-out pick window modally. True once that window has closed.
bool BeginEquipmentCheckOut(const std::string& equipment);

}  // namespace stock
