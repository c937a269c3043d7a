// The catalogue of the built-in reports: eight groups of the report menu's tree and, in tree
// order, each report's number (its node key is "_" and the number) and caption. Three captions
// depend on the reorder trigger REQOPT ("below" or "at or below" the reorder point).
#pragma once

#include <string>
#include <vector>

namespace reports {

struct ReportGroup {
  const char* key;      // "N1" ... "N8"
  const char* caption;  // "Item Reports (20)"
};

struct CatalogueEntry {
  const char* group;  // the group's key
  int number;         // the report number
  const char* caption;
  const char* captionAtOrBelow = nullptr;  // the caption while ReorderAtOrBelow is set
};

const std::vector<ReportGroup>& reportGroups();
const std::vector<CatalogueEntry>& reportCatalogue();
// The caption of a report as the tree shows it now ("" for an unknown number).
std::string reportCaption(int number);

}  // namespace reports
