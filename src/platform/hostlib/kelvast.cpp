#include "hostlib/kelvast.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QSettings>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>

#include "dao/dao.h"
#include "vb/dates.h"
#include "vb/error.h"
#include "vb/format.h"

namespace hostlib {

namespace {

std::string& accessSetting() {
  static std::string value = defaultAccessValue();
  return value;
}

std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

CalendarHook& calendarHook() {
  static CalendarHook hook;
  return hook;
}

// The calendar as a modal dialog; nullopt when cancelled, and at once on a headless screen.
std::optional<vb::DateTime> showCalendar(vb::DateTime opensOn, int style) {
  if (QGuiApplication::platformName() == "offscreen") return std::nullopt;
  QDialog dialog;
  dialog.setWindowTitle(style == 3 ? "Select a Date" : "Calendar");
  auto* layout = new QVBoxLayout(&dialog);
  auto* calendar = new QCalendarWidget(&dialog);
  const vb::CivilDate c = vb::toCivil(opensOn);
  calendar->setSelectedDate(QDate(c.year, c.month, c.day));
  calendar->setGridVisible(style == 3);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
  layout->addWidget(calendar);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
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

void ClsKelvast::require(Step atLeast) const {
  if (step_ < atLeast) throw Error(AccessDenied, "Permission denied");
}

void ClsKelvast::setBSLMS(const std::string& value) {
  if (step_ != Step::Created || value != accessValue()) throw Error(AccessDenied, "Permission denied");
  step_ = Step::Unlocked;
}

void ClsKelvast::setDTFormat(const std::string& format) {
  require(Step::Unlocked);
  dateFormat_ = format;
  if (step_ == Step::Unlocked) step_ = Step::DateFormatSet;
}

void ClsKelvast::KelvastPath(const std::string& folder) {
  require(Step::DateFormatSet);
  folder_ = folder;
  step_ = Step::PathSet;
}

void ClsKelvast::writeLog(const std::string& line, const std::string& user) {
  require(Step::PathSet);
  std::error_code ec;
  const std::string folder = folder_.empty() ? std::string() : dao::resolvePath(folder_);
  if (folder.empty() || !std::filesystem::is_directory(folder, ec))
    throw Error(PathNotFound, "Path not found");

  const vb::DateTime now = vb::Now();
  const std::string date = vb::Format(now, dateFormat_.empty() ? "yyyy-mm-dd" : dateFormat_);
  const std::string entry =
      oneLine(date) + '\t' + vb::Format(now, "hh:nn:ss") + '\t' + oneLine(user) + '\t' + oneLine(line) + '\n';

  std::ofstream out(std::filesystem::path(folder) / LogFileName, std::ios::app | std::ios::binary);
  out << entry;
  out.flush();
  if (!out) throw Error(WriteFailed, "Path/File access error");
}

std::string ClsKelvast::companyText(const char* section, int item, int count) {
  require(Step::PathSet);
  if (item < 1 || item > count) throw vb::RuntimeError(vb::InvalidProcedureCall);
  static const char* const company[] = {"Name", "Address1",  "Address2", "City",   "State",
                                        "Zip",  "Telephone", "Fax",      "WebSite"};
  static const char* const support[] = {"Administrator", "AdministratorPhone", "SupportNumber",
                                        "SupportEMail"};
  std::error_code ec;
  const std::string folder = folder_.empty() ? std::string() : dao::resolvePath(folder_);
  if (folder.empty() || !std::filesystem::is_directory(folder, ec))
    throw Error(PathNotFound, "Path not found");
  const std::filesystem::path file = std::filesystem::path(folder) / CompanyFileName;
  if (!std::filesystem::exists(file, ec)) return "";
  QSettings ini(QString::fromStdString(file.string()), QSettings::IniFormat);
  const char* key = (std::string(section) == "Company" ? company : support)[item - 1];
  return ini.value(QString(section) + "/" + key).toString().toStdString();
}

std::string ClsKelvast::compinfo(int item) {
  return companyText("Company", item, 9);
}

std::string ClsKelvast::gSupport(int item) {
  return companyText("Support", item, 4);
}

std::string ClsKelvast::gLoadCal(int style) {
  require(Step::DateFormatSet);
  vb::DateTime opensOn = vb::Date();
  if (curDate_.type() == vb::VarType::Date) {
    opensOn = curDate_.asDate();
  } else if (curDate_.isString()) {
    if (auto d = vb::parseDate(curDate_.asString())) opensOn = *d;
  }
  const std::optional<vb::DateTime> picked =
      calendarHook() ? calendarHook()(opensOn, style) : showCalendar(opensOn, style);
  if (!picked || noClick_ != 0) return "";
  return vb::Format(vb::DateValue(vb::Variant(*picked)), vb::monthFirst() ? "mm/dd/yyyy" : "dd/mm/yyyy");
}

std::unique_ptr<ClsKelvast> CreateClsKelvast() {
  return std::make_unique<ClsKelvast>();
}

}  // namespace hostlib
