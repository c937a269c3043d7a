// The check-in receipt: shown by ProcessCheckIn once the batch is booked, with the transaction
// number and what was received where; copies its text to the clipboard, prints it, closes.
#pragma once

#include <string>
#include <vector>

#include "stock/receipttext.h"
#include "ui/form.h"

namespace stock {

class frmInSuccess : public ui::Form {
 public:
  frmInSuccess();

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
