// Host alerts: an item event (added or copied, edited, deleted, found due for reorder) becomes one
// alert in the host for every alert condition of its kind, raised through the host library.
#pragma once

#include <cstdint>
#include <string>

namespace alerts {

// Alert kinds; 3 is not used.
enum AlertKind : std::uint8_t { AlertAdded = 0, AlertEdited = 1, AlertDeleted = 2, AlertReorder = 4 };

// Raises the host alerts of `kind` for the item text ("ITEM: description"); after the alerts of
// kind 4, has the reorder-point e-mail sent for `item` (else for the item of the text). Nothing without the
// host's paths and account. Retried; after the last attempt only the log line "ERROR: VM261 : DLL Call
// Failure". An alert that an earlier attempt raised is not raised again.
void RaiseSystemAlert(std::uint8_t kind, const std::string& itemText, const std::string& item = {});

// The host priority of a condition's AlertPr: URGENT 1, HIGH 2, MEDIUM 3, anything else 4.
std::int16_t alertPriority(const std::string& alertPr);
// The AlertType texts that conditions of `kind` carry, for the reorder trigger in force.
std::string alertTypeOf(std::uint8_t kind);
// The alert message of `kind` for the item text, as of now.
std::string alertMessage(std::uint8_t kind, const std::string& itemText);

}  // namespace alerts
