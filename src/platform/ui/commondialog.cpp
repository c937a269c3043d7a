#include "ui/commondialog.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

#include "ui/dialogs.h"

namespace ui {
namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

bool isPattern(const QString& name) {
  return name.contains('*') || name.contains('?');
}

// The patterns of a list ("*.BMP;*.JPG" or "*.bmp *.jpg"), each also in lower and upper case:
// file names on this system tell case apart, the patterns were written for one that does not.
// "*.*", every file there, is "*" here.
QString patternsOf(const QString& list) {
  QStringList out;
  for (QString p : list.split(QRegularExpression("[; ]"), Qt::SkipEmptyParts)) {
    if (p == "*.*") p = "*";
    for (const QString& v : {p, p.toLower(), p.toUpper()})
      if (!out.contains(v)) out << v;
  }
  return out.join(' ');
}

}  // namespace

CommonDialog::CommonDialog(Form& form, std::string name) : Control(form, std::move(name), nullptr) {}

std::string CommonDialog::dialogFilter() const {
  const QString name = qs(fileName_);
  const QString fromName = isPattern(name) ? patternsOf(name) : QString("*");
  const QStringList parts = qs(filter_).split('|');
  QStringList out;
  if (filter_.empty()) {
    out << "Files (" + fromName + ")";
  } else if (parts.size() == 1) {
    // A description alone, maybe with its patterns in brackets ("CSV File (*.csv)"); without
    // them the file name's pattern lists the files.
    static const QRegularExpression bracketed(R"(^(.*)\(([^()]*)\)\s*$)");
    const auto m = bracketed.match(parts[0]);
    if (m.hasMatch() && isPattern(m.captured(2)))
      out << m.captured(1).trimmed() + " (" + patternsOf(m.captured(2)) + ")";
    else
      out << parts[0].trimmed() + " (" + fromName + ")";
  } else {
    for (int i = 0; i + 1 < parts.size(); i += 2) {
      QString description = parts[i];
      description.remove(QRegularExpression(R"(\s*\([^()]*\)\s*$)"));
      out << description.trimmed() + " (" + patternsOf(parts[i + 1]) + ")";
    }
  }
  return out.join(";;").toStdString();
}

void CommonDialog::ShowOpen() {
  const QString name = qs(fileName_);
  std::string start = initDir_;
  if (!fileName_.empty() && !isPattern(name)) start = QDir(qs(initDir_)).filePath(name).toStdString();
  const std::string chosen = FileOpen(title_, dialogFilter(), start);
  if (!chosen.empty()) fileName_ = chosen;
}

void CommonDialog::ShowSave() {
  const QString name = qs(fileName_);
  const std::string chosen = FileSave(title_, dialogFilter(), initDir_, isPattern(name) ? "" : fileName_);
  if (!chosen.empty()) fileName_ = chosen;
}

void CommonDialog::ShowColor() {
  std::int32_t colour = colour_;
  if (ChooseColor(colour, title_)) colour_ = colour;
}

bool CommonDialog::setProperty(std::string_view name, std::string_view value) {
  const std::string v(value);
  if (name == "FileName")
    setFileName(v);
  else if (name == "Filter")
    setFilter(v);
  else if (name == "DialogTitle")
    setDialogTitle(v);
  else if (name == "InitDir")
    setInitDir(v);
  else if (name == "Color")
    setColor(propertyInt(value));
  else if (name == "Flags" || name == "CancelError") {
    // the dialogs ask for a name the user may type; a cancel never raises an error
  } else
    return Control::setProperty(name, value);
  return true;
}

}  // namespace ui
