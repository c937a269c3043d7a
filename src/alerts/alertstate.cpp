/*
 * Holds the single alerts state, built at its first use.
 */
#include "alerts/alertstate.h"

namespace alerts {

AlertsState& alertState() {
  static AlertsState state;
  return state;
}

void resetAlertState() {
  alertState() = AlertsState();
}

}  // namespace alerts
