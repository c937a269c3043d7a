// The transfer receipt: shown by the transfer engines over the still open transfer window, with
// the transaction number and what moved from where to where; copies its text, prints it (closing
// itself and the transfer window first) and closes both windows.
#pragma once

#include <string>
#include <vector>

#include "stock/receipttext.h"
#include "ui/form.h"

namespace stock {

class frmLXSuccess : public ui::Form {
 public:
  frmLXSuccess();

  std::string clipboardText();
  std::string printText();
  void cmdClip_Click();
  void Command8_Click();
  void Command2_Click();

 private:
  void Form_Load();
  std::vector<ReceiptField> fields();
};

}  // namespace stock
