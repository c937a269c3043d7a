// The item e-mail's send button: checks the chosen address, asks, writes the item sheet, gathers
// the item's attachments, hands one message to the e-mail add-in and reports the outcome.
#include <array>
#include <optional>

#include "alerts/frmEMail.h"
#include "alerts/notifymail.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "reports/print/itemsheet.h"
#include "reports/print/page.h"
#include "reports/reportstate.h"
#include "siblings/sibling.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace alerts {

namespace {

// The text after the first "·" of a list entry, trimmed.
std::string afterDot(const std::string& entry) {
  // The dot takes more than one byte in UTF-8, so its whole encoded size is skipped. "A·B" gives
  // "B", "A·B·C" gives "B·C", and an entry without a dot gives "".
  const auto dot = entry.find("\u00B7");
  return dot == std::string::npos ? std::string()
                                  : vb::Trim(entry.substr(dot + std::string("\u00B7").size()));
}

// A typed address reaches the e-mail add-in as the message's recipient: one address holding the
// at sign, without blanks, list separators, angle brackets, quotes or control characters.
bool acceptableAddress(const std::string& typed) {
  // Blanks around the address are trimmed before the test, so only those inside it reject it. The
  // bytes are compared as unsigned, which keeps non-ASCII characters from counting as control
  // characters.
  const std::string address = vb::Trim(typed);
  if (address.find('@') == std::string::npos) return false;
  for (unsigned char c : address)
    if (c < 0x20 || c == 0x7F || c == ' ' || c == ',' || c == ';' || c == '<' || c == '>' || c == '"')
      return false;
  return true;
}

// The selected item of the main window ("" without one).
std::string selectedItem() {
  std::string item;
  host::ignoreErrors([&] {
    if (ui::Form* main = catalog::lookupWindow("frmMain")) item = main->text("Text1").Text();
  });
  return item;
}

void setMainPointer(int pointer) {
  host::ignoreErrors([&] {
    if (ui::Form* main = catalog::lookupWindow("frmMain")) main->setMousePointer(pointer);
  });
}

// The attachment paths of the item, at most five, in the order read, each as the disk names it
// (stored upper-cased), so that the e-mail add-in finds the file.
std::array<std::string, 5> itemAttachments(const std::string& item) {
  // Slots that no row fills stay "", and the caller passes them on as they are.
  std::array<std::string, 5> attached;
  dao::Database db =
      dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false, dao::connectString());
  dao::Recordset rs = db.OpenRecordset("Select * from Attach where PartNumber = ?", {item});
  // Rows past the fifth are read but not kept. A row with a blank path still uses up its slot.
  for (std::size_t n = 0; !rs.EOF_(); rs.MoveNext(), ++n)
    if (n < attached.size()) attached[n] = vb::Trim(shared::textOf(rs["AttachPath"].Value()));
  rs.Close();
  db.Close();
  for (std::string& path : attached)
    if (!path.empty()) path = dao::resolvePath(path);
  return attached;
}

}  // namespace

