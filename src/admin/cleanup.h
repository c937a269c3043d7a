// The data clean-up of the administration window: removes rows that name a vanished item or
// warehouse, fills missing quantities and costs, rewrites quantity and cost texts in their
// standard patterns and removes log rows without a number or a date. Every statement runs with
// errors ignored; the progress shows in frmAdmin's pb1.
#pragma once

namespace admin {

void CleanupDatabase();

}  // namespace admin
