// Deleting the item selected in the main window: refused while the purchasing add-in holds it on
// an open requisition or the maintenance add-in on a task or work order; otherwise every row that
// names it goes, with its transaction history, in one atomic attempt, and one "DELETED PART"
// row records the quantity removed.
#pragma once

#include <string>

namespace catalog {

enum class DeleteOutcome { Deleted, Refused, Failed };

// The data steps for one item: the refusal checks, the deletions and the log row. The refusal
// boxes are shown here (an item no longer stored under the number is refused too); VM166 after
// the last failed attempt.
DeleteOutcome deleteItemRows(const std::string& item);

// The whole deletion of the main list's selected item: the data steps, the host alert, the
// emptied detail pane, the rebuilt list and the confirmation. False when nothing was deleted.
bool DeleteItem();

}  // namespace catalog
