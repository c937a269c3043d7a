/*
 * Builds a receipt's text from one title and field list in two forms, plain lines for the
 * clipboard and marked-up lines for printing. The builders only return strings, with the printed
 * form also reading the current user's name from the host context. Copying takes a finished text,
 * and the window load fills its date label through receiptDateTime.
 */
#include "stock/receipttext.h"

#include "host/context.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/dates.h"
#include "vb/format.h"

namespace stock {

namespace {
constexpr const char* CrLf = "\r\n";
}

std::string clipboardReceipt(const std::string& title, const std::vector<ReceiptField>& fields) {
  std::string text = title + CrLf;
  // The label brings its own separator: "Quantity: " with "5" gives "  Quantity: 5".
  for (const ReceiptField& f : fields) text += "  " + f.label + f.value + CrLf;
  return text;
}

std::string printedReceipt(const std::string& title, const std::vector<ReceiptField>& fields,
                           const std::string& byLabel) {
  std::string text = "<U>" + title + "</U>" + CrLf + CrLf;
  for (const ReceiptField& f : fields) text += f.label + CrLf + "<B>" + f.value + "</B>" + CrLf + CrLf;
  return text + byLabel + CrLf + "<B>" + host::ctx().UserName + "</B>";
}

void copyReceipt(const std::string& text) {
  // Each step has its own wrapper, so a failed clear does not stop the text from being put.
  host::ignoreErrors([] { ui::ClipboardClear(); });
  host::ignoreErrors([&] { ui::setClipboardText(text); });
  host::ignoreErrors([] {
    ui::MsgBox("Text has now been copied to your clipboard.", ui::vbInformation, "Copy to Clipboard");
  });
}

void loadReceiptWindow(ui::Form& receipt, const std::string& dataArea, const std::string& banner) {
  host::ignoreErrors([&] { receipt.label("lblDateTime").setCaption(receiptDateTime()); });
  // A twip is 1/1440 inch, so 12 twips per pixel means 1440 / 12 = 120 dpi.
  if (ui::TwipsPerPixelX() != 12) return;
  host::ignoreErrors([&] {
    receipt.picture(dataArea).LoadPicture("");
    ui::PictureBox& b = receipt.picture(banner);
    b.Move(receipt.Width() / 2 - b.Width() / 2, 150, b.Width(), b.Height());
  });
}

std::string receiptDateTime() {
  // One moment is read and formatted twice, so date and time cannot fall on different sides of
  // midnight. "nn" stands for minutes.
  const vb::Variant now(vb::Now());
  return vb::Format(now, host::ctx().DateFormat) + " " + vb::Format(now, "hh:nn:ss AM/PM");
}

}  // namespace stock
