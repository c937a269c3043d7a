// A host request run once with each I/O fault of iofaults::eachFault, its answer held to what the
// data files hold after it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct RequestFaults {
  std::function<bool()> request;        // the request as the host sends it: True or False
  std::function<std::string()> stored;  // what the files hold (storedRows)
  // What the request leaves for the host or the user, line by line: the host log's lines (a
  // warning begins "WARNING: "), or the titles of the boxes shown.
  std::function<std::vector<std::string>()> log;
  std::string before, done;       // what the files hold before the request and after it, met by no fault
  std::string error;              // the start of the one line a failed request leaves
  std::function<void()> restore;  // back to the files as they were before
};

// For each fault: True with `done` stored and nothing but a warning left; False with `before`
// stored and one line starting with `error` left, and then the same request sent again (no
// fault) answers True with `done` stored. The files are restored after each. Answers how many
// times the request answered False.
int eachFaultOfRequest(const RequestFaults& r);

}  // namespace testsupport