// The checks run first and each one that fails returns with the window still open, so the user can
// correct the entry. Nothing is built or sent before the confirmation. Once a send has been
// attempted the window closes, whatever the outcome.
void frmEMail::cmdSend_Click() {
  ui::OptionButton& supplier = option("Option3");
  ui::OptionButton& account = option("Option4");
  ui::OptionButton& typed = option("Option5");
  if (!supplier.Enabled() && !account.Enabled() && !typed.Enabled()) {
    ui::MsgBox("No available selections for sending e-mail(s). Please contact your administrator.",
               ui::vbCritical, "Invalid Configuration");
    return;
  }
  const std::pair<ui::OptionButton*, const char*> fields[] = {
      {&supplier, "Combo1"}, {&account, "Combo2"}, {&typed, "Text1"}};
  // Only the source that is both chosen and enabled needs a value; when its field is blank, the
  // focus moves there without a message. The first letter of the control's name tells a combo box
  // from a text box.
  for (const auto& [source, field] : fields) {
    const std::string value = field[0] == 'C' ? combo(field).Text() : text(field).Text();
    if (source->Value() && source->Enabled() && vb::Trim(value).empty()) {
      host::ignoreErrors([&] { control(field).SetFocus(); });
      return;
    }
  }
  if (!supplier.Value() && !account.Value() && !typed.Value()) {
    ui::MsgBox("Please select a sender option.", ui::vbCritical, "Invalid Selection");
    return;
  }
  if (typed.Value() && !acceptableAddress(text("Text1").Text())) {
    ui::MsgBox("System cannot send e-mail because it doesn't appear a valid e-mail address has been entered.",
               ui::vbCritical, "Invalid Address");
    // Selects the whole address, so that typing replaces it. A focus error is ignored because the
    // message was already shown.
    host::ignoreErrors([&] {
      ui::TextBox& address = text("Text1");
      address.SetFocus();
      address.setSelStart(0);
      address.setSelLength(static_cast<int>(vb::Len(address.Text())));
    });
    return;
  }
  // The second button, No, is the default, so pressing Enter by reflex does not send.
  if (ui::MsgBox("Are you sure you want to send this item via e-mail?",
                 ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, "Confirmation Required") != ui::vbYes)
    return;

  std::string recipient;
  if (supplier.Value()) {
    // A supplier entry may carry more text behind the address, so it is cut at the first blank:
    // "X·ABC (Main)" gives "abc". Without a blank, find returns npos and the whole text is kept.
    // An account entry is neither cut nor lower-cased.
    const std::string address = afterDot(combo("Combo1").Text());
    recipient = vb::LCase(vb::Trim(address.substr(0, address.find(' '))));
  } else if (account.Value()) {
    recipient = afterDot(combo("Combo2").Text());
  } else {
    recipient = vb::Trim(text("Text1").Text());
  }

  const host::HostContext& c = host::ctx();
  const std::string item = vb::UCase(vb::Trim(selectedItem()));
  std::array<std::string, 5> attached;
  bool attachmentsRead = true;
  // A failed read is only noted here. It is raised in the try block below, so the user learns of
  // it in the closing message and no mail leaves without its attachments.
  if (check("chkAttach").Value() == 1)
    attachmentsRead = host::ignoreErrors([&] { attached = itemAttachments(item); });

  // The flag is shared report state and must be true only while the sheet is built. Errors from
  // the build are swallowed, so the line that clears the flag is always reached; built then stays
  // false.
  reports::reportState().PrintForEMail = true;
  bool built = false;
  host::ignoreErrors([&] { built = reports::BuildItemSheet(item); });
  reports::reportState().PrintForEMail = false;
  ui::DoEvents();
  if (!built) {
    // The sheet's failure was shown; no other page goes out in its place.
    setMainPointer(ui::vbDefault);
    return;
  }

  const std::string page = reports::pagePath();
  const bool html = option("Option1").Value();
  const std::string subject = "Inventory Item " + vb::Trim(selectedItem());
  // SendMail takes these texts by position, so their order and number must stay. The two empty
  // strings hold their places ahead of the second subject, and the last text is the body: the
  // page's path for HTML, the typed notes otherwise.
  const std::vector<std::string> texts{host::hostAccessValue(),
                                       hostFolderArgument(c.HostSysPath),
                                       hostFolderArgument(c.HostLogPath),
                                       "TALLIMAR",
                                       subject,
                                       c.UserAccount,
                                       c.UserName,
                                       c.UserEMail,
                                       GetLocalComputerName(),
                                       c.HostSiteName,
                                       "NORMAL",
                                       recipient,
                                       recipient,
                                       c.UserEMail,
                                       c.UserEMail,
                                       "",
                                       "",
                                       subject,
                                       html ? page : text("txtNotes").Text()};
  // Both forms pass five paths. In HTML form the page is the body and all five slots go to the
  // item's files. As plain text the page takes the first slot, followed by the item's first four
  // files.
  const std::vector<std::string> attachments =
      html ? std::vector<std::string>(attached.begin(), attached.end())
           : std::vector<std::string>{page, attached[0], attached[1], attached[2], attached[3]};

  // An empty result means success. Each failure, whether returned by the add-in or thrown on the
  // way, becomes text here, so one test below decides which message is shown.
  std::string result;
  try {
    if (!attachmentsRead) throw std::runtime_error("The item's attachments could not be read.");
    std::optional<siblings::Sibling> mailer = siblings::Sibling::create("Corvane.clsMain");
    if (!mailer) throw siblings::Error(siblings::CannotCreate, "ActiveX component can't create object");
    result = mailer->SendMail(texts, html ? 1 : 0, attachments);
  } catch (const siblings::Error& e) {
    result = e.what();
  } catch (const std::exception& e) {
    result = e.what();
  }
  if (vb::Trim(result).empty())
    ui::MsgBox("E-Mail has been sent successfully.", ui::vbInformation, "Success");
  else
    ui::MsgBox("E-Mail was not sent successfully.\r\n(" + result + ")", ui::vbCritical, "Error");
  setMainPointer(ui::vbDefault);
  Unload();
}

}  // namespace alerts
