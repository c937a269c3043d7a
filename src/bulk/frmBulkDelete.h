// The bulk delete window: empties the items with every row that hangs on them, the warehouses,
// stock locations, stock, reservations, sub-types and the transaction log in one confirmed run,
// then resets the main window's filters.
#pragma once

#include <functional>

#include "ui/form.h"

namespace bulk {

class frmBulkDelete : public ui::Form {
 public:
  frmBulkDelete();
  void Form_Load();
  void Command1_Click();  // the run
  void Command5_Click();  // close
};

// The administration window's BULK DELETE button: shows the window modally.
void OpenBulkDelete();

// Empties the tables, each followed by its progress value. One attempt: a failure leaves every
// table as it was (a table the file does not have is passed over). Throws dao::Error.
void DeleteStockData(const std::function<void(int)>& progress);

}  // namespace bulk
