// Sibling add-in discovery: asks each sibling of the host family for its data folder (and the
// e-mail add-in also for its program folder) and keeps the answers in the host context. A
// sibling that is not there leaves its folders as they were (empty in a fresh process: absent).
//
// A sibling add-in serves every program on the session bus and answers for the site folder it was
// told last, by whichever program. So no program relies on what was told before: each member of a
// sibling called through SiteSibling is preceded by its SetOverride with the site folder of the
// work at hand (SitePath of the work now; the empty folder, the sibling's own, where the work has
// none). The e-mail add-in keeps no site's files and is told none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "siblings/sibling.h"
#include "vb/variant.h"

namespace host {

void DetectSiblingAddIns();

// A sibling add-in (contact, equipment, maintenance, purchasing) reached for the work at hand.
// Every call through it tells the sibling the work's site folder first; a telling of this
// program's that another came into while it waited for the sibling (a host request served
// meanwhile) is made again, so that the member goes out right after the work's own folder.
// Errors of the telling and of the member reach the caller as siblings::Error; a member whose
// telling failed is not called.
class SiteSibling {
 public:
  // nullopt when the sibling is not on the bus.
  static std::optional<SiteSibling> create(const std::string& className);
  // The same, siblings::Error (CannotCreate) when it is not.
  static SiteSibling open(const std::string& className);

  // Only the telling: SetOverride with the work's site folder.
  void tell();
  std::string DLOC();
  vb::Variant call(const std::string& member, const std::vector<vb::Variant>& args = {});

 private:
  SiteSibling(siblings::Sibling sibling, std::string className);
  siblings::Sibling sibling_;
  std::string key_;  // the class name, upper case
};

}  // namespace host
