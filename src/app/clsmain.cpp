#include "app/clsmain.h"

#include <optional>
#include <variant>

#include "catalog/mfgvendcost.h"
#include "dao/dao.h"
#include "details/frmInvView.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/options.h"
#include "host/requestcontext.h"
#include "host/retry.h"
#include "host/workcontext.h"
#include "relations/linktrees.h"
#include "shared/plainnumber.h"
#include "siblings/sibling.h"
#include "stock/enginestate.h"
#include "stock/receipt.h"
#include "stock/translaunch.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/strings.h"
#include "workorders/availability.h"
#include "workorders/consume.h"
#include "workorders/reservations.h"

namespace app {

using namespace host;

namespace {

// Where each item of a host collection goes, by position, and how it is converted.
using StringSlot = std::string HostContext::*;
using ByteSlot = std::uint8_t HostContext::*;
using DateSlot = vb::DateTime HostContext::*;
using Slot = std::variant<StringSlot, ByteSlot, DateSlot>;

const std::vector<Slot>& pathSlots() {
  static const std::vector<Slot> slots{&HostContext::HostPath1,   &HostContext::HostDBPath,
                                       &HostContext::HostSysPath, &HostContext::HostLogPath,
                                       &HostContext::UserDBPath,  &HostContext::HostSDatPath,
                                       &HostContext::HostLibPath, &HostContext::SitePath};
  return slots;
}

const std::vector<Slot>& userSlots() {
  static const std::vector<Slot> slots{
      &HostContext::UserAccount,   &HostContext::UserName,     &HostContext::UserTitle,
      &HostContext::UserClass,     &HostContext::UserInfo5,    &HostContext::UserInfo6,
      &HostContext::UserInfo7,     &HostContext::UserInfo8,    &HostContext::UserInfo9,
      &HostContext::UserInfo10,    &HostContext::UserInfo11,   &HostContext::UserWorkPhone,
      &HostContext::UserCellPhone, &HostContext::UserLevel,    &HostContext::UserDate,
      &HostContext::UserEMail,     &HostContext::UserMultiInst};
  return slots;
}

const std::vector<Slot>& flagSlots() {
  static const std::vector<Slot> slots{
      &HostContext::HostFlag1,    &HostContext::HostFlag2,    &HostContext::HostFlag3,
      &HostContext::HostFlag4,    &HostContext::RemindersOff, &HostContext::ROReminders,
      &HostContext::CalendarMode, &HostContext::ReminderDays, &HostContext::HostFlag9,
      &HostContext::DateFormat,   &HostContext::HostSiteName};
  return slots;
}

// Copies each item into its slot; an item that is missing or cannot be converted leaves the
// value as it was, and the following items are still taken.
void copyItems(const vb::Collection& items, const std::vector<Slot>& slots) {
  HostContext& c = ctx();
  const long count = std::min<long>(items.Count(), static_cast<long>(slots.size()));
  for (long i = 1; i <= count; ++i) {
    const vb::Variant& item = items.Item(i);
    ignoreErrors([&] {
      std::visit(
          [&](auto slot) {
            using T = std::remove_reference_t<decltype(c.*slot)>;
            if constexpr (std::is_same_v<T, std::string>) c.*slot = vb::CStr(item);
            if constexpr (std::is_same_v<T, std::uint8_t>) c.*slot = vb::CByte(item);
            if constexpr (std::is_same_v<T, vb::DateTime>) c.*slot = vb::CDate(item);
          },
          slots[static_cast<std::size_t>(i - 1)]);
    });
  }
}

// A plugged-in member, or the failed answer while its area has not set it. Errors of the
// member end in the failed answer too.
template <class R, class F, class... A>
R answer(const F& service, R failed, const A&... args) {
  R result = failed;
  if (service) ignoreErrors([&] { result = service(args...); });
  return result;
}

vb::Collection texts(std::initializer_list<const char*> items) {
  vb::Collection collection;
  for (const char* item : items) collection.Add(vb::Variant(item));
  return collection;
}

}  // namespace

std::string clsMain::Identify() {
  return "VTLMTallimar";
}

vb::Collection clsMain::Author() {
  return texts({"Varnoth Systems", "VELK", "6.2"});
}

std::string clsMain::coLogPic() {
  if (services().putLogoOnClipboard) ignoreErrors(services().putLogoOnClipboard);
  return "";
}

void clsMain::Drop() {
  endProcess();
}

vb::Collection clsMain::Register() {
  const ProgramVersion v = programVersion();
  vb::Collection c = texts({"Kelvast\u2122 Tallimar"});
  c.Add(vb::Variant("Version " + std::to_string(v.Major) + "." + std::to_string(v.Minor)));
  c.Add(vb::Variant(legalNotice()));
  c.Add(vb::Variant("January 26th, 2020"));
  c.Add(
      vb::Variant("Manages all aspects of inventory management such as inventory levels, reorder points, "
                  "part consumption, transaction recording, part substitutions, and more."));
  c.Add(vb::Variant("www.varnoth.example - support@varnoth.example"));
  return c;
}

void clsMain::M_Execute() {
  M_ExecAlert("");
}

// The host's collections and start requests are the desk's: they set its values, whatever window
// is active when they are served.
void clsMain::R_PATH(const vb::Collection& items) {
  const ContextScope desk(deskContext());
  const std::string site = ctx().SitePath;
  copyItems(items, pathSlots());
  // A site folder the host hands over afresh is its site for its requests too.
  if (items.Count() >= 8 && ctx().SitePath != site) ctx().RequestSitePath.reset();
  // Its files are found in the spelling the host gives, where stored paths upper-case it.
  if (!vb::Trim(ctx().SitePath).empty()) dao::keepSpelling(ctx().SitePath);
}
void clsMain::R_USER(const vb::Collection& items) {
  const ContextScope desk(deskContext());
  copyItems(items, userSlots());
}
void clsMain::R_FLAG(const vb::Collection& items) {
  const ContextScope desk(deskContext());
  copyItems(items, flagSlots());
}

std::string clsMain::CLOC() {
  return answer(services().CLOC, std::string());
}
namespace {

// The data folder of the request being served (on the site its context holds).
std::string requestFolder() {
  return answer(services().DLOC, std::string("ERROR"));
}

}  // namespace

// The folder members answer for the host's site for its requests.
std::string clsMain::DLOC() {
  const RequestContext request;
  return requestFolder();
}
std::string clsMain::ELOC() {
  const RequestContext request;
  return answer(services().ELOC, std::string("ERROR"));
}
std::int16_t clsMain::RRP() {
  const RequestContext request;
  return answer(services().RRP, std::int16_t{0});
}

std::string clsMain::Cert() {
  return "KVC7TLM";
}
std::string clsMain::CertDet() {
  return "Kelvast Certified AddIn";
}

std::string clsMain::Ping() {
  const ProgramVersion v = programVersion();
  return "Tallimar v." + std::to_string(v.Major) + "." + std::to_string(v.Minor) + "." +
         std::to_string(v.Revision) + "\r\n" + legalNotice();
}

void clsMain::M_ExecAlert(Str strOX) {
  const ContextScope desk(deskContext());
  ctx().PendingAlertItem = strOX;
  if (services().armStartTimer) ignoreErrors(services().armStartTimer);
}

namespace {

// The data folder of AddReserved and DeleteReserved, on the request's site (its folder kept
// upper-cased and trimmed for the request).
std::string reservationFolder() {
  std::string& site = ctx().SitePath;
  if (!vb::Trim(site).empty()) site = vb::UCase(vb::Trim(site));
  return requestFolder();
}

// A False that a data routine's failure caused leaves a host log line naming the reason.
bool logged(const char* member, int failuresBefore, bool result) {
  if (!result && finalFailures() != failuresBefore)
    ignoreErrors([&] {
      WriteHostLog(std::string("ERROR: ") + member + " : Could not update database. (" + ctx().LastError +
                   ")");
    });
  return result;
}

// The False of a request whose key was refused, with the host log line that says so.
bool refusedKey(const char* member) {
  ignoreErrors([&] { WriteHostLog(std::string("ERROR: ") + member + " : Invalid key; nothing was done."); });
  return false;
}

// Runs the request's engine; an error that escapes it (its own handling aside) ends the request
// with the failed answer and a host log line naming the error.
template <class R>
R engine(const char* member, R failed, const std::function<R()>& run) {
  try {
    return run();
  } catch (...) {
    const std::string error = handledErrorText();
    ignoreErrors([&] { WriteHostLog(std::string("ERROR: ") + member + " : " + error); });
    return failed;
  }
}

}  // namespace

// Each request below works in a RequestContext: the user, level, date order and data folder it
// sets and the values of its site serve it alone (and the windows it leaves open), and the
// program's own are back when it returns. A request that cannot read its site's values answers
// as failed with its host log line.

bool clsMain::AddReserved(const vb::Collection& colParts, bool PrefDateFormat, Str strKey) {
  if (!acceptsCallerKey(strKey)) return refusedKey("AddReserved");
  RequestContext request;
  request.dateOrder(PrefDateFormat);
  bool written = false;
  const int failures = finalFailures();
  ignoreErrors([&] { written = workorders::AddReservations(colParts, reservationFolder()); });
  return logged("AddReserved", failures, written);
}
bool clsMain::DeleteReserved(Str strWO, Str strKey, Str strUname) {
  if (!acceptsCallerKey(strKey)) return refusedKey("DeleteReserved");
  RequestContext request;
  request.user(strUname);
  bool deleted = false;
  const int failures = finalFailures();
  ignoreErrors([&] { deleted = workorders::DeleteReservations(strWO, reservationFolder()); });
  return logged("DeleteReserved", failures, deleted);
}
// Consumption of the work order's reservations; True without consuming while option A31
// prevents work orders from consuming inventory.
bool clsMain::ConsumeParts(Str strWO, Str strKey, bool PrefDateFormat, Str strUname) {
  if (!acceptsCallerKey(strKey)) return refusedKey("ConsumeParts");
  RequestContext request;
  request.user(strUname);
  request.dateOrder(PrefDateFormat);
  ignoreErrors([&] { request.dataFolder(requestFolder()); });
  if (!request.readSite("ConsumeParts")) return false;
  return engine<bool>("ConsumeParts", false, [&] {
    if (IsWOConsumptionAllowed()) return workorders::ConsumeWOParts(strWO);
    // Prevented by option A31: nothing to consume. An option row that cannot be read is a failure.
    const std::optional<std::string> error = workorders::optionRowError();
    if (error) WriteHostLog("ERROR: ConsumeParts : Could not retrieve data from database. (" + *error + ")");
    return !error;
  });
}
std::string clsMain::CheckAvailQuantity(Str strWO, Str strKey, bool PrefDateFormat) {
  if (!acceptsCallerKey(strKey)) return invalidKeyText();
  RequestContext request;
  request.dateOrder(PrefDateFormat);
  ignoreErrors([&] { request.dataFolder(requestFolder()); });
  if (!request.readSite("CheckAvailQuantity")) return workorders::CheckFailedText(ctx().LastError);
  std::string result;
  ignoreErrors([&] {
    if (IsWOConsumptionAllowed())
      result = workorders::CheckWOAvailability(strWO);
    else if (const auto error = workorders::optionRowError())
      result = workorders::CheckFailedText(*error);
  });
  return result;
}

namespace {

// A view the host opens: 1 when its window shows, else 0 (its routine's host log line says why).
// The window keeps the request's context: its buttons read the request's site. The next view of
// the same window refills it.
std::uint8_t view(const char* member, const char* window, const std::function<std::uint8_t()>& show) {
  RequestContext request;
  request.leavesOpen(window);
  ignoreErrors([&] { request.dataFolder(requestFolder()); });
  if (!request.readSite(member)) return 0;
  return engine<std::uint8_t>(member, 0, show);
}

}  // namespace

std::uint8_t clsMain::eView(Str ccode, Str strDB, Str cname, Str eName, Str eRole, Str gDF) {
  return view("eView", "frmRemView",
              [&] { return relations::ShowCompanyHierarchy(ccode, strDB, cname, eName, eRole, gDF); });
}
std::uint8_t clsMain::eqView(Str strEID, Str strDB, Str eName, Str eRole, Str gDF) {
  return view("eqView", "frmRemView",
              [&] { return relations::ShowEquipmentHierarchy(strEID, strDB, eName, eRole, gDF); });
}
std::uint8_t clsMain::iView(Str strParN) {
  return view("iView", "frmInvView", [&] { return details::ShowItemSummary(strParN); });
}
// A purchase-order receipt: no caller key. The lot and the log row name the receiving user.
bool clsMain::AddInventory(Str strIT, Str strQ, Str strC, Str strUN, Str strPON, bool gB) {
  RequestContext request;
  ignoreErrors([&] { request.dataFolder(requestFolder()); });
  request.dateOrder(gB);
  request.user(strUN);
  // The item as items are stored (trimmed, upper case): its lots are found and its log rows name it.
  const std::string item = vb::UCase(vb::Trim(strIT));
  if (!stock::ReceiptArgumentsValid(item, strQ, strC) || !request.readSite("AddInventory")) return false;
  return engine<bool>("AddInventory", false,
                      [&] { return stock::ReceivePurchaseOrder(item, strQ, strC, ctx().UserName, strPON); });
}
std::string clsMain::CheckAddRestrictions(Str strItem, Str strQ, Str strKey) {
  if (!acceptsCallerKey(strKey)) return invalidKeyText();
  RequestContext request;
  std::string result;
  ignoreErrors([&] { request.dataFolder(requestFolder()); });
  if (!request.readSite("CheckAddRestrictions"))
    return "Could not retrieve data from database. (" + ctx().LastError + ")";
  ignoreErrors([&] {
    std::string item = strItem;
    result = stock::CheckReceiveRestrictions(item, strQ);
  });
  return result;
}

// The host's site for its later requests; the desk stays on its own. An empty (or blank) folder
// clears it: the requests work on SitePath again.
void clsMain::SetOverride(Str strSitePath, Str strKey) {
  const ContextScope desk(deskContext());
  ignoreErrors([&] {
    if (!siblings::acceptsAddInKey(strKey)) {
      // Nothing changes; the line says why (never the key).
      const std::string folder = vb::Trim(strSitePath);
      WriteHostLog("ERROR: SetOverride : Invalid key; nothing was done (" +
                   (folder.empty() ? std::string("the site folder was not cleared")
                                   : "the site folder " + folder + " was not set") +
                   "). SetOverride takes the inter-add-in key, not the caller key.");
      return;
    }
    HostContext& c = ctx();
    if (vb::Trim(strSitePath).empty()) {
      c.RequestSitePath.reset();
      c.RequestSiteSpelling.clear();
      return;
    }
    c.RequestSitePath = vb::UCase(vb::Trim(strSitePath));
    c.RequestSiteSpelling = vb::Trim(strSitePath);
  });
}

// The check-out window for a piece of equipment, under the caller's user and role.
std::string clsMain::CheckOutInventory(Str strEquip, Str strKey, Str strUserName, Str strRole) {
  if (!acceptsCallerKey(strKey)) return invalidKeyText();
  // A check-out the store-keeper has open at the desk is the store-keeper's, and so is a movement
  // the desk is booking (its receipt still open): the one stock engine books one movement at a
  // time. The host's check-out is refused before anything changes, whatever work's window is
  // active when it is served.
  const char* refusal = nullptr;
  {
    const ContextScope desk(deskContext());
    if (stock::CheckOutWindowOpen())
      refusal = "A check-out is already open.";
    else if (stock::engine().Busy)
      refusal = "A stock movement is being booked.";
  }
  if (refusal) {
    ignoreErrors([&] {
      WriteHostLog(std::string("ERROR: CheckOutInventory : ") + refusal);
      ui::MsgBox(std::string(refusal) + " Finish or close it, then check out to the equipment again.",
                 ui::vbExclamation, "Check-Out In Progress");
    });
    return "False";
  }
  RequestContext request;
  ignoreErrors([&] { request.dataFolder(requestFolder()); });
  request.user(strUserName);
  request.level(strRole);
  // The site's values, its sibling add-ins asked afresh.
  if (!request.readSite("CheckOutInventory", true)) return "False";
  ctx().CheckOutEquipment = strEquip;
  const bool shown =
      engine<bool>("CheckOutInventory", false, [&] { return stock::BeginEquipmentCheckOut(strEquip); });
  return shown ? "True" : "False";
}

// No error handling of its own: an error of the cost update reaches the caller. The request works
// with administrator rights.
bool clsMain::UpdateCost(Str strKey, Str strItem, Str strCost, Str strSupplier) {
  if (!acceptsCallerKey(strKey)) return refusedKey("UpdateCost");
  // Only a plain decimal cost of zero or more, below the bound where sums stay exact, is stored,
  // as the cost pattern writes it.
  const std::optional<double> cost = shared::plainCost(strCost);
  if (!cost) {
    WriteHostLog("ERROR: UpdateCost : Invalid cost (" + strCost + ") for item " + strItem + ".");
    return false;
  }
  RequestContext request;
  request.dataFolder(requestFolder());
  request.level("2");
  if (!request.readSite("UpdateCost")) return false;
  if (vb::Mid(ctx().OptionFlags, 52, 1) == "0") return true;
  if (catalog::UpdateVendorCost(strItem, stock::costText(*cost), strSupplier)) return true;
  WriteHostLog("ERROR: UpdateCost : Could not update database. (" + ctx().LastError + ")");
  return false;
}

}  // namespace app
