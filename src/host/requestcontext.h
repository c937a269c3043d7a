// The host context of one host request. A request works under the user, level, date order and
// data folder it brings; when it returns (normally, by an error, or once a window it opened has
// closed) the values the program had before it are back, so that the main window's own work goes
// on under the store-keeper's name, level, date order and folder. Requests are served one at a
// time and their windows are modal, so whatever runs while one is served is that request's work.
//
// Given back: UserName, UserLevel, MonthFirst, DataPath, CheckOutEquipment, SitePath and the
// sibling add-ins' folders. DataPath stays as the request set it when the program had none (a
// process that only serves the host): the windows that iView, eView and eqView leave open read
// their data there. The site's option flags and settings that a request reads afresh (LoadOptions,
// the check-out settings, the retention days) stay: they are the site's stored values, the same
// the main window reads.
#pragma once

#include <string>
#include <vector>

#include "host/context.h"
#include "host/dateorder.h"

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

  // Whether a host request is being served now: the main window's start-up waits until it returns.
  static bool serving();

 private:
  std::vector<std::string> before_;
  std::string dataPath_;
  DateOrderScope dates_;  // the date order before the request, given back as it goes
};

}  // namespace host
