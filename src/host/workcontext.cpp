#include "host/workcontext.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "dao/dao.h"
#include "host/context.h"
#include "host/options.h"
#include "host/settings.h"
#include "ui/carrying.h"
#include "vb/strings.h"

namespace host {

class WorkContext {
 public:
  explicit WorkContext(unsigned born) : generation(born) {}
  const unsigned generation;
  bool entered = false;  // it has taken the values current when it was first entered
  bool ended = false;    // its work is over; only the windows it left open keep it
  std::string leftOpen;  // the window its work leaves open when it ends ("" for none)
  // The parts it keeps while it is not the active one; an empty one: the part's first value.
  std::vector<std::any> kept;
};

namespace {

struct Part {
  std::function<std::any()> take;
  std::function<void(std::any)> put;
  std::any first;  // the value when the part was added
  std::any fresh;  // the value a new context starts with; none: the value current then
};

// The host context's values that belong to the work: the user, level and date order of a request
// and everything read from the site's files.
constexpr std::string HostContext::*kTexts[] = {
    &HostContext::UserName,        &HostContext::UserLevel,       &HostContext::CheckOutEquipment,
    &HostContext::DataPath,        &HostContext::SitePath,        &HostContext::OptionFlags,
    &HostContext::PelloryDataPath, &HostContext::DravlinDataPath, &HostContext::SorbeckDataPath,
    &HostContext::OmbraneDataPath, &HostContext::CorvaneAppPath,  &HostContext::CorvaneDataPath};

struct WorkFields {
  std::array<std::string, std::size(kTexts)> texts;
  int SuperUser = 0;
  bool MonthFirst = true;
};

WorkFields takeFields() {
  const HostContext& c = ctx();
  WorkFields f;
  for (std::size_t i = 0; i < std::size(kTexts); ++i) f.texts[i] = c.*kTexts[i];
  f.SuperUser = c.SuperUser;
  f.MonthFirst = c.MonthFirst;
  return f;
}

void putFields(const WorkFields& f) {
  HostContext& c = ctx();
  for (std::size_t i = 0; i < std::size(kTexts); ++i) c.*kTexts[i] = f.texts[i];
  c.SuperUser = f.SuperUser;
  c.MonthFirst = f.MonthFirst;
}

std::vector<Part> hostParts() {
  std::vector<Part> parts;
  const auto add = [&](std::function<std::any()> take, std::function<void(std::any)> put) {
    std::any first = take();
    parts.push_back({std::move(take), std::move(put), std::move(first), {}});
  };
  add([] { return std::any(takeFields()); },
      [](std::any kept) { putFields(std::any_cast<const WorkFields&>(kept)); });
  add([] { return std::any(options()); },
      [](std::any kept) { options() = std::any_cast<OptionsState>(std::move(kept)); });
  add([] { return std::any(settings()); },
      [](std::any kept) { settings() = std::any_cast<SettingsState>(std::move(kept)); });
  // The spellings of the folders the work was given, beside the upper-cased paths it stores.
  add([] { return std::any(dao::givenSpellings()); },
      [](std::any kept) {
        dao::givenSpellings() = std::any_cast<std::vector<std::string>>(std::move(kept));
      });
  return parts;
}

struct Contexts {
  std::vector<Part> parts = hostParts();
  unsigned generation = 0;
  WorkContextPtr desk = fresh(true);
  WorkContextPtr active = desk;

