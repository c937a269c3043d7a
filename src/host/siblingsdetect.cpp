#include "host/siblingsdetect.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "host/context.h"
#include "host/retry.h"
#include "vb/strings.h"

namespace host {

namespace {

// The siblings told the site folder, in the order asked, with the globals of their answers.
struct SiblingAddIn {
  const char* className;
  std::string HostContext::*dataPath;
};

const SiblingAddIn kSiblings[] = {
    {"pellory.clsmain", &HostContext::PelloryDataPath},
    {"dravlin.clsmain", &HostContext::DravlinDataPath},
    {"sorbeck.clsmain", &HostContext::SorbeckDataPath},
    {"ombrane.clsmain", &HostContext::OmbraneDataPath},
};

// How many tellings of each sibling this program has begun, by upper-cased class name.
std::map<std::string, std::uint64_t>& tellings() {
  static std::map<std::string, std::uint64_t> counts;
  return counts;
}

// Tellings in a row that others come into before the telling gives up.
constexpr int kTellingAttempts = 10;

}  // namespace

SiteSibling::SiteSibling(siblings::Sibling sibling, std::string className)
    : sibling_(std::move(sibling)), key_(vb::UCase(className)) {}

std::optional<SiteSibling> SiteSibling::create(const std::string& className) {
  std::optional<siblings::Sibling> sibling = siblings::Sibling::create(className);
  if (!sibling) return std::nullopt;
  return SiteSibling(std::move(*sibling), className);
}

SiteSibling SiteSibling::open(const std::string& className) {
  std::optional<SiteSibling> sibling = create(className);
  if (!sibling) throw siblings::Error(siblings::CannotCreate, className);
  return std::move(*sibling);
}

void SiteSibling::tell() {
  // The wait for the sibling's answer serves the bus: a request served there tells the sibling
  // its own folder, and the telling is made again for this work.
  for (int attempt = 0; attempt < kTellingAttempts; ++attempt) {
    const std::uint64_t mine = ++tellings()[key_];
    const std::string site = ctx().SitePath;
    sibling_.SetOverride(vb::Trim(site).empty() ? std::string() : site, siblings::addInKey());
    if (tellings()[key_] == mine) return;
  }
  throw siblings::Error(siblings::CallFailed, "SetOverride: the site folder could not be told");
}

std::string SiteSibling::DLOC() {
  tell();
  return sibling_.DLOC();
}

vb::Variant SiteSibling::call(const std::string& member, const std::vector<vb::Variant>& args) {
  tell();
  return sibling_.call(member, args);
}

void DetectSiblingAddIns() {
  HostContext& c = ctx();
  // Each step is skipped when it fails; one sibling's failure never stops the others. A sibling
  // whose telling fails keeps its folder: its answer could be another site's.
  for (const SiblingAddIn& addIn : kSiblings) {
    std::optional<SiteSibling> sibling;
    ignoreErrors([&] { sibling = SiteSibling::create(addIn.className); });
    if (sibling) ignoreErrors([&] { c.*addIn.dataPath = sibling->DLOC(); });
  }
  // The e-mail add-in is told no site folder.
  std::optional<siblings::Sibling> mail;
  ignoreErrors([&] { mail = siblings::Sibling::create("Corvane.clsMain"); });
  if (!mail) return;
  ignoreErrors([&] { c.CorvaneAppPath = mail->CLOC(); });
  ignoreErrors([&] { c.CorvaneDataPath = mail->DLOC(); });
}

}  // namespace host
