// Three buttons of the main window that hand the user over to services outside the program: a
// reminder for the selected item in the host (Command27), the host's calendar (Command46) and the
// e-mail window for the selected item when the e-mail add-in is installed (Command37).
#pragma once

namespace ui {
class Form;
}

namespace workorders {

// A reminder for the item selected in `main` (its List2 entry, Text1 and Text3), due ReminderDays
// from today. Switched off by the host (RemindersOff) or refused to read-only users unless the
// host allows them (ROReminders); without a selected item shown "Missing Selection", and a failure of
// the host library is said in a box ("Reminder Failed").
void CreateItemReminder(ui::Form& main);
// The host's calendar, for viewing; VM175 after the last failed attempt.
void ShowHostCalendar();
// The e-mail window for the item selected in `main`, when the e-mail add-in can be reached;
// without a selected item "Missing Selection".
void OpenItemEMail(ui::Form& main);

}  // namespace workorders
