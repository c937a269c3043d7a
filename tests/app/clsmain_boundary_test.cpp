/*
 * Calls the host-facing object directly, without a bus, and checks what each member does at its
 * boundary. The host hands over its folders, user and flags as collections read by position; they
 * land in the shared context, which later requests work from. Work beyond the object goes through
 * replaceable services, so a test can plug in a function and watch when it is called and what the
 * context holds then. Failures are expected to come back as plain return values, not as
 * exceptions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "app/clsmain.h"
#include "host/context.h"
#include "host/frmLogo.h"
#include "siblings/sibling.h"
#include "ui/dialogs.h"
#include "ui/screen.h"
#include "vb/dates.h"

namespace {

using app::clsMain;
using host::ctx;

// Position is all that matters in these collections, so the order of the list is the order in
// which the members read it.
vb::Collection items(std::initializer_list<vb::Variant> values) {
  vb::Collection c;
  for (const vb::Variant& v : values) c.Add(v);
  return c;
}

std::vector<std::string> texts(const vb::Collection& c) {
  std::vector<std::string> out;
  for (const vb::Variant& v : c) out.push_back(v.asString());
  return out;
}

// Context and services belong to the process and not to the object, so both are cleared before and
// after each test. A service that a test does not set is empty.
class ClsMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetContext();
    host::services() = {};
  }
  void TearDown() override {
    host::resetContext();
    host::services() = {};
  }
  clsMain main;
};

// Eight folders are taken by position, and a ninth item is ignored.
TEST_F(ClsMainTest, PathItemsGoToTheFoldersInOrder) {
  main.R_PATH(
      items({"p1", "/kv/db", "/kv/sys", "/kv/log", "/kv/user", "/kv/sdat", "/kv/lib", "/site", "extra"}));
  const auto& c = ctx();
  EXPECT_EQ((std::vector<std::string>{c.HostPath1, c.HostDBPath, c.HostSysPath, c.HostLogPath, c.UserDBPath,
                                      c.HostSDatPath, c.HostLibPath, c.SitePath}),
            (std::vector<std::string>{"p1", "/kv/db", "/kv/sys", "/kv/log", "/kv/user", "/kv/sdat", "/kv/lib",
                                      "/site"}));
}

TEST_F(ClsMainTest, UserItemsKeepOldValuesWhereMissingOrNotConvertible) {
  // 17 items, the full set. The last four are the level, the date, the e-mail address and
  // UserMultiInst.
  const vb::Collection full = items({"ACC1", "Jo Smith", "Storeman", "C1", "5", "6", "7", "8", "9", "10",
                                     "11", "555-1", "555-2", "1", "2024-03-05", "jo@site.example", "0"});
  main.R_USER(full);
  EXPECT_EQ(ctx().UserMultiInst, "0");
  EXPECT_EQ(ctx().UserDate, vb::DateSerial(2024, 3, 5));

  // 16 items: UserMultiInst keeps its value. A number for a String value becomes its text; a
  // Null leaves the value; an item 15 that is no date leaves UserDate and the rest is still taken.
  main.R_USER(items({"ACC2", vb::Variant::null(), "T", "C", "", "", "", "", "", "", "", "", "",
                     std::int16_t{2}, "not a date", "new@site.example"}));
  EXPECT_EQ(ctx().UserAccount, "ACC2");
  EXPECT_EQ(ctx().UserName, "Jo Smith");
  EXPECT_EQ(ctx().UserLevel, "2");
  EXPECT_EQ(ctx().UserDate, vb::DateSerial(2024, 3, 5));
  EXPECT_EQ(ctx().UserEMail, "new@site.example");
  EXPECT_EQ(ctx().UserMultiInst, "0");

  host::resetContext();
  main.R_USER(items({"A", "B", "", "", "", "", "", "", "", "", "", "", "", 2.5, "", ""}));
  EXPECT_EQ(ctx().UserLevel, "2.5");
  EXPECT_EQ(ctx().UserMultiInst, "");  // a fresh process: the single-instance rule stays off
}

// Item 5 is the one under test. An expected 7 means it was refused and the old value kept, as for
// 300, -1 and text. Blanks around a number are accepted, and 2.5 is stored as 2. The flags behind
// it are checked as well: a refused item must not stop the later ones from being taken.
TEST_F(ClsMainTest, ByteFlagsTakeOnlyNumbersFrom0To255) {
  struct Case {
    vb::Variant item;
    std::uint8_t expected;  // RemindersOff was 7 before
  };
  const std::vector<Case> cases{
      {"1", 1},   {"abc", 7},           {300, 7}, {-1, 7}, {vb::Variant::null(), 7}, {" 12 ", 12},
      {255, 255}, {std::uint8_t{0}, 0}, {2.5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.item.numeric()));
    ctx().RemindersOff = 7;
    main.R_FLAG(
        items({"f1", "f2", "f3", "f4", c.item, std::uint8_t{1}, "1", "3", "f9", "dd/mm/yyyy", "North Site"}));
    EXPECT_EQ(ctx().RemindersOff, c.expected);
    EXPECT_EQ(ctx().ROReminders, 1);
    EXPECT_EQ(ctx().CalendarMode, 1);
    EXPECT_EQ(ctx().DateFormat, "dd/mm/yyyy");
    EXPECT_EQ(ctx().HostSiteName, "North Site");
  }
}

TEST_F(ClsMainTest, IdentityMembers) {
  // A prefix of 4 characters and then the 8 letters of the program's name.
  EXPECT_EQ(main.Identify().size(), 4u + 8u);
  EXPECT_EQ(main.Identify().substr(4), "Tallimar");
  EXPECT_EQ(texts(main.Author()), (std::vector<std::string>{"Varnoth Systems", "VELK", "6.2"}));
  const auto reg = texts(main.Register());
  ASSERT_EQ(reg.size(), 6u);
  EXPECT_EQ(reg[0], "Kelvast\u2122 Tallimar");
  EXPECT_EQ(reg[1], "Version 7.0");
  EXPECT_EQ(reg[3], "January 26th, 2020");
  EXPECT_EQ(reg[4],
            "Manages all aspects of inventory management such as inventory levels, reorder points, part "
            "consumption, transaction recording, part substitutions, and more.");
  EXPECT_EQ(main.Ping(), "Tallimar v.7.0.0\r\n" + host::legalNotice());
  EXPECT_EQ(main.Cert().size(), 7u);
  EXPECT_EQ(main.CertDet().size(), 23u);

  // Every call gives a collection of its own.
  vb::Collection first = main.Author();
  first.Add(vb::Variant("x"));
  EXPECT_EQ(main.Author().Count(), 3);

  EXPECT_EQ(main.coLogPic(), "");
  // The member answers the same without the service and when it throws: the error stays inside and
  // does not reach the host.
  host::services().putLogoOnClipboard = [] { throw std::runtime_error("clipboard busy"); };
  EXPECT_EQ(main.coLogPic(), "");
}

TEST_F(ClsMainTest, LogoOnTheClipboardFromTheHiddenLogoWindow) {
  // Emptied first, so that a picture left from before cannot pass for the logo.
  ui::ClipboardClear();
  host::services().putLogoOnClipboard = host::putLogoOnClipboard;
  EXPECT_EQ(main.coLogPic(), "");
  const QPixmap logo = ui::ClipboardPicture();
  EXPECT_EQ(logo.width(), ui::toPixelsX(2820));
  EXPECT_EQ(logo.height(), ui::toPixelsY(705));
  // The logo window is used for its picture alone: it stays invisible and is placed above the
  // screen's top edge.
  frmLogo& window = ui::form<frmLogo>();
  EXPECT_FALSE(window.Visible());
  EXPECT_DOUBLE_EQ(window.Top(), -4000);
  host::services().putLogoOnClipboard = nullptr;
  // Form instances outlive the test unless they are destroyed here.
  ui::destroyForms();
}

TEST_F(ClsMainTest, StartRequestsSetTheAlertItemAndArmTheTimer) {
  int armed = 0;
  std::string seen;
  // Reads the item at the moment of arming, which proves that it is stored before the timer is
  // armed.
  host::services().armStartTimer = [&] {
    ++armed;
    seen = ctx().PendingAlertItem;
  };
  main.M_ExecAlert(" pump-7 ");
  EXPECT_EQ(seen, " pump-7 ");
  // A plain start clears the item of the alert before it; otherwise the old alert would be raised
  // again. An alert with an empty item still arms the timer, hence the count of 3.
  main.M_Execute();
  EXPECT_EQ(seen, "");
  main.M_ExecAlert("");
  EXPECT_EQ(armed, 3);

  host::services().armStartTimer = [] { throw std::runtime_error("no window"); };
  EXPECT_NO_THROW(main.M_Execute());
}

// The caller key given here is the right one, so the answers come from the lack of a folder. Each
// member answers with the failure value of its own type: False, 0, "ERROR" or a text.
TEST_F(ClsMainTest, RequestsAnswerAsFailedWithoutADataFolder) {
  const vb::Collection none;
  EXPECT_FALSE(main.AddReserved(none, true, host::callerKey()));
  EXPECT_FALSE(main.DeleteReserved("*", host::callerKey()));
  EXPECT_FALSE(main.ConsumeParts("WO1", host::callerKey(), true));
  EXPECT_EQ(main.CheckAvailQuantity("WO1", host::callerKey(), true).rfind("Check method for material", 0),
            0u);
  EXPECT_EQ(main.eView("c", "", "n", "e", "r"), 0);
  EXPECT_EQ(main.eqView("e", "", "n", "r"), 0);
  EXPECT_EQ(main.iView("PUMP-7"), 0);
  EXPECT_EQ(main.DLOC(), "ERROR");
  EXPECT_EQ(main.ELOC(), "ERROR");
  EXPECT_EQ(main.RRP(), 0);
}

// SetOverride gives the host's requests their site (the folder members answer for it); the
// program's own site stays.
TEST_F(ClsMainTest, SetOverrideNeedsTheAddInKeyAndSetsTheSiteOfTheHostsRequests) {
  // Answers with the site in force during the request, which makes the override visible from
  // outside.
  host::services().DLOC = [] { return ctx().SitePath; };
  main.R_PATH(items({"", "", "", "", "", "", "", "/own"}));
  const std::string key = siblings::addInKey();
  std::string lower = key;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // The folder is trimmed and put in capitals, and the key is accepted in any case and with blanks
  // around it. With a wrong key the call changes nothing, and the earlier override stays.
  main.SetOverride(" d:\\site\\ ", " " + lower + " ");
  EXPECT_EQ(main.DLOC(), "D:\\SITE\\");
  main.SetOverride("/other", key + "X");
  EXPECT_EQ(main.DLOC(), "D:\\SITE\\");
  // Outside a request the context still has the program's own site: the override is in force only
  // while a request runs.
  EXPECT_EQ(ctx().SitePath, "/own");
  // An empty or blank folder clears it: the requests are on the host's site folder again.
  for (const char* none : {"", "   "}) {
    // Set again in each pass, so that there is an override for the blank folder to clear.
    main.SetOverride("/other", key);
    main.SetOverride(none, key);
    EXPECT_EQ(main.DLOC(), "/own") << "[" << none << "]";
  }
  // A site folder the host hands over afresh serves its requests too.
  main.SetOverride("/other", key);
  // A new site folder ends an override that is still set, so the request no longer answers
  // "/other".
  main.R_PATH(items({"", "", "", "", "", "", "", "/new"}));
  EXPECT_EQ(main.DLOC(), "/new");
  EXPECT_EQ(ctx().SitePath, "/new");
}

// Unlike the add-in key, this one is compared as it stands: a trailing blank, a missing character
// or another case is refused.
TEST_F(ClsMainTest, CallerKeyIsExact) {
  const std::string key = host::callerKey();
  EXPECT_EQ(key.size(), 6u);
  EXPECT_TRUE(host::acceptsCallerKey(key));
  EXPECT_FALSE(host::acceptsCallerKey(key + " "));
  EXPECT_FALSE(host::acceptsCallerKey(key.substr(0, 5)));
  EXPECT_FALSE(host::acceptsCallerKey(""));
  host::setCallerKey("ABC123");
  EXPECT_TRUE(host::acceptsCallerKey("ABC123"));
  EXPECT_FALSE(host::acceptsCallerKey("abc123"));
  host::setCallerKey(host::defaultCallerKey());
}

TEST_F(ClsMainTest, DropEndsTheProcessAtOnce) {
  // Drop ends the whole process, so it runs in a child. The threadsafe style starts the test
  // program afresh for it instead of going on from a forked copy.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(main.Drop(), testing::ExitedWithCode(0), "");
}

}  // namespace
