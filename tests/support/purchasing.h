// The purchasing add-in's data file gOBMain.mdb as Tallimar reads it: requisitions (Header, open
// or closed) and their lines (Details: the item, the quantity requested and the quantity already
// received, both as text).
//
// Usage:
//   testsupport::writeRequisitions(site.root() + "/ombrane", {{"A1", "10", "4"}, {"A1", "5", "0", false}});
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct RequisitionLine {
  std::string item, requested, received = "0";
  bool open = true;  // on an open requisition, or on a closed one
};

// Creates `folder` and gOBMain.mdb in it, replacing one that is there, with one open and one
// closed requisition holding the lines; OmbraneDataPath of the host context then names `folder`.
void writeRequisitions(const std::string& folder, const std::vector<RequisitionLine>& lines);

}  // namespace testsupport
