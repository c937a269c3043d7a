/*
 * Hands the user over to a reminder, a calendar and a mail window, each opened from a main-window
 * button. The reminder and the calendar each create a new host library object, configure it
 * through its setters and then make the single call that does the work. A failure there is caught
 * and ends in a message box, so it does not reach the button that started it. The mail window
 * belongs to the program itself, and is filled first and opened only once its add-in answers.
 */
#include "workorders/hostlaunchers.h"

#include <algorithm>

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "hostlib/kelvast.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"
#include "workorders/maintenance.h"

namespace workorders {

namespace {

// ListIndex is negative while no row is selected; that case gives "" instead of indexing the list.
std::string selectedEntry(ui::Form& main) {
  ui::ListBox& list = main.list("List2");
  return list.ListIndex() < 0 ? std::string() : list.List(list.ListIndex());
}

}  // namespace

void CreateItemReminder(ui::Form& main) {
  bool selected = false;
  // An error while the controls are read leaves `selected` false, so it ends in the same refusal
  // as an empty selection.
  host::ignoreErrors([&] {
    selected = !vb::Trim(selectedEntry(main)).empty() && !vb::Trim(main.text("Text1").Text()).empty();
  });
  if (!selected) {
    shared::refuseMissingSelection();
    return;
  }
  const host::HostContext& c = host::ctx();
  try {
    if (c.RemindersOff != 0) {
      ui::MsgBox("Reminder creation has been disabled.\r\nContact your administrator for details.",
                 ui::vbInformation, "Inactive Feature");
      return;
    }
    // Both values must match exactly: level "0" is refused for every ROReminders value except 1.
    if (c.UserLevel == "0" && c.ROReminders != 1) {
      ui::MsgBox("You are not allowed to create reminders.", ui::vbCritical, "Invalid Access");
      return;
    }
    const std::unique_ptr<hostlib::ClsKelvast> lib = hostlib::CreateClsKelvast();
    lib->setBSLMS(host::hostAccessValue());
    lib->setDTFormat(c.DateFormat);
    lib->DetUser(c.UserName, c.UserEMail, c.UserTitle, c.UserAccount);
    // The day is read once, so the creation and due dates stay ReminderDays apart even when
    // midnight passes between the two lines.
    const vb::DateTime today = vb::Date();
    const std::string created = vb::Format(vb::Variant(today), "mm/dd/yyyy");
    // With ReminderDays "7" on 28 March the due text is 04/04 and the year. Both dates are written
    // as mm/dd/yyyy, whatever DateFormat the library was given.
    const std::string due =
        vb::Format(vb::Variant(vb::DateAdd("d", vb::Val(c.ReminderDays), today)), "mm/dd/yyyy");
    const std::string text = vb::Trim(main.text("Text1").Text()) + ": " + vb::Trim(main.text("Text3").Text());
    lib->RemCreate(c.UserDBPath, c.UserName, created, due, "", c.CalendarMode, "TALLIMAR.CLSMAIN", text,
                   c.UserAccount, c.HostDBPath);
  } catch (...) {
    // The host shows nothing for a reminder it did not take: the user learns it here.
    const std::string why = host::handledErrorText();
    // Already inside the handler, so an error from the box itself has to be swallowed or it would
    // leave the function.
    host::ignoreErrors([&] {
      ui::MsgBox("The reminder could not be created.\r\n(" + why + ")", ui::vbCritical, "Reminder Failed");
    });
  }
}

void ShowHostCalendar() {
  host::HostContext& c = host::ctx();
  c.RetryCount = 0;
  // At least one attempt is made: a RetryLimit of 0 gives 1, a limit of 3 gives 3.
  const int attempts = std::max<int>(1, c.RetryLimit);
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    try {
      const std::unique_ptr<hostlib::ClsKelvast> lib = hostlib::CreateClsKelvast();
      lib->setBSLMS(host::hostAccessValue());
      lib->setCurDate(vb::Variant(vb::Now()));
      lib->setDTFormat(c.DateFormat);
      lib->setNoClick(1);
      lib->gLoadCal(c.CalendarMode == 1 ? 3 : 2);
      // Success leaves from inside the loop, so the log line and box below are reached only when
      // every attempt has failed.
      return;
    } catch (...) {
      host::recordLastError();
      // Holds the failed attempts so far; a success on the third try leaves it at 2.
      c.RetryCount = attempt;
    }
  }
  host::WriteHostLog("ERROR: VM175 : DLL Call Failure");
  host::ignoreErrors([] {
    ui::MsgBox(
        "An incompatibility problem has been experienced with your DLL.\r\nYour KELVASTLIB.DLL file needs to "
        "be updated.",
        ui::vbCritical, "VM175 : DLL Call Failure");
  });
}

void OpenItemEMail(ui::Form& main) {
  if (vb::Trim(main.text("Text1").Text()).empty()) {
    shared::refuseMissingSelection();
    return;
  }
  ui::Form* mail = nullptr;
  host::ignoreErrors([&] {
    // The pointer is set before the caption and pictures, so an error in one of those still leaves
    // a window to open.
    mail = catalog::lookupWindow("frmEMail");
    if (mail == nullptr) return;
    mail->label("lblMsg").setCaption(selectedEntry(main));
    catalog::copyMainWindowPicture("Picture3", mail->picture("Picture4"));
    catalog::copyMainWindowPicture("picFade", mail->picture("Picture11"));
    // The divider under the message stays plain: a fade there stands alone mid-window.
  });
  // Checked before anything is shown: without the add-in the prepared window stays unopened.
  if (!siblings::Sibling::create(EMailClass)) {
    ui::MsgBox(
        "You do not have the Corvane add-in installed. This is required to use the e-mail "
        "functionality.\r\n\r\nFor more information, please visit www.varnoth.example.",
        ui::vbCritical, "Missing Add-In");
    return;
  }
  if (mail == nullptr)
    shared::runOpener(nullptr);  // says that this program has no e-mail window
  else
    shared::openWindow(*mail);
}

}  // namespace workorders
