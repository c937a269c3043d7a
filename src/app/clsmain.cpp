#include "app/clsmain.h"

#include <variant>

#include "catalog/mfgvendcost.h"
#include "details/frmInvView.h"
#include "host/context.h"
#include "host/dateorder.h"
#include "host/hostlog.h"
#include "host/options.h"
#include "host/retry.h"
#include "host/siblingsdetect.h"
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

void clsMain::R_PATH(const vb::Collection& items) {
  copyItems(items, pathSlots());
}
void clsMain::R_USER(const vb::Collection& items) {
  copyItems(items, userSlots());
}
void clsMain::R_FLAG(const vb::Collection& items) {
  copyItems(items, flagSlots());
}

std::string clsMain::CLOC() {
  return answer(services().CLOC, std::string());
}
std::string clsMain::DLOC() {
  return answer(services().DLOC, std::string("ERROR"));
}
std::string clsMain::ELOC() {
  return answer(services().ELOC, std::string("ERROR"));
}
std::int16_t clsMain::RRP() {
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
  ctx().PendingAlertItem = strOX;
  if (services().armStartTimer) ignoreErrors(services().armStartTimer);
}

namespace {

// The data folder of AddReserved and DeleteReserved: DLOC of a second object of this class, told
// the host-forced folder first (which keeps SitePath upper-cased and trimmed).
std::string reservationFolder() {
  clsMain second;
  const std::string site = ctx().SitePath;
  if (!vb::Trim(site).empty()) second.SetOverride(site, siblings::addInKey());
  return second.DLOC();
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

}  // namespace

bool clsMain::AddReserved(const vb::Collection& colParts, bool PrefDateFormat, Str strKey) {
  if (!acceptsCallerKey(strKey)) return false;
  const DateOrderScope dates(PrefDateFormat);
  bool written = false;
  const int failures = finalFailures();
  ignoreErrors([&] { written = workorders::AddReservations(colParts, reservationFolder()); });
  return logged("AddReserved", failures, written);
}
bool clsMain::DeleteReserved(Str strWO, Str strKey, Str strUname) {
  if (!acceptsCallerKey(strKey)) return false;
  ctx().UserName = strUname;
  bool deleted = false;
  const int failures = finalFailures();
  ignoreErrors([&] { deleted = workorders::DeleteReservations(strWO, reservationFolder()); });
  return logged("DeleteReserved", failures, deleted);
}
// Consumption of the work order's reservations; True without consuming while option A31
// prevents work orders from consuming inventory.
bool clsMain::ConsumeParts(Str strWO, Str strKey, bool PrefDateFormat, Str strUname) {
  if (!acceptsCallerKey(strKey)) return false;
  ctx().UserName = strUname;
  const DateOrderScope dates(PrefDateFormat);
  ignoreErrors([&] { ctx().DataPath = DLOC(); });
  bool result = false;
  ignoreErrors([&] {
    // Prevented by option A31: nothing to consume. An option row that cannot be read is a failure.
    if (!IsWOConsumptionAllowed())
      result = !workorders::optionRowError();
    else
      result = workorders::ConsumeWOParts(strWO);
  });
  return result;
}
std::string clsMain::CheckAvailQuantity(Str strWO, Str strKey, bool PrefDateFormat) {
  if (!acceptsCallerKey(strKey)) return invalidKeyText();
  const DateOrderScope dates(PrefDateFormat);
  ignoreErrors([&] { ctx().DataPath = DLOC(); });
  std::string result;
  ignoreErrors([&] {
    if (IsWOConsumptionAllowed())
      result = workorders::CheckWOAvailability(strWO);
    else if (const auto error = workorders::optionRowError())
      result = workorders::CheckFailedText(*error);
  });
  return result;
}
std::uint8_t clsMain::eView(Str ccode, Str strDB, Str cname, Str eName, Str eRole, Str gDF) {
  ignoreErrors([&] { ctx().DataPath = DLOC(); });
  std::uint8_t shown = 0;
  ignoreErrors([&] { shown = relations::ShowCompanyHierarchy(ccode, strDB, cname, eName, eRole, gDF); });
  return shown;
}
std::uint8_t clsMain::eqView(Str strEID, Str strDB, Str eName, Str eRole, Str gDF) {
  ignoreErrors([&] { ctx().DataPath = DLOC(); });
  std::uint8_t shown = 0;
  ignoreErrors([&] { shown = relations::ShowEquipmentHierarchy(strEID, strDB, eName, eRole, gDF); });
  return shown;
}
std::uint8_t clsMain::iView(Str strParN) {
  ignoreErrors([&] { ctx().DataPath = DLOC(); });
  std::uint8_t shown = 0;
  ignoreErrors([&] { shown = details::ShowItemSummary(strParN); });
  return shown;
}
// A purchase-order receipt: no caller key; the folder and user are kept, the date order is the
// host's for this call.
bool clsMain::AddInventory(Str strIT, Str strQ, Str strC, Str strUN, Str strPON, bool gB) {
  bool result = false;
  ignoreErrors([&] { ctx().DataPath = DLOC(); });
  const DateOrderScope dates(gB);
  ctx().UserName = strUN;
  // The item as items are stored (trimmed, upper case): its lots are found and its log rows name it.
  ignoreErrors(
      [&] { result = stock::ReceivePurchaseOrder(vb::UCase(vb::Trim(strIT)), strQ, strC, strUN, strPON); });
  return result;
}
std::string clsMain::CheckAddRestrictions(Str strItem, Str strQ, Str strKey) {
  if (!acceptsCallerKey(strKey)) return invalidKeyText();
  std::string result;
  ignoreErrors([&] { ctx().DataPath = DLOC(); });
  ignoreErrors([&] {
    std::string item = strItem;
    result = stock::CheckReceiveRestrictions(item, strQ);
  });
  return result;
}

void clsMain::SetOverride(Str strSitePath, Str strKey) {
  ignoreErrors([&] {
    if (siblings::acceptsAddInKey(strKey)) ctx().SitePath = vb::UCase(vb::Trim(strSitePath));
  });
}

namespace {

// Gives the user level back when a request that ran with another level returns.
struct LevelRestore {
  std::string level;
  ~LevelRestore() { ctx().UserLevel = level; }
};

}  // namespace

// The check-out window for a piece of equipment; the user stays for the process, the role only
// for this request.
std::string clsMain::CheckOutInventory(Str strEquip, Str strKey, Str strUserName, Str strRole) {
  if (!acceptsCallerKey(strKey)) return invalidKeyText();
  // A check-out the user has open here is the user's: the host's check-out takes none of it over
  // (its equipment, user or window); it is refused before anything changes.
  if (stock::CheckOutWindowOpen()) {
    ignoreErrors([] {
      ui::MsgBox("A check-out is already open. Finish or close it, then check out to the equipment again.",
                 ui::vbExclamation, "Check-Out In Progress");
    });
    return "False";
  }
  bool shown = false;
  ignoreErrors([&] { ctx().DataPath = DLOC(); });
  ctx().UserName = strUserName;
  // The caller's role holds for this check-out only: the previous level comes back afterwards.
  const LevelRestore restore{ctx().UserLevel};
  ctx().UserLevel = strRole;
  ignoreErrors(DetectSiblingAddIns);
  ctx().CheckOutEquipment = strEquip;
  ignoreErrors(LoadOptions);
  ignoreErrors([&] { shown = stock::BeginEquipmentCheckOut(strEquip); });
  return shown ? "True" : "False";
}

// No error handling of its own: an error of the cost update reaches the caller. The request works
// with administrator rights and gives the caller's level back when it returns.
bool clsMain::UpdateCost(Str strKey, Str strItem, Str strCost, Str strSupplier) {
  if (!acceptsCallerKey(strKey)) return false;
  // Only a plain decimal cost of zero or more, below the bound where sums stay exact, is stored,
  // as the cost pattern writes it.
  const std::optional<double> cost = shared::plainCost(strCost);
  if (!cost) {
    WriteHostLog("ERROR: UpdateCost : Invalid cost (" + strCost + ") for item " + strItem + ".");
    return false;
  }
  HostContext& c = ctx();
  c.DataPath = DLOC();
  const LevelRestore restore{c.UserLevel};
  c.UserLevel = "2";
  LoadOptions();
  if (vb::Mid(c.OptionFlags, 52, 1) == "0") return true;
  return catalog::UpdateVendorCost(strItem, stock::costText(*cost), strSupplier);
}

}  // namespace app
