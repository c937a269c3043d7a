#include "host/requestcontext.h"

#include "platform/platform.h"
#include "vb/strings.h"

namespace host {

namespace {

int& requestsServed() {
  static int count = 0;
  return count;
}

bool blank(const std::string& text) {
  return vb::Trim(text).empty();
}

// The text values a request may set, given back as they were when it returns.
constexpr std::string HostContext::*kGivenBack[] = {
    &HostContext::UserName,        &HostContext::UserLevel,       &HostContext::CheckOutEquipment,
    &HostContext::SitePath,        &HostContext::PelloryDataPath, &HostContext::DravlinDataPath,
    &HostContext::SorbeckDataPath, &HostContext::OmbraneDataPath, &HostContext::CorvaneAppPath,
    &HostContext::CorvaneDataPath};

}  // namespace

RequestContext::RequestContext() : dataPath_(ctx().DataPath), dates_(ctx().MonthFirst) {
  for (const auto value : kGivenBack) before_.push_back(ctx().*value);
  ++requestsServed();
}

RequestContext::~RequestContext() {
  --requestsServed();
  HostContext& c = ctx();
  for (std::size_t i = 0; i < before_.size(); ++i) c.*kGivenBack[i] = before_[i];
  if (!dataPath_.empty()) c.DataPath = dataPath_;
}

void RequestContext::user(const std::string& name) {
  HostContext& c = ctx();
  if (!blank(name))
    c.UserName = name;
  else if (blank(c.UserName))
    c.UserName = platform::LoginName();
}

void RequestContext::level(const std::string& level) {
  if (!blank(level)) ctx().UserLevel = level;
}

void RequestContext::dateOrder(bool monthFirst) {
  ctx().MonthFirst = monthFirst;
}

void RequestContext::dataFolder(const std::string& folder) {
  ctx().DataPath = folder;
}

bool RequestContext::serving() {
  return requestsServed() > 0;
}

}  // namespace host
