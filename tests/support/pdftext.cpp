/*
 * Runs pdftotext with its output sent to standard output, and turns each failure into a test
 * failure plus an empty text.
 */
#include "support/pdftext.h"

#include <gtest/gtest.h>

#include <QProcess>

#include "vb/strings.h"

namespace testsupport {

std::string pdfText(const std::string& pdfFile) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", QString::fromStdString(pdfFile), "-"});
  // False both when the program cannot be started and when it is still running after 60 seconds.
  if (!p.waitForFinished(60000)) {
    ADD_FAILURE() << "pdftotext did not run (make deps installs poppler-utils)";
    return "";
  }
  if (p.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext could not read " << pdfFile << ": " << p.readAllStandardError().toStdString();
    return "";
  }
  return vb::Replace(p.readAllStandardOutput().toStdString(), "\xC2\xA0", " ");
}

}  // namespace testsupport
