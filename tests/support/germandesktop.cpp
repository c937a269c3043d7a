/*
 * Puts the C library's numbers under a German locale for an object's lifetime, checks that the
 * process itself uses a decimal comma, and reads a sheet's numbers as raw text.
 */
#include "support/germandesktop.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <QRegularExpression>
#include <QString>

#include "platform/platform.h"
#include "workbook/package.h"

namespace testsupport {

GermanCNumbers::GermanCNumbers() {
  // On failure setlocale changes nothing, and the test runs on, marked as failed.
  EXPECT_NE(::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not installed (make deps)";
}

GermanCNumbers::~GermanCNumbers() {
  ::setlocale(LC_NUMERIC, "C");
}

GermanDesktop::GermanDesktop() {
  EXPECT_EQ(platform::UserDecimalMark(), ",")
      << "a GermanDesktop suite runs under LC_ALL=de_DE.UTF-8 (the CTest test <folder>_german)";
}

std::vector<std::string> sheetNumbers(const std::string& path) {
  const workbook::detail::Package package(path);
  const QString xml = QString::fromUtf8(package.part(package.firstSheetPart()));
  std::vector<std::string> numbers;
  static const QRegularExpression pattern(QStringLiteral("<v>([^<]*)</v>|\\bwidth=\"([^\"]*)\""));
  for (auto it = pattern.globalMatch(xml); it.hasNext();) {
    // Group 1 is a cell's value, group 2 a width; matches keep the XML's order.
    const QRegularExpressionMatch m = it.next();
    numbers.push_back((m.hasCaptured(1) ? m.captured(1) : m.captured(2)).toStdString());
  }
  return numbers;
}

}  // namespace testsupport
