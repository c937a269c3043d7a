#include "host/siblingsdetect.h"

#include <optional>
#include <string>

#include "host/context.h"
#include "host/retry.h"
#include "siblings/sibling.h"
#include "vb/strings.h"

namespace host {

namespace {

struct SiblingAddIn {
  const char* className;
  std::string HostContext::*dataPath;
  bool toldSitePath;
  std::string HostContext::*appPath;  // asked of the e-mail add-in only
};

const SiblingAddIn kSiblings[] = {
    {"pellory.clsmain", &HostContext::PelloryDataPath, true, nullptr},
    {"dravlin.clsmain", &HostContext::DravlinDataPath, true, nullptr},
    {"sorbeck.clsmain", &HostContext::SorbeckDataPath, true, nullptr},
    {"ombrane.clsmain", &HostContext::OmbraneDataPath, true, nullptr},
    {"Corvane.clsMain", &HostContext::CorvaneDataPath, false, &HostContext::CorvaneAppPath},
};

}  // namespace

void DetectSiblingAddIns() {
  HostContext& c = ctx();
  for (const SiblingAddIn& addIn : kSiblings) {
    // Each step is skipped when it fails; one sibling's failure never stops the others.
    std::optional<siblings::Sibling> sibling;
    ignoreErrors([&] { sibling = siblings::Sibling::create(addIn.className); });
    if (!sibling) continue;
    if (addIn.toldSitePath && !vb::Trim(c.SitePath).empty())
      ignoreErrors([&] { sibling->SetOverride(c.SitePath, siblings::addInKey()); });
    if (addIn.appPath) ignoreErrors([&] { c.*addIn.appPath = sibling->CLOC(); });
    ignoreErrors([&] { c.*addIn.dataPath = sibling->DLOC(); });
  }
}

}  // namespace host
