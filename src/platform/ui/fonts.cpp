#include "ui/fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <map>

namespace ui {
namespace {

enum class Kind { Sans, Mono, Serif };

// Designed names (lower case) and the kind of face that matches their metrics.
const std::map<std::string, Kind>& standIns() {
  // Keys must be lower case without outer blanks, as faceFor looks names up in that form; any
  // other key would never match.
  static const std::map<std::string, Kind> table{
      {"arial", Kind::Sans},         {"helvetica", Kind::Sans},
      {"ms sans serif", Kind::Sans}, {"microsoft sans serif", Kind::Sans},
      {"ms shell dlg", Kind::Sans},  {"ms shell dlg 2", Kind::Sans},
      {"tahoma", Kind::Sans},        {"small fonts", Kind::Sans},
      {"system", Kind::Sans},        {"courier", Kind::Mono},
      {"courier new", Kind::Mono},   {"lucida console", Kind::Mono},
      {"fixedsys", Kind::Mono},      {"terminal", Kind::Mono},
      {"times", Kind::Serif},        {"times new roman", Kind::Serif},
      {"ms serif", Kind::Serif},
  };
  return table;
}

const char* faceOf(Kind kind) {
  switch (kind) {
    case Kind::Mono:
      return "Liberation Mono";
    case Kind::Serif:
      return "Liberation Serif";
    default:
      return "Liberation Sans";
  }
}

std::string lower(const std::string& s) {
  return QString::fromStdString(s).trimmed().toLower().toStdString();
}

}  // namespace

QString faceFor(const std::string& designName) {
  const auto it = standIns().find(lower(designName));
  return it == standIns().end() ? QString::fromStdString(designName) : QString(faceOf(it->second));
}

void applyFace(QFont& font, const std::string& designName) {
  const QString face = faceFor(designName);
  const QString design = QString::fromStdString(designName);
  // Qt tries families in order: "Courier New" gives Liberation Mono first, itself second.
  font.setFamilies(face == design ? QStringList{face} : QStringList{face, design});
  const QString family = face.toLower();
  const bool sans = family.contains("sans");
  // The hint counts when no listed family is installed. Sans is ruled out before serif because an
  // unlisted name like "Sans Serif" contains both words and would otherwise get the Serif hint.
  font.setStyleHint(family.contains("courier") || family.contains("mono")             ? QFont::Monospace
                    : !sans && (family.contains("times") || family.contains("serif")) ? QFont::Serif
                                                                                      : QFont::SansSerif);
}

}  // namespace ui
