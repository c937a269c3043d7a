// The context of one host request (host/workcontext.h). A request works under the user, level,
// date order and data folder it brings, on the host's site for its requests (SetOverride's folder,
// else SitePath), and under that site's values: reading them is the request's first step
// (readSite), and a request that cannot read them answers False and does nothing. It starts from
// the desk's values, whatever window is active when it is served. When it returns (normally, by an
// error, or once a window it opened has closed) the program's values are again exactly those of
// the work before it: the main window's own work goes on under the store-keeper's name, level,
// date order, folders, option flags, settings and retention. A window the request leaves open
// (the item summary of iView, the link window of eView and eqView) keeps the request's context,
// and so do the windows its buttons open. Requests are served one at a time and their windows are
// modal, so whatever runs while one is served is that request's work, or a window's that carries
// its own context.
#pragma once

#include <functional>
#include <string>

#include "host/workcontext.h"

namespace host {

class RequestContext {
 public:
  RequestContext();
  ~RequestContext();
  RequestContext(const RequestContext&) = delete;
  RequestContext& operator=(const RequestContext&) = delete;

  // The request's user: the name given. A name left out or blank keeps the program's user (the
  // store-keeper of the main window, or the host's signed-in user); where there is none, the
  // account the program runs under, so that every row and log line of the request names someone.
  void user(const std::string& name);
  // The request's level: the one given; one left out or blank keeps the program's.
  void level(const std::string& level);
  void dateOrder(bool monthFirst);
  void dataFolder(const std::string& folder);
  // The request leaves `window` open for its caller when it returns. The next request that leaves
  // the same window open refills that window (and takes over the windows its buttons opened) in
  // place of opening another over it.
  void leavesOpen(const std::string& window);

  // Reads the values of the site in the request's data folder: its option row and what it gives,
  // its settings rows, retention and super users (whether the request's user is one), and, on a
  // site other than the desk's (or when `siblings` asks), the sibling add-ins' folders for it.
  // False, with the host log line "ERROR: <member> : Could not retrieve data from database.
  // (<error>)" under the request's user, when the option row or the settings cannot be read.
  // Call it once user, level and folder are set.
  bool readSite(const std::string& member, bool siblings = false);

  // Whether a host request is being served now: the main window's start-up waits until it returns.
  static bool serving();

 private:
  ContextScope desk_;  // the request starts from the desk's values
  std::string deskSite_;
  WorkContextPtr context_;
  ContextScope own_;
};

// Work that a host request must not come into: while one is open, a request that arrives waits
// its turn (app/bus.cpp) and is served once the last closes. The reorder requests being sent to
// the purchasing add-in hold one: a request on another site would tell the add-in its own site
// between the site told and the requests sent.
class RequestsWait {
 public:
  RequestsWait();
  ~RequestsWait();
  RequestsWait(const RequestsWait&) = delete;
  RequestsWait& operator=(const RequestsWait&) = delete;
  static bool open();
};

// The caller of the host request being carried out. The bus names it for the request's lifetime.
// Work that waited for the user in a window of the request (an allocation dialog) asks before it
// books what the user chose: a caller that left the bus meanwhile would never learn that it was
// done, and would ask again.
class RequestCaller {
 public:
  // `present` answers whether the caller is still there to read the request's answer.
  explicit RequestCaller(std::function<bool()> present);
  ~RequestCaller();
  RequestCaller(const RequestCaller&) = delete;
  RequestCaller& operator=(const RequestCaller&) = delete;

  // True while the request may still be carried out (and outside requests). Otherwise false,
  // after the host log line "ERROR: <member> : Its caller left the bus while <what> was open;
  // nothing was done." and a box that tells the user.
  static bool stillThere(const std::string& member, const std::string& what);
};

// The host's site for its requests: the folder of SetOverride when the host set one, else SitePath.
std::string requestSitePath();

}  // namespace host
