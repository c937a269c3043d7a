/*
 * Turns the receipt text into page markup and merges it into the receipt template. PrintReceipt
 * converts the text first, fills the template line by line, then closes the success windows and
 * hands the page over.
 */
#include "reports/print/receipt.h"

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "reports/print/frmPrint.h"
#include "reports/print/page.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace reports {

namespace {

ui::Form* openWindow(const char* name) {
  ui::Form* f = catalog::lookupWindow(name);
  return f != nullptr && f->isLoaded() ? f : nullptr;
}

}  // namespace

std::string receiptHtml(const std::string& receipt) {
  // Everything is escaped first and then the four known tags are restored, so other markup stays
  // plain text. "<B>A & B</B>" ends as "<B>A&nbsp;&amp;&nbsp;B</B>".
  std::string html = htmlEscape(receipt);
  for (const char* tag : {"U>", "B>"}) {
    replaceTag(html, std::string("&lt;") + tag[0] + "&gt;", std::string("<") + tag);
    replaceTag(html, std::string("&lt;/") + tag[0] + "&gt;", std::string("</") + tag);
  }
  replaceTag(html, "\r\n", "<BR>");
  replaceTag(html, " ", "&nbsp;");
  return html;
}

void PrintReceipt(const std::string& receipt) {
  if (ui::Form* in = openWindow("frmInSuccess"))
    host::ignoreErrors([&] { in->setMousePointer(ui::vbHourglass); });
  const std::string text = receiptHtml(receipt);
  const std::string page = pagePath();
  try {
    const CompanyInfo info = FetchCompanyInfo();
    TemplateFile in(templatePath(ReceiptTemplate));
    PageFile out(page);
    for (std::string line; in.readLine(line);) {
      replaceTag(line, "*FXXX", text);
      replaceUserTag(line);
      applyHeaderPicture(line);
      replaceCommonTags(line, info, 35, 59);
      out.writeLine(line);
    }
    out.close();
    // Reached only once the page is complete, so a failed merge leaves these windows open.
    for (const char* name : {"frmInSuccess", "frmOutSuccess"})
      if (ui::Form* w = openWindow(name)) w->Unload();
    handOverPage(page);
  } catch (...) {
    reportConversionError("VM216");
  }
}

}  // namespace reports
