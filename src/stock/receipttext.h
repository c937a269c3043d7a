// The texts of the transaction receipts: the plain text put on the clipboard and the marked-up
// text handed to the receipt printing, built from the receipt window's fields.
#pragma once

#include <string>
#include <vector>

namespace ui {
class Form;
}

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
// A receipt window's load: lblDateTime takes the present moment; at 120 dpi the data area loses
// its picture and the banner is centred 150 twips from the top.
void loadReceiptWindow(ui::Form& receipt, const std::string& dataArea, const std::string& banner);

// The current date and time as a receipt shows it: DateFormat followed by " HH:MM:SS AM/PM".
std::string receiptDateTime();

}  // namespace stock
