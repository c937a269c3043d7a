// The check-out receipt: filled by ProcessCheckOut while it books a check-out and shown once the
// check-out is booked (not for the spreadsheet import); copies its text to the clipboard, prints
// it, closes.
#pragma once

#include <string>
#include <vector>

#include "stock/receipttext.h"
#include "ui/form.h"

namespace stock {

class frmOutSuccess : public ui::Form {
 public:
  frmOutSuccess();

  // A check-out to an open work order only reserves the part: the window, its printout and its
  // copy say so instead of announcing stock taken out.
  void showReservation(bool reserved);
  bool reservation() const { return reserved_; }

  std::string clipboardText();
  std::string printText();
  void cmdClip_Click();
  void Command8_Click();
  void Command2_Click();

 private:
  void Form_Load();
  // The work order as the receipts show it: padded to six digits unless it starts with "*".
  std::string workOrder();
  std::vector<ReceiptField> fields(const std::string& dateLabel, bool blankAsEmpty);
  std::string title() const;

  bool reserved_ = false;
};

}  // namespace stock
