// The reservations the host writes and removes through AddReserved and DeleteReserved, in the
// InvReserved table of gTalm.mdb in a data folder the request gives.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dao/dao.h"
#include "shared/loadedrows.h"
#include "vb/collection.h"

namespace workorders {

// A reservation line of a work order: the part (as items are stored: trimmed, upper case) and its
// quantity (trimmed text, and its value by stock::storedQuantity: 0 for an empty text, nullopt for
// a text that is no plain decimal number).
struct ReservationLine {
  std::string item, quantityText;
  std::optional<double> quantity;
};
// The work order's reservation lines in InvReserved of `db` (gTalm.mdb), in the table's order.
std::vector<ReservationLine> reservationLines(dao::Database& db, const std::string& workOrder);

// Replaces the reservations of the first entry's work order by the entries, each a text
// "work order·part·quantity" (middle dots), the quantity stored at the three decimals lots keep.
// Every entry is written, or none and nothing is deleted: false for an empty collection, an
// entry without its two separators, a value the table refuses (empty, too long), and, with a
// host log line that says why, a quantity that is not a plain positive number
// (stock::plainQuantity) or a work-order number longer than the maintenance add-in keeps.
bool AddReservations(const vb::Collection& entries, const std::string& dataFolder);

// Deletes the reservations of the work order, of every work order when it is exactly "*".
// False when the delete failed.
bool DeleteReservations(const std::string& workOrder, const std::string& dataFolder);

// Every reservation of the work order as the reservations window reads it when it fills its grid.
shared::LoadedRows loadedReservations(dao::Database& db, const std::string& workOrder);

enum class ReservationDelete {
  Done,
  ChangedMeanwhile,  // the work order's reservations are no longer as loaded; nothing deleted
  Failed,            // the attempts failed and were reported
};
// The delete of every reservation of the work order `loaded` was read for, while they are still
// stored as loaded. The reservations window's delete reports a failure (VM184); a `quiet` one
// (the consumption dialog's cancel) reports nothing and leaves the reservations as they are.
ReservationDelete deleteLoadedReservations(const shared::LoadedRows& loaded, bool quiet = false);

}  // namespace workorders
