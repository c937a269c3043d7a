// The links into the sibling add-ins' screens and the host launchers of the main window: what
// each sibling is asked, what the user is told when it is absent or has nothing to show, the
// reminder, the calendar and the e-mail window.
#include <filesystem>
#include <fstream>

#include "host/context.h"
#include "hostlib/kelvast.h"
#include "siblings/sibling.h"
#include "ui/controls.h"
#include "vb/dates.h"
#include "workorders/frmLinks.h"
#include "workorders/hostlaunchers.h"
#include "workorders/mainwindow_standin.h"
#include "workorders/siblinglinks.h"
#include "workorders/workorder_fixture.h"

namespace workordertest {

namespace {

class LinksTest : public WorkOrderTest {
 protected:
  LinksTest() {
    main.window.select("PUMP-7", "Pump");
    host::ctx().UserName = "Jo Smith";
    host::ctx().UserLevel = "1";
    host::ctx().DateFormat = "mm/dd/yyyy";
  }
  // The calendar hooks capture a test's local variables by reference, so none may stay installed
  // after the test.
  ~LinksTest() override { hostlib::setCalendarHook({}); }
  // Titles and prompts of the boxes shown.
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (const ui::ShownBox& b : boxes.transcript()) out.push_back(b.title + ": " + b.prompt);
    return out;
  }
  RegisteredMain main;
};

TEST_F(LinksTest, WorkOrderAndPurchaseOrderLinksAskTheSiblingForTheItem) {
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  workorders::frmLinks& w = ui::form<workorders::frmLinks>();
  w.Command3_Click();  // the maintenance add-in is not there
  EXPECT_EQ(hostLog(), (std::vector<std::string>{"ERROR: VM193 : Link Failed  (Tallimar)"}));
  // Must be set before the clicks that pass it on. The sibling reads it back in upper case, as
  // /SRV/SITE2.
  host::ctx().SitePath = "/srv/site2";
  startSibling("Sorbeck.clsMain");
  startSibling("Ombrane.clsMain", true);
  w.Command3_Click();
  w.Command4_Click();
  // One line per successful click: item, user name, level and date format, as the fixture set
  // them. Ombrane's call is recorded although its item is reported gone.
  EXPECT_EQ(views(), (std::vector<std::string>{"INView\tPUMP-7\tJo Smith\t1\tmm/dd/yyyy",
                                               "INView\tPUMP-7\tJo Smith\t1\tmm/dd/yyyy"}));
  // The site was given to each sibling before its screen.
  EXPECT_EQ(siblings::Sibling::create("Sorbeck.clsMain")->DLOC(), "/SRV/SITE2");
  EXPECT_EQ(shown(), (std::vector<std::string>{
                         "VM193 : Link Failed: Cannot view associated work orders.\r\n\r\nIf you continue "
                         "to get this error, ensure you are using the correct version of the Sorbeck "
                         "add-in.",
                         "Invalid Reference: Entity no longer exists within the Ombrane database."}));
}

TEST_F(LinksTest, CompanyAndEquipmentLinksTakeTheGridsCurrentRow) {
  ui::Form& m = main.window;
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  workorders::ViewCompanyDetails(m, true);  // heading row only: the box says what is missing
  workorders::ViewEquipmentDetails(m);
  EXPECT_EQ(shown(), (std::vector<std::string>{
                         "Missing Selection: You must select a manufacturer / vendor before continuing.",
                         "Missing Selection: You must select an equipment item before continuing."}));
  // addRow also makes the new row current, which is what the links read. The padding shows how
  // each value travels: the company arrives trimmed and in upper case, the equipment item
  // unchanged with its spaces.
  main.window.addRow("Flx1", " acme co ");
  main.window.addRow("flxAE", " EQ 7 ");
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  workorders::ViewCompanyDetails(m, false);
  workorders::ViewEquipmentDetails(m);
  // Started with true, pellory finds nothing to show, and the flag passed to ViewCompanyDetails
  // picks "manufacturer" (false) or "company" (true) in the box. Dravlin has the item, so three
  // calls need two answers.
  startSibling("pellory.clsMain", true);
  startSibling("dravlin.clsMain");
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  workorders::ViewCompanyDetails(m, false);
  workorders::ViewCompanyDetails(m, true);
  workorders::ViewEquipmentDetails(m);
  EXPECT_EQ(views(), (std::vector<std::string>{"CView\t\tACME CO", "CView\t\tACME CO", "iView\t EQ 7 "}));
  const std::vector<std::string> said = shown();
  // Skips the two "Missing Selection" boxes already checked above.
  EXPECT_EQ(std::vector<std::string>(said.begin() + 2, said.end()),
            (std::vector<std::string>{
                "Invalid Link: To select or assign a MANUFACTURER to a record,\r\nyou must have the PELLORY "
                "add-in installed.",
                "Invalid Link: To view equipment information, you must\r\nhave the DRAVLIN add-in installed.",
                "Missing Information: Information for this manufacturer has been removed.",
                "Missing Information: Information for this company has been removed."}));
}

TEST_F(LinksTest, RemindersFollowTheHostsFlags) {
  // A fixed date near the year's end: 28 December 2024 plus 7 days must give 01/04/2025, so the
  // due date crosses both month and year.
  vb::setClock([] { return vb::fromCivil({2024, 12, 28, 10, 0, 0}); });
  std::filesystem::create_directories(site.root() + "/user");
  host::HostContext& c = host::ctx();
  c.UserDBPath = site.root() + "/user";
  c.UserAccount = "JSMITH";
  c.ReminderDays = "7";
  // The off switch wins even where level and read-only flag would allow a reminder. Level "0" is
  // refused unless ROReminders is set; level "1" needs no such flag.
  const struct {
    std::uint8_t off;
    const char* level;
    std::uint8_t readOnly;
    const char* box;  // "" when the reminder is created
  } cases[] = {
      {1, "2", 1, "Inactive Feature"}, {0, "0", 0, "Invalid Access"}, {0, "0", 1, ""}, {0, "1", 0, ""}};
  for (const auto& k : cases) {
    c.RemindersOff = k.off;
    c.UserLevel = k.level;
    c.ROReminders = k.readOnly;
    if (*k.box) boxes.answer(ui::vbOK);
    workorders::CreateItemReminder(main.window);
  }
  // The last case left the flags permitting reminders, so the missing selection is what stops this
  // call.
  main.window.list("List2").setListIndex(-1);
  boxes.answer(ui::vbOK);
  workorders::CreateItemReminder(main.window);  // no item selected: the box asks for one
  vb::setClock({});
  std::ifstream in(std::filesystem::path(c.UserDBPath) / hostlib::ReminderFileName);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Two equal lines, one for each permitted case, so the refused calls wrote nothing and the
  // second reminder was appended to the first.
  EXPECT_EQ(lines, std::vector<std::string>(
                       2, "12/28/2024\t01/04/2025\tJSMITH\tJo Smith\tTALLIMAR.CLSMAIN\tPUMP-7: Pump\t"));
  EXPECT_EQ(boxTitles(),
            (std::vector<std::string>{"Inactive Feature", "Invalid Access", "Missing Selection"}));
  // A reminder the host's library does not take is said, not lost without a word.
  main.window.list("List2").setListIndex(0);
  // This folder is not created, so writing the reminder fails.
  c.UserDBPath = site.root() + "/nowhere";
  boxes.answer(ui::vbOK);
  workorders::CreateItemReminder(main.window);
  EXPECT_EQ(boxes.transcript().back().title, "Reminder Failed");
  EXPECT_NE(boxes.transcript().back().prompt.find("Path not found"), std::string::npos);
}

TEST_F(LinksTest, TheCalendarOpensInTheHostsStyleAndAFailingLibraryIsReportedOnce) {
  std::vector<int> styles;
  // Returning no value lets the call end without a date; just the style passed in matters here.
  hostlib::setCalendarHook([&](vb::DateTime, int style) -> std::optional<vb::DateTime> {
    styles.push_back(style);
    return std::nullopt;
  });
  host::ctx().CalendarMode = 1;
  workorders::ShowHostCalendar();
  host::ctx().CalendarMode = 0;
  workorders::ShowHostCalendar();
  EXPECT_EQ(styles, (std::vector<int>{3, 2}));
  int calls = 0;
  hostlib::setCalendarHook([&](vb::DateTime, int) -> std::optional<vb::DateTime> {
    ++calls;
    throw hostlib::Error(hostlib::AccessDenied, "Permission denied");
  });
  // Four calls in total fit three tries under limit 3 and one under limit 0, so a zero limit still
  // tries once. Each pass queues a single answer, because the retries together end in one box and
  // one log entry.
  for (const std::int16_t limit : {3, 0}) {
    host::ctx().RetryLimit = limit;
    boxes.answer(ui::vbOK);
    workorders::ShowHostCalendar();
  }
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(hostLog(), std::vector<std::string>(2, "ERROR: VM175 : DLL Call Failure (Tallimar)"));
  EXPECT_EQ(
      shown().back(),
      "VM175 : DLL Call Failure: An incompatibility problem has been experienced with your DLL.\r\nYour "
      "KELVASTLIB.DLL file needs to be updated.");
  // The library's own message is kept here, since the box shows a general text instead.
  EXPECT_NE(host::ctx().LastError.find("Permission denied"), std::string::npos);
}

// The modal handler below is keyed by this form name, while the program finds the window under the
// registered name "frmEMail".
const ui::FormSpec kMail{"frmEMailStandIn", "E-Mail", 6000, 4000};
const ui::ControlSpec kMailControls[] = {{ui::Kind::Label, "lblMsg", "", 0, 0, 3000, 300},
                                         {ui::Kind::PictureBox, "Picture4", "", 0, 400, 600, 600},
                                         {ui::Kind::PictureBox, "Picture11", "", 0, 1100, 600, 100},
                                         {ui::Kind::PictureBox, "Picture5", "", 0, 1300, 600, 100}};
class MailStandIn : public ui::Form {
 public:
  MailStandIn() : Form(kMail, kMailControls) {}
};

TEST_F(LinksTest, TheEMailWindowNeedsTheEMailAddIn) {
  MailStandIn mail;
  catalog::WindowStandIn registered("frmEMail", mail);
  std::vector<std::string> opened;
  // Reads the caption while the window is open, and its count shows how often the window was
  // opened.
  modals.on("frmEMailStandIn", [&](ui::Form& f) { opened.push_back(f.label("lblMsg").Caption()); });
  // A filled picture, so that a copied strip can be told from an empty one by isNull.
  QPixmap fade(40, 30);
  fade.fill(Qt::darkBlue);
  main.window.picture("picFade").setPicture(fade);
  boxes.answer(ui::vbOK);
  workorders::OpenItemEMail(main.window);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Missing Add-In"}));
  startSibling("Corvane.clsMain");
  workorders::OpenItemEMail(main.window);
  // A lone space counts as no item, even though List2 still has its entry selected.
  main.window.text("Text1").setText(" ");
  boxes.answer(ui::vbOK);
  workorders::OpenItemEMail(main.window);  // no item: the box asks for one
  // One entry for three calls: neither refused call opened the window.
  EXPECT_EQ(opened, (std::vector<std::string>{"PUMP-7: Pump"}));
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Missing Add-In", "Missing Selection"}));
  // The fade strip goes under the header only, not on the divider in the middle of the window.
  EXPECT_FALSE(mail.picture("Picture11").Picture().isNull());
  EXPECT_TRUE(mail.picture("Picture5").Picture().isNull());
}

}  // namespace

}  // namespace workordertest