  WorkContextPtr fresh(bool entered) {
    auto context = std::make_shared<WorkContext>(generation);
    context->entered = entered;
    return context;
  }
};

Contexts& contexts() {
  static Contexts c;
  return c;
}

// The program's values become those of `to`; those of the active context are kept in it.
void enter(const WorkContextPtr& to) {
  Contexts& all = contexts();
  if (to == all.active) return;
  WorkContext& from = *all.active;
  from.kept.resize(all.parts.size());
  for (std::size_t i = 0; i < all.parts.size(); ++i) from.kept[i] = all.parts[i].take();
  if (to->entered) {
    to->kept.resize(all.parts.size());
    for (std::size_t i = 0; i < all.parts.size(); ++i)
      all.parts[i].put(to->kept[i].has_value() ? std::move(to->kept[i]) : all.parts[i].first);
  } else {
    for (const Part& part : all.parts)
      if (part.fresh.has_value()) part.put(part.fresh);
  }
  to->entered = true;
  to->kept.clear();  // its values are the program's now
  all.active = to;
}

bool current(const WorkContextPtr& context) {
  return context && context->generation == contexts().generation;
}

}  // namespace

WorkContextPtr deskContext() {
  return contexts().desk;
}

WorkContextPtr activeContext() {
  return contexts().active;
}

WorkContextPtr newContext() {
  return contexts().fresh(false);
}

ContextScope::ContextScope(WorkContextPtr context) {
  if (!current(context) || context == contexts().active) return;
  before_ = contexts().active;
  enter(context);
}

ContextScope::~ContextScope() {
  if (current(before_)) enter(before_);
}

void addContextPart(std::function<std::any()> take, std::function<void(std::any)> put, std::any fresh) {
  std::any first = take();
  contexts().parts.push_back({std::move(take), std::move(put), std::move(first), std::move(fresh)});
}

namespace {

// A folder as found on disk (folders may differ only in case), upper-cased where it cannot be
// found, without trailing separators.
std::string folderKey(const std::string& path) {
  std::string folder = vb::Trim(path);
  try {
    folder = dao::resolvePath(folder);
  } catch (const dao::Error&) {
    folder = vb::UCase(folder);
  }
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

// The data folder `context` works on: the program's when it is the active one, else the one it
// keeps (the first value when it has kept none yet).
std::string dataFolderOf(const WorkContextPtr& context) {
  if (context == contexts().active) return ctx().DataPath;
  const std::any& kept = context->entered && !context->kept.empty() && context->kept[0].has_value()
                             ? context->kept[0]
                             : contexts().parts[0].first;
  const std::size_t dataPath =
      std::find(std::begin(kTexts), std::end(kTexts), &HostContext::DataPath) - std::begin(kTexts);
  return std::any_cast<const WorkFields&>(kept).texts[dataPath];
}

// What a window working in `context` adds to its caption: the site folder, where the context works
// on another one than the desk.
std::string siteCaption(const std::shared_ptr<void>& carried) {
  const auto context = std::static_pointer_cast<WorkContext>(carried);
  if (context->generation != contexts().generation || context == contexts().desk) return "";
  const std::string folder = dataFolderOf(context);
  if (vb::Trim(folder).empty() || folderKey(folder) == folderKey(dataFolderOf(contexts().desk))) return "";
  std::string shown = vb::Trim(folder);
  try {
    shown = dao::resolvePath(shown);
  } catch (const dao::Error&) {
  }
  return "[Site: " + shown + "]";
}

// Whether the work of `asker` takes over a window that `holder` has open: `holder` ended and left
// open the window that `asker` leaves open too.
bool takesOver(const std::shared_ptr<void>& holder, const std::shared_ptr<void>& asker) {
  const auto from = std::static_pointer_cast<WorkContext>(holder);
  const auto to = std::static_pointer_cast<WorkContext>(asker);
  return current(from) && current(to) && from->ended && !from->leftOpen.empty() &&
         from->leftOpen == to->leftOpen;
}

}  // namespace

void leavesOpen(const WorkContextPtr& context, const std::string& window) {
  if (context && context != contexts().desk) context->leftOpen = window;
}

void workEnded(const WorkContextPtr& context) {
  if (context && context != contexts().desk) context->ended = true;
}

std::string siteKey() {
  return folderKey(ctx().DataPath);
}

void carryContexts() {
  ui::setCarrying({[] { return std::static_pointer_cast<void>(activeContext()); },
                   [](const std::shared_ptr<void>& context, const std::function<void()>& handler) {
                     const ContextScope scope(std::static_pointer_cast<WorkContext>(context));
                     handler();
                   },
                   siteCaption, takesOver});
}

void resetContexts() {
  Contexts& all = contexts();
  ++all.generation;
  all.desk = all.fresh(true);
  all.active = all.desk;
}

}  // namespace host
