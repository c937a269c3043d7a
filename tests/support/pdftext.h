// The text of a PDF file as a reader copies it out, by poppler's pdftotext (which `make deps`
// installs), so that a test reads a printout as its reader does.
#pragma once

#include <string>

namespace testsupport {

// The text of the pages, each line as pdftotext lays it out (-layout), no-break spaces as blanks.
// Fails the test and gives "" when the file cannot be read.
std::string pdfText(const std::string& pdfFile);

}  // namespace testsupport
