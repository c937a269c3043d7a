// The consumption of a work order's reserved parts, asked for by the host through ConsumeParts:
// every reservation line of the work order is drawn from the item's lots in the order of its
// stocking method (split over its stock locations by the user in frmMultiConsume when it has
// several), each lot drawn is logged as a "WO CONSUME" movement and booked as an inventoried
// part of the closed work order in the maintenance add-in; then the low-quantity alerts and the
// automatic reorder check run.
//
// The draw-down of all lines is one attempt in one transaction: a shortage, a cancelled
// allocation or an error leaves every lot and log as it was, so the host can ask again without a
// part being taken twice. The dialogs are shown between attempts, never while the transaction is
// open. The booking in the maintenance add-in is part of that attempt: when it fails, nothing is
// drawn. Only when the maintenance add-in is absent do the lots drawn stand unbooked, and the host
// log says so.
#pragma once

#include <optional>
#include <string>

#include "shared/loadedrows.h"

namespace workorders {

// True when the run reached its end; false after a cancelled allocation, a shortage (VM238,
// VM239), a reservation whose stored quantity is no plain decimal number (a host log line names
// it) or an error, and then nothing was drawn. Reserved quantities are read as the reservations
// store them, at three decimals, so the lots, the log and the booking show one figure.
bool ConsumeWOParts(const std::string& workOrder);

// Whether the option row that allows or prevents consumption by work orders could be read: the
// error text ("source: number: description") when gCtrl.mdb's Controls table cannot be read,
// nullopt when it can. LastError is left as it was.
std::optional<std::string> optionRowError();

// Deletes every reservation of the work order `loaded` was read for, while they are still stored
// as read; errors are ignored. False when another user or program changed, added or removed one
// since: nothing is deleted.
bool DeleteWOReservations(const shared::LoadedRows& loaded);

}  // namespace workorders
