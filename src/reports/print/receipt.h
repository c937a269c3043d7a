// The transaction receipt: the success windows of check-in, check-out and transfer build the
// receipt text (a heading and blocks, lines ended by CR LF, with the markup <U> </U> <B> </B>)
// and print it through PrintReceipt, which merges it into the template trxrpt.htm, closes the
// check-in and check-out success windows and previews or prints the page.
#pragma once

#include <string>

namespace reports {

void PrintReceipt(const std::string& receipt);

// The receipt text as it goes into the page: values escaped (the four markup tags kept), every
// CR LF as "<BR>", every blank as "&nbsp;".
std::string receiptHtml(const std::string& receipt);

}  // namespace reports
