/*
 * Implements a host object whose calls unlock in steps: the access value, then the date format,
 * then the folder, with require refusing a call made too early. The log, alert and reminder
 * methods build one tab-separated line each and append it through the same file helpers, and
 * readAlerts parses the alert lines back. Company texts come from an ini file in the folder set on
 * the object. The access value and the calendar and browser hooks are shared by the whole process,
 * while the step, format, folder and user belong to each object.
 */
#include "hostlib/kelvast.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCalendarWidget>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "dao/dao.h"
#include "dao/paths.h"
#include "ui/stacking.h"
#include "vb/dates.h"
#include "vb/error.h"
#include "vb/format.h"
#include "vb/links.h"

namespace hostlib {

namespace {

// Starts from the default on first use; a later setAccessValue applies to all objects that are
// still to be unlocked.
std::string& accessSetting() {
  static std::string value = defaultAccessValue();
  return value;
}

// Each CR and LF becomes one space, so a CRLF leaves two and the length stays the same.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

// The folder of a path the caller gives, matched as the data layer matches paths; "" when it is
// not an existing folder.
std::string existingFolder(const std::string& path) {
  // Passed to is_directory so that a failed check counts as no folder instead of throwing.
  // Together with the catch below, callers need to test only for an empty result.
  std::error_code ec;
  std::string folder;
  try {
    if (!path.empty()) folder = dao::resolvePath(path);
  } catch (const dao::Error&) {
    return {};
  }
  return !folder.empty() && std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

// Appends `text` to the file `name` of a folder found by existingFolder: only to a regular file
// reached as the link rule follows links (a link at its name or on its way that is not followed,
// a pipe or a device: WriteFailed with the reason, nothing written). A new file takes 0666 less
// the umask.
void appendTo(const std::string& folder, const char* name, const std::string& text) {
  const std::string file = (std::filesystem::path(folder) / name).string();
  std::optional<vb::RefusedLink> refused;
  // O_NONBLOCK keeps the open from waiting on a pipe that has no reader, and O_NOCTTY keeps a
  // terminal from becoming the controlling one. O_APPEND puts each write at the current end of the
  // file, also when another process has added lines meanwhile.
  const int fd = vb::openFollowed(file, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY, 0666, refused);
  if (refused)
    throw Error(WriteFailed, "Path/File access error (" +
                                 dao::detail::refusedLinkError(*refused, file).Description() + ")");
  // A pipe without a reader is refused by the open (ENXIO), one with a reader after it.
  const auto notRegular = [&] {
    return Error(WriteFailed, "Path/File access error (" + file + " is not a regular file)");
  };
  if (fd < 0 && errno == ENXIO) throw notRegular();
  if (fd < 0) throw Error(WriteFailed, "Path/File access error (" + file + ": " + std::strerror(errno) + ")");
  // Asks the open descriptor, not the name, so the file judged is the one written even if the name
  // is replaced in between.
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  std::size_t done = 0;
  // A write may take only part of the text: if 60 of 100 bytes go out, the next turn starts at
  // byte 60. An interrupted call is repeated, and another error or a zero count ends the loop with
  // done short of the size.
  while (regular && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // Both failures are thrown only after the close, so the descriptor is released on these paths
  // too.
  if (!regular) throw notRegular();
  if (done < text.size()) throw Error(WriteFailed, "Path/File access error");
}

// appendTo, where a line refused goes to standard error with the reason, so that it is not lost.
void appendOrTell(const std::string& folder, const char* name, const std::string& text) {
  try {
    appendTo(folder, name, text);
  } catch (const Error& e) {
    // The entry's own final newline is dropped because the message supplies one. The error is then
    // rethrown, so the caller still learns that nothing was recorded as asked.
    const std::string line = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
    std::fprintf(stderr, "tallimar: %s: %s (not written: %s)\n", name, oneLine(line).c_str(), e.what());
    throw;
  }
}

// The lines of the file `name` of a folder found by existingFolder, read as appendTo writes it:
// none where it is missing, no regular file or reached through a link that is not followed.
std::vector<std::string> linesOf(const std::string& folder, const char* name) {
  std::optional<vb::RefusedLink> refused;
  // O_NONBLOCK lets the open of a pipe without a writer return at once; the regular-file test
  // below then leaves it unread.
  const int fd = vb::openFollowed((std::filesystem::path(folder) / name).string(),
                                  O_RDONLY | O_NONBLOCK | O_NOCTTY, 0, refused);
  std::vector<std::string> lines;
  if (fd < 0) return lines;
  struct stat st {};
  std::string bytes;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    char buffer[65536];
    // A count of 0 is the end of the file. A read error other than an interruption also ends the
    // loop, and the bytes read so far are still split into lines.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  // A final newline adds no empty line, and a last line without one still counts: both "a\nb\n"
  // and "a\nb" give two lines. Empty lines in the middle are kept.
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Alert fields keep every character: backslash, tab, CR and LF are written as escapes, so that
// one alert is one line of the file.
std::string escapeField(const std::string& text) {
  // The backslash has to be escaped as well. Otherwise a backslash followed by the letter t in the
  // text would read back as a tab.
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Undoes escapeField. A backslash before any character other than t, r or n yields that character,
// which is how a doubled backslash becomes one; a lone backslash at the end is kept.
std::string unescapeField(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
  }
  return out;
}

// Splits on raw tabs before unescaping, since a tab inside a field is still in its escaped form
// then. Empty fields are kept, so a line with nine tabs gives ten fields and an empty line gives
// one.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    // For the last field tab is npos, and substr cuts the oversized length to the rest of the
    // line.
    fields.push_back(unescapeField(line.substr(start, tab - start)));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// While no hook is installed, gLoadCal shows the real dialog.
CalendarHook& calendarHook() {
  static CalendarHook hook;
  return hook;
}

// The calendar as a modal dialog; nullopt when cancelled, and at once on a headless screen.
std::optional<vb::DateTime> showCalendar(vb::DateTime opensOn, int style) {
  if (QGuiApplication::platformName() == "offscreen") return std::nullopt;
  // Lives on the stack and owns the widgets created below as its children, so they go with it on
  // every return.
  QDialog dialog;
  // Style 3 changes only the title and the grid; other values share the plain look.
  dialog.setWindowTitle(style == 3 ? "Select a Date" : "Calendar");
  auto* layout = new QVBoxLayout(&dialog);
  auto* calendar = new QCalendarWidget(&dialog);
  const vb::CivilDate c = vb::toCivil(opensOn);
  calendar->setSelectedDate(QDate(c.year, c.month, c.day));
  calendar->setGridVisible(style == 3);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Double-clicking a date or pressing Enter on it accepts the dialog just as OK does.
  QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
  layout->addWidget(calendar);
  layout->addWidget(buttons);
  if (ui::execInFront(dialog) != QDialog::Accepted) return std::nullopt;
  const QDate d = calendar->selectedDate();
  return vb::DateSerial(d.year(), d.month(), d.day());
}

}  // namespace

void setCalendarHook(CalendarHook hook) {
  calendarHook() = std::move(hook);
}

const std::string& accessValue() {
  return accessSetting();
}
void setAccessValue(const std::string& value) {
  accessSetting() = value;
}
std::string defaultAccessValue() {
  return "KV7TL";
}

// Compares steps by their order, so a later step also satisfies an earlier requirement: after
// KelvastPath, a call that needs DateFormatSet still passes. New steps must be placed in the
// enumeration with this in mind.
void ClsKelvast::require(Step atLeast) const {
  if (step_ < atLeast) throw Error(AccessDenied, "Permission denied");
}

// Succeeds once per object. After that the step is no longer Created, so even the right value is
// denied. A wrong value leaves the step as it was.
void ClsKelvast::setBSLMS(const std::string& value) {
  if (step_ != Step::Created || value != accessValue()) throw Error(AccessDenied, "Permission denied");
  step_ = Step::Unlocked;
}

void ClsKelvast::setDTFormat(const std::string& format) {
  require(Step::Unlocked);
  dateFormat_ = format;
  // Moves on only from Unlocked, so changing the format after the folder was set does not throw
  // the object back a step.
  if (step_ == Step::Unlocked) step_ = Step::DateFormatSet;
}

// The folder is stored unchecked. writeLog and companyText look it up at each use and raise
// PathNotFound there, and the call may be repeated to switch folders.
void ClsKelvast::KelvastPath(const std::string& folder) {
  require(Step::DateFormatSet);
  folder_ = folder;
  step_ = Step::PathSet;
}

void ClsKelvast::writeLog(const std::string& line, const std::string& user) {
  require(Step::PathSet);
  const std::string folder = existingFolder(folder_);
  if (folder.empty()) throw Error(PathNotFound, "Path not found");

  // One reading of the clock serves both date and time, so an entry made around midnight cannot
  // pair the old day with the new time.
  const vb::DateTime now = vb::Now();
  const std::string date = vb::Format(now, dateFormat_.empty() ? "yyyy-mm-dd" : dateFormat_);
  // The date goes through oneLine too, because the caller's format may itself contain line breaks.
  const std::string entry =
      oneLine(date) + '\t' + vb::Format(now, "hh:nn:ss") + '\t' + oneLine(user) + '\t' + oneLine(line) + '\n';

  appendTo(folder, LogFileName, entry);
}

// Needs no KelvastPath, since the folder comes with the call. The folder, the user fields and the
// priority of 1 to 4 are all checked before anything is written. Failure to write is reported on
// standard error and thrown.
void ClsKelvast::CAlert(std::string& hostDBPath, std::string& userDBPath, std::string& userAccount,
                        std::string& userName, const std::string& caller, const std::string& recipient,
                        const std::string& dueDate, std::int16_t& priority, std::string& message,
                        const std::string& progID, std::string& item) {
  require(Step::DateFormatSet);
  const std::string folder = existingFolder(hostDBPath);
  if (folder.empty()) throw Error(PathNotFound, "Path not found");
  if (userDBPath.empty() || userAccount.empty())
    throw Error(InvalidCall, "Invalid procedure call or argument");
  if (priority < 1 || priority > 4) throw Error(InvalidCall, "Invalid procedure call or argument");

  const vb::DateTime now = vb::Now();
  const std::string raised =
      vb::Format(now, dateFormat_.empty() ? "yyyy-mm-dd" : dateFormat_) + " " + vb::Format(now, "hh:nn:ss");
  std::string entry;
  // The order is the file format that readAlerts relies on. The first field holds at least a space
  // and the time, so entry is not empty afterwards and an empty later field still gets its tab.
  for (const std::string* field : std::initializer_list<const std::string*>{
           &raised, &userAccount, &userName, &caller, &recipient, &dueDate, &message, &progID, &item}) {
    if (!entry.empty()) entry += '\t';
    entry += escapeField(*field);
    // Compares addresses, not texts, so another field with the same content does not match. The
    // priority thus follows the due date as the seventh of ten fields.
    if (field == &dueDate) entry += '\t' + std::to_string(priority);
  }
  appendOrTell(folder, AlertFileName, entry + '\n');
}

// A missing folder or file gives an empty list, not an error. Alerts come back in file order.
std::vector<HostAlert> readAlerts(const std::string& hostDBPath) {
  std::vector<HostAlert> alerts;
  const std::string folder = existingFolder(hostDBPath);
  if (folder.empty()) return alerts;
  for (const std::string& line : linesOf(folder, AlertFileName)) {
    const std::vector<std::string> f = splitTabs(line);
    // Lines with another number of fields are skipped, which also makes the fixed indexes below
    // valid.
    if (f.size() != 10) continue;
    // The 4 only fills the priority's place until the next line sets it from the seventh field.
    HostAlert a{f[0], f[1], f[2], f[3], f[4], f[5], 4, f[7], f[8], f[9]};
    // The leading zero gives stoi a digit to start on: "3" is read as "03" and gives 3, an empty
    // field gives 0.
    a.priority = static_cast<std::int16_t>(std::stoi("0" + f[6]));
    alerts.push_back(std::move(a));
  }
  return alerts;
}

// item counts from 1, and count must equal the length of the table chosen by section, because the
// range check here is the only guard on the index below.
std::string ClsKelvast::companyText(const char* section, int item, int count) {
  require(Step::PathSet);
  if (item < 1 || item > count) throw vb::RuntimeError(vb::InvalidProcedureCall);
  static const char* const company[] = {"Name", "Address1",  "Address2", "City",   "State",
                                        "Zip",  "Telephone", "Fax",      "WebSite"};
  static const char* const support[] = {"Administrator", "AdministratorPhone", "SupportNumber",
                                        "SupportEMail"};
  const std::string folder = existingFolder(folder_);
  if (folder.empty()) throw Error(PathNotFound, "Path not found");
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::path(folder) / CompanyFileName;
  // A file reached through a link that is not followed holds no company text; the file judged is
  // the file read.
  std::optional<vb::RefusedLink> refused;
  const vb::HeldPlace held = vb::heldFileOf(file.string(), refused);
  // A missing file gives an empty text, the same answer as a key that the ini file lacks.
  if (!std::filesystem::exists(file, ec) || !held.folder) return "";
  QSettings ini(QString::fromStdString(held.held()), QSettings::IniFormat);
  const char* key = (std::string(section) == "Company" ? company : support)[item - 1];
  return ini.value(QString(section) + "/" + key).toString().toStdString();
}

// Items 1 to 9 follow the company table, so 4 reads the City key.
std::string ClsKelvast::compinfo(int item) {
  return companyText("Company", item, 9);
}

// Items 1 to 4 follow the support table, so 4 reads the SupportEMail key.
std::string ClsKelvast::gSupport(int item) {
  return companyText("Support", item, 4);
}

std::string ClsKelvast::gLoadCal(int style) {
  require(Step::DateFormatSet);
  vb::DateTime opensOn = vb::Date();
  // The calendar opens on today unless curDate_ holds a date or a text that parses as one; other
  // contents are passed over without an error.
  if (curDate_.type() == vb::VarType::Date) {
    opensOn = curDate_.asDate();
  } else if (curDate_.isString()) {
    if (auto d = vb::parseDate(curDate_.asString())) opensOn = *d;
  }
  const std::optional<vb::DateTime> picked =
      calendarHook() ? calendarHook()(opensOn, style) : showCalendar(opensOn, style);
  // With noClick_ set the calendar is still shown, but the choice is dropped and the result is the
  // same empty text as for a cancel.
  if (!picked || noClick_ != 0) return "";
  // DateValue removes the time of day, and the order of day and month follows the regional
  // setting.
  return vb::Format(vb::DateValue(vb::Variant(*picked)), vb::monthFirst() ? "mm/dd/yyyy" : "dd/mm/yyyy");
}

// The two unnamed arguments are ignored. The name and account kept here take precedence over those
// later passed to RemCreate.
void ClsKelvast::DetUser(const std::string& name, const std::string&, const std::string&,
                         const std::string& account) {
  require(Step::Unlocked);
  userName_ = name;
  userAccount_ = account;
}

void ClsKelvast::RemCreate(const std::string& userDBPath, const std::string& userName,
                           const std::string& created, const std::string& due, const std::string& notes,
                           std::uint8_t, const std::string& source, const std::string& text,
                           const std::string& account, const std::string&) {
  require(Step::DateFormatSet);
  const std::string folder = existingFolder(userDBPath);
  if (folder.empty()) throw Error(PathNotFound, "Path not found");
  // Name and account fall back to the arguments separately, so a stored name can be combined with
  // the caller's account.
  const std::string who = userName_.empty() ? userName : userName_;
  const std::string accountOf = userAccount_.empty() ? account : userAccount_;
  // The account comes before the name and the notes come last, unlike the order of the parameters.
  const std::string entry = oneLine(created) + '\t' + oneLine(due) + '\t' + oneLine(accountOf) + '\t' +
                            oneLine(who) + '\t' + oneLine(source) + '\t' + oneLine(text) + '\t' +
                            oneLine(notes) + '\n';
  appendOrTell(folder, ReminderFileName, entry);
}

namespace {

BrowserHook& browserHook() {
  static BrowserHook hook;
  return hook;
}

}  // namespace

// Replaces the hook for all objects; while one is set, gBrowser does not call the desktop.
void setBrowserHook(BrowserHook hook) {
  browserHook() = std::move(hook);
}

void ClsKelvast::gBrowser(const std::string& address, int, int) {
  require(Step::DateFormatSet);
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // Checked before the hook is asked, so it applies to both ways of opening. The scheme is
  // compared in lower case: HTTPS passes, while file or mailto raises InvalidCall.
  if (!url.isValid() || (scheme != "http" && scheme != "https"))
    throw Error(InvalidCall, "Invalid procedure call or argument");
  const bool started = browserHook() ? browserHook()(address) : QDesktopServices::openUrl(url);
  if (!started) throw Error(InvalidCall, "Invalid procedure call or argument");
}

// The caller owns the object, and each new one has to go through the steps for itself.
std::unique_ptr<ClsKelvast> CreateClsKelvast() {
  return std::make_unique<ClsKelvast>();
}

}  // namespace hostlib
