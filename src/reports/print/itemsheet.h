// The item sheet: one printable page describing an item completely (catalogue fields, costs,
// hazard ratings, relations, suppliers, attachments, reservations, equipment, substitutes,
// picture, on-hand total) merged into the template tblpnt.htm and previewed, printed at once
// (print preview bypassed) or only written for an e-mail (PrintForEMail).
#pragma once

#include <string>

namespace reports {

// The values of the sheet's own tags, gathered from gTalm.mdb (raises the engine's error).
struct ItemSheetValues {
  bool found = false;    // the item has a gItems row
  std::string item;      // the item number read from the row ("" without a row)
  std::string tags[63];  // by tag number: tags[1] for *F1* ... tags[62] for *F62* (escaped)
};
ItemSheetValues gatherItemSheet(const std::string& item);

// Builds the sheet of the item (trimmed and upper-cased) and hands it over. A failure is reported
// inside (VM213) and answered false, so that a caller never goes on with another page.
bool BuildItemSheet(const std::string& item);

// The hazard label of a HazMatInd code.
std::string hazardLabel(const std::string& code);

}  // namespace reports
