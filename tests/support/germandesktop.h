// A German desktop (de_DE.UTF-8: a decimal comma, day-first dates), as people in Germany run the
// program. Suites named GermanDesktop* of a test folder marked GERMAN run apart under that locale,
// set before the process starts (cmake/Tallimar.cmake); `make deps` generates it.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// While it lives, the C library's numbers (LC_NUMERIC) follow de_DE.UTF-8 ("22,4"), as a
// library's later setlocale could leave them, whatever the process's environment: what the
// program writes or reads must not ask them. Fails the test when the locale is not installed.
class GermanCNumbers {
 public:
  GermanCNumbers();
  ~GermanCNumbers();
  GermanCNumbers(const GermanCNumbers&) = delete;
  GermanCNumbers& operator=(const GermanCNumbers&) = delete;
};

// A member of the GermanDesktop* suites' fixtures: fails the test unless the process runs under a
// locale whose decimal mark is "," (the CTest test <folder>_german), and keeps the C library's
// numbers German while it lives.
class GermanDesktop : public GermanCNumbers {
 public:
  GermanDesktop();
};

// The numbers of the first sheet of an .xlsx file as its XML writes them: every cell value (<v>)
// and every column width (width="...").
std::vector<std::string> sheetNumbers(const std::string& path);

}  // namespace testsupport
