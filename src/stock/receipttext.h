// The texts of the transaction receipts: the plain text put on the clipboard and the marked-up
// text handed to the receipt printing, built from the receipt window's fields.
#pragma once

#include <string>
#include <vector>

namespace stock {

struct ReceiptField {
  std::string label;  // "Transaction #", "Quantity: "
  std::string value;
};

// title and one line per field ("  " + label + value), every line ended by CR LF.
std::string clipboardReceipt(const std::string& title, const std::vector<ReceiptField>& fields);
// "<U>" + title + "</U>", then per field its label, a line break and the value in bold, blocks
// apart by an empty line; last the person (`byLabel`, a line break, UserName in bold).
std::string printedReceipt(const std::string& title, const std::vector<ReceiptField>& fields,
                           const std::string& byLabel);
// Clears the clipboard, puts the text on it and confirms with the "Copy to Clipboard" box.
void copyReceipt(const std::string& text);
// The current date and time as a receipt shows it: DateFormat followed by " HH:MM:SS AM/PM".
std::string receiptDateTime();

}  // namespace stock
