// The send step of every automatic e-mail notification and what the senders share: the e-mail
// address of a host account, this computer's name, the reorder trigger as stored, and the
// pieces of the notifications' HTML bodies. The texts that go into a body are HTML-escaped, so
// that an item's description or a user's note shows as typed and cannot add markup.
#pragma once

#include <string>
#include <vector>

namespace alerts {

// This computer's name; "" when the system does not give it.
std::string GetLocalComputerName();

// The e-mail address (trimmed) of the host account whose EmpName is `account`, from EMPS of the
// host's g_udat.mdb; "" when there is none. Retried as VM272; "" after the last attempt.
std::string GetEmployeeEMail(const std::string& account);

// Re-reads the reorder trigger (eKeys row REQOPT) into ReorderAtOrBelow: 0 when the row is
// missing; errors leave it as it was.
void LoadReorderNotifyOption();

// One notification rule row's turn: looks up the address of `account`, hands one e-mail to the
// e-mail add-in unless there is no address (or, with skipOwnAddress, it is the sender's own),
// shows the add-in's refusal in an "Error" box, then pauses. Failures (no e-mail add-in, a
// failed call) are thrown to the calling notification.
void SendNotificationMail(const std::string& account, const std::string& item, const std::string& subject,
                          const std::string& htmlBody, bool skipOwnAddress);

// Serves the rule rows `accounts` in order, each through SendNotificationMail. A failing turn
// ends the run; the run starts again up to `attempts` times in all, serving only the rows that
// no earlier run served, so nobody receives the e-mail twice. False after the last failed run,
// with the failure in LastError: the caller reports it.
bool sendToRecipients(const std::vector<std::string>& accounts, const std::string& item,
                      const std::string& subject, const std::string& htmlBody, bool skipOwnAddress,
                      int attempts);

// A host folder as the e-mail add-in takes it (arguments 2 and 3 of SendMail): ending in "\".
std::string hostFolderArgument(const std::string& folder);
// A label line of a notification body: `label` padded with blanks to `width`, "<b>", the value
// (escaped) and `tail`, with every blank of the whole line written as "&nbsp;".
std::string notifyLine(const std::string& label, int width, const std::string& value,
                       const std::string& tail = "</b><br>");
// The closing line of every notification, naming the site unless it is blank or "$ACTIVE GROUP".
std::string notifyFooter();
// The item part of an item text ("ITEM: description"): the text before the first colon, or the
// whole text without one, trimmed.
std::string itemOfItemText(const std::string& itemText);

}  // namespace alerts
