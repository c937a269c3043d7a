/*
 * Keeps one administration state, built on first use and reset in place.
 */
#include "admin/adminstate.h"

namespace admin {

AdminState& adminState() {
  static AdminState state;
  return state;
}

void resetAdminState() {
  adminState() = AdminState();
}

}  // namespace admin
