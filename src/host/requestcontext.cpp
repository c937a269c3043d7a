/*
 * Gives each host request its own work context and ends it when the request returns. The
 * constructor enters the desk's context, copies it and moves to the request's site; the caller
 * then sets user, level, date order and folder, and calls readSite, which loads that site's
 * values. Static counters tell whether a request is being served or held back, and a static slot
 * holds the test for whether the caller is still present.
 */
#include "host/requestcontext.h"

#include "dao/dao.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/hostlog.h"
#include "host/options.h"
#include "host/retry.h"
#include "host/settings.h"
#include "host/siblingsdetect.h"
#include "platform/platform.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace host {

namespace {

int& requestsServed() {
  static int count = 0;
  return count;
}

// A count and not a flag: with two holders, requests stay held until both are gone.
int& requestsHeld() {
  static int count = 0;
  return count;
}

std::function<bool()>& requestCaller() {
  static std::function<bool()> present;
  return present;
}

bool blank(const std::string& text) {
  return vb::Trim(text).empty();
}

// The sibling add-ins' folders the host context holds.
constexpr std::string HostContext::*kSiblingFolders[] = {
    &HostContext::PelloryDataPath, &HostContext::DravlinDataPath, &HostContext::SorbeckDataPath,
    &HostContext::OmbraneDataPath, &HostContext::CorvaneAppPath,  &HostContext::CorvaneDataPath};

}  // namespace

RequestCaller::RequestCaller(std::function<bool()> present) {
  requestCaller() = std::move(present);
}

RequestCaller::~RequestCaller() {
  // Empties the slot and does not restore an earlier caller, so two of these objects must not
  // overlap.
  requestCaller() = nullptr;
}

bool RequestCaller::stillThere(const std::string& member, const std::string& what) {
  const std::function<bool()>& present = requestCaller();
  if (!present || present()) return true;
  // A failing log line or box must not replace the refusal with an error.
  ignoreErrors([&] {
    WriteHostLog("ERROR: " + member + " : Its caller left the bus while " + what +
                 " was open; nothing was done.");
    ui::MsgBox("Nothing was booked: the program that sent this request has left. It may send it again.",
               ui::vbExclamation, "Request Withdrawn");
  });
  return false;
}

std::string requestSitePath() {
  const HostContext& c = ctx();
  return c.RequestSitePath ? *c.RequestSitePath : c.SitePath;
}

// The desk's context is entered first (members start in their order), so deskSite_ is the desk's.
RequestContext::RequestContext()
    : desk_(deskContext()), deskSite_(ctx().SitePath), context_(newContext()), own_(context_) {
  // ctx() is already the request's own context here, so the desk's SitePath stays untouched.
  ctx().SitePath = requestSitePath();
  // SetOverride's folder is kept upper-cased; its files are found in the host's spelling.
  if (ctx().RequestSitePath) dao::keepSpelling(ctx().RequestSiteSpelling);
  ++requestsServed();
}

RequestContext::~RequestContext() {
  --requestsServed();
  // Runs while own_ and desk_ are still in force; they are released afterwards, in that order.
  workEnded(context_);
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

void RequestContext::leavesOpen(const std::string& window) {
  host::leavesOpen(context_, window);
}

bool RequestContext::readSite(const std::string& member, bool siblings) {
  DataRoutine routine;
  // No report from the routine itself: the failure is logged below under the member's name, and no
  // box is shown.
  routine.report = Report::None;
  if (!runDataRoutine(routine, readSiteValues)) {
    ignoreErrors([&] {
      WriteHostLog("ERROR: " + member + " : Could not retrieve data from database. (" + ctx().LastError +
                   ")");
    });
    return false;
  }
  HostContext& c = ctx();
  // Whether the request's user is a super user of this site (administrators hold every right).
  c.SuperUser = 0;
  // A level of "1" or a blank one leads to the list check; "2" and above leave SuperUser at 0.
  if (vb::Val(c.UserLevel) < 2) CheckSuperUser();
  // Another site's sibling add-ins keep their files elsewhere: those the desk found are not its.
  const bool otherSite = !sameFolder(c.SitePath, deskSite_);
  // Cleared ahead of the detection, whose errors are ignored: if it fails, the folders are empty
  // and not the desk's.
  if (otherSite)
    for (const auto folder : kSiblingFolders) (c.*folder).clear();
  if (otherSite || siblings) ignoreErrors(DetectSiblingAddIns);
  return true;
}

bool RequestContext::serving() {
  return requestsServed() > 0;
}

RequestsWait::RequestsWait() {
  ++requestsHeld();
}

RequestsWait::~RequestsWait() {
  --requestsHeld();
}

bool RequestsWait::open() {
  return requestsHeld() > 0;
}

}  // namespace host
