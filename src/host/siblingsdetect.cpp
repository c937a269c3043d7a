#include "host/siblingsdetect.h"

#include <optional>
#include <set>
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

// The siblings this program last told a site folder that was not empty.
std::set<std::string>& toldAFolder() {
  static std::set<std::string> classes;
  return classes;
}

}  // namespace

void TellSiblingTheSite(siblings::Sibling& sibling, const std::string& className,
                        const std::string& sitePath) {
  const std::string key = vb::UCase(className);
  if (!vb::Trim(sitePath).empty()) {
    sibling.SetOverride(sitePath, siblings::addInKey());
    toldAFolder().insert(key);
  } else if (toldAFolder().contains(key)) {
    sibling.SetOverride("", siblings::addInKey());
    toldAFolder().erase(key);
  }
}

void DetectSiblingAddIns() {
  HostContext& c = ctx();
  for (const SiblingAddIn& addIn : kSiblings) {
    // Each step is skipped when it fails; one sibling's failure never stops the others.
    std::optional<siblings::Sibling> sibling;
    ignoreErrors([&] { sibling = siblings::Sibling::create(addIn.className); });
    if (!sibling) continue;
    if (addIn.toldSitePath) ignoreErrors([&] { TellSiblingTheSite(*sibling, addIn.className, c.SitePath); });
    if (addIn.appPath) ignoreErrors([&] { c.*addIn.appPath = sibling->CLOC(); });
    ignoreErrors([&] { c.*addIn.dataPath = sibling->DLOC(); });
  }
}

}  // namespace host
