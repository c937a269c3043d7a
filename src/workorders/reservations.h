// The reservations the host writes and removes through AddReserved and DeleteReserved, in the
// InvReserved table of gTalm.mdb in a data folder the request gives.
#pragma once

#include <string>
#include <vector>

#include "dao/dao.h"
#include "vb/collection.h"

namespace workorders {

// A reservation line of a work order: the part and its quantity (trimmed text, and its value).
struct ReservationLine {
  std::string item, quantityText;
  double quantity = 0;
};
// The work order's reservation lines in InvReserved of `db` (gTalm.mdb), in the table's order.
std::vector<ReservationLine> reservationLines(dao::Database& db, const std::string& workOrder);

// Replaces the reservations of the first entry's work order by the entries, each a text
// "work order·part·quantity" (middle dots). Every entry is written, or none and nothing is
// deleted: false for an empty collection, an entry without its two separators, a quantity that
// is not a plain positive number (stock::plainQuantity), or a value the table refuses (empty,
// too long).
bool AddReservations(const vb::Collection& entries, const std::string& dataFolder);

// Deletes the reservations of the work order, of every work order when it is exactly "*".
// False when the delete failed.
bool DeleteReservations(const std::string& workOrder, const std::string& dataFolder);

}  // namespace workorders
