#include "alerts/frmEMail.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <fstream>

#include "alerts/alerts_fixture.h"
#include "catalog/lookupstate.h"
#include "host/bus_standin.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/hostlog.h"
#include "host/settings.h"
#include "reports/print/page.h"
#include "reports/reportstate.h"
#include "schema/install.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"

namespace alertstest {
namespace {

using alerts::frmEMail;

const ui::FormSpec kMain{"frmMain", "Main", 12000, 9000};
const ui::ControlSpec kMainControls[] = {
    {ui::Kind::TextBox, "Text1", "", 120, 120, 3000, 315},
    {ui::Kind::Grid, "Flx1", "", 120, 600, 8000, 3000, "FixedRows=1;FixedCols=0;Cols=6;Rows=1"},
};
// Holds just the two controls the tests fill. The grid starts with its one fixed heading row, so
// the first supplier belongs in row 1.
class StandInMain : public ui::Form {
 public:
  StandInMain() : Form(kMain, kMainControls) {}
};

class ItemMailTest : public AlertsTest {
 protected:
  void SetUp() override {
    AlertsTest::SetUp();
    // The spaces around this address must be gone in the list and in the mail, while its capitals
    // stay. KIM, without an address, must not be offered at all.
    addEmployee(1, "PAT", " Pat@Example.com ");
    addEmployee(2, "KIM", vb::Variant::null());
    addEmployee(3, "LEE", "lee@example.com", -1);
    const std::string pellory = site->root() + "/pellory";
    std::filesystem::create_directories(pellory);
    dao::Database p = dao::CreateDatabase(pellory + "/gTessary.mdb", dao::databasePassword());
    p.Execute(
        "Create Table Listing (Company_Name Text(100), EMail Text(100), Vendor_Number Text(20), "
        "Category Text(50))");
    p.Execute("Create Table tessary_g (vnum Text(20), [E-Mail] Text(100), Name Text(50), Title Text(50))");
    // Contacts belong to a company through vnum and Vendor_Number: Ann's V1 leads to ACME. NOMAIL
    // CO has no address of its own and is offered only through Bo, Cy has none and gets no entry,
    // and the INACTIVE company is still listed.
    for (const dao::Params& row : std::vector<dao::Params>{{"ACME", "SALES@ACME.COM", "V1", "VENDOR"},
                                                           {"NOMAIL CO", vb::Variant::null(), "V2", "VENDOR"},
                                                           {"OLD PARTS", "old@parts.com", "V3", "INACTIVE"}})
      p.Execute("Insert into Listing values (?, ?, ?, ?)", row);
    for (const dao::Params& row : std::vector<dao::Params>{{"V1", "ann@acme.com x", "Ann", "Buyer"},
                                                           {"V2", "bo@nomail.com", "Bo", vb::Variant::null()},
                                                           {"V1", vb::Variant::null(), "Cy", "Clerk"}})
      p.Execute("Insert into tessary_g values (?, ?, ?, ?)", row);
    p.Close();
    host::ctx().PelloryDataPath = pellory;
    // Typed with spaces and in lower case on purpose: the mail's subject shows it trimmed as a1,
    // while the item and its attachments are stored under A1.
    main.text("Text1").setText(" a1 ");
    ui::FlexGrid& suppliers = main.grid("Flx1");
    // The grid has only its heading row until now, so row 1 must be made before its text is set.
    // The name in column 1 decides which supplier the window chooses at first.
    suppliers.setRows(2);
    suppliers.setTextMatrix(1, 1, "ACME");
  }
  void TearDown() override {
    host::settings() = host::SettingsState();
    AlertsTest::TearDown();
  }
  std::vector<std::string> entries(const char* combo) {
    std::vector<std::string> list;
    ui::ComboBox& c = ui::form<frmEMail>().combo(combo);
    for (int i = 0; i < c.ListCount(); ++i) list.push_back(c.List(i));
    return list;
  }

  StandInMain main;
  // Declared after main, so it is destroyed before the form it refers to.
  catalog::WindowStandIn mainIn{"frmMain", main};
};

// An account entry is the name, 183 spaces, a middle dot and the address. With these three-letter
// names the dot follows 186 characters.
TEST_F(ItemMailTest, TheListsOfferEveryAddressAndTheFirstSupplierIsChosen) {
  frmEMail& w = ui::form<frmEMail>();
  // Every host account with an address (no site is forced), sorted.
  EXPECT_EQ(entries("Combo2"),
            (std::vector<std::string>{"LEE" + std::string(183, ' ') + "\u00B7lee@example.com",
                                      "PAT" + std::string(183, ' ') + "\u00B7Pat@Example.com"}));
  // The order ignores case: "ann" comes before "SALES", though capital letters have the lower
  // character codes. An entry marked (*) is the company's own address, the others are its
  // contacts.
  EXPECT_EQ(entries("Combo1"),
            (std::vector<std::string>{
                "ACME \u00B7 ann@acme.com x (Ann - Buyer)", "ACME \u00B7 SALES@ACME.COM (*)",
                "NOMAIL CO \u00B7 bo@nomail.com (Bo - )", "OLD PARTS \u00B7 old@parts.com (*)"}));
  // The company's own address is chosen, although Ann's entry for the same company stands above
  // it.
  EXPECT_EQ(w.combo("Combo1").Text(), "ACME \u00B7 SALES@ACME.COM (*)");
  // Defaults: supplier source, attachment form, no attachments.
  EXPECT_TRUE(w.option("Option3").Value());
  EXPECT_TRUE(w.combo("Combo1").Enabled());
  EXPECT_FALSE(w.combo("Combo2").Enabled());
  EXPECT_FALSE(w.text("Text1").Enabled());
  EXPECT_TRUE(w.option("Option2").Value());
  EXPECT_TRUE(w.text("txtNotes").Enabled());
  EXPECT_EQ(w.check("chkAttach").Value(), 0);

  // Choosing sources enables their own field only.
  w.option("Option5").setValue(true);
  EXPECT_TRUE(w.text("Text1").Enabled());
  EXPECT_FALSE(w.combo("Combo1").Enabled());
  // Comments go with the attachment form only, so choosing the HTML form closes their box.
  w.option("Option1").setValue(true);
  EXPECT_FALSE(w.text("txtNotes").Enabled());
}

TEST_F(ItemMailTest, SettingsChooseAndDisableSources) {
  struct Case {
    const char* name;
    bool defAccount, defFree, noSupp, noAcct, noFree;
    const char* chosen;  // "" none
    bool combo1, combo2, text1;
  };
  // In the third row the default source is itself disabled. The window must then choose nothing
  // and not fall back on the supplier source, which is still allowed.
  const Case cases[] = {
      {"account wins over free-form", true, true, false, false, false, "Option4", false, true, false},
      {"free-form", false, true, false, false, false, "Option5", false, false, true},
      {"chosen default disabled", true, false, false, true, false, "", false, false, false},
      {"everything disabled", false, false, true, true, true, "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::SettingsState& s = host::settings();
    s.MailDefAccount = c.defAccount;
    s.MailDefFree = c.defFree;
    s.DisableMailSupp = c.noSupp;
    s.DisableMailAcct = c.noAcct;
    s.DisableMailFree = c.noFree;
    // These two are the same in each case, to show that the form of the mail and the attachment
    // tick do not depend on the sources.
    s.MailDefHTML = s.MailDefAttach = true;
    frmEMail& w = ui::form<frmEMail>();
    // An empty chosen name equals none of the three, so all of them must then be off.
    for (const char* option : {"Option3", "Option4", "Option5"})
      EXPECT_EQ(w.option(option).Value(), std::string(c.chosen) == option) << option;
    EXPECT_EQ(w.combo("Combo1").Enabled(), c.combo1);
    EXPECT_EQ(w.combo("Combo2").Enabled(), c.combo2);
    EXPECT_EQ(w.text("Text1").Enabled(), c.text1);
    EXPECT_TRUE(w.option("Option1").Value());
    EXPECT_EQ(w.check("chkAttach").Value(), 1);
    // Unloading makes the next case open the window under its own settings.
    w.Unload();
  }
}

// Each case must stop the send and leave the window open. A missing account stops it without a
// box; the other cases show exactly one, and a valid address still needs a Yes.
TEST_F(ItemMailTest, TheSendChecksTheAddressAndAsksFirst) {
  struct Case {
    const char* name;
    std::function<void(frmEMail&)> setUp;
    const char* title;  // "" no box
  };
  const Case cases[] = {
      {"no source available",
       [](frmEMail& w) {
         // The options are disabled but not unticked, so the box is about the sources being
         // unavailable and not about a missing choice.
         for (const char* o : {"Option3", "Option4", "Option5"}) w.option(o).setEnabled(false);
       },
       "Invalid Configuration"},
      {"no source chosen", [](frmEMail& w) { w.option("Option3").setValue(false); }, "Invalid Selection"},
      {"no account picked", [](frmEMail& w) { w.option("Option4").setValue(true); }, ""},
      {"an address without the at sign",
       [](frmEMail& w) {
         w.option("Option5").setValue(true);
         w.text("Text1").setText("pat.example.com");
       },
       "Invalid Address"},
      {"two addresses",
       [](frmEMail& w) {
         // Each of the two addresses would pass alone; the field takes a single one.
         w.option("Option5").setValue(true);
         w.text("Text1").setText("pat@example.com, eve@example.com");
       },
       "Invalid Address"},
      {"answered No", [](frmEMail&) {}, "Confirmation Required"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmEMail& w = ui::form<frmEMail>();
    c.setUp(w);
    ui::BoxScript& b = boxes();
    if (*c.title) b.answer(std::string(c.title) == "Confirmation Required" ? ui::vbNo : ui::vbOK);
    w.cmdSend_Click();
    // TearDown looks for unused answers only in the last script, and boxes() replaces the script
    // in each case, so the count is checked here.
    EXPECT_EQ(b.transcript().size(), *c.title ? 1u : 0u);
    if (*c.title) {
      EXPECT_EQ(b.transcript()[0].title, c.title);
    }
    EXPECT_TRUE(w.isLoaded());
    w.Unload();
  }
}

class ItemMailBusTest : public ItemMailTest {
 protected:
  void SetUp() override {
    ItemMailTest::SetUp();
    outbox = site->root() + "/outbox";
    // Started after the base SetUp because its outbox lies inside the temporary site.
    corvane = std::make_unique<StandInProcess>("Corvane.clsMain", "/opt/corvane", "/srv/corvane", outbox);
    ASSERT_TRUE(corvane->ok());
    host::folders().AppPath = site->programPath() + "/";
    // The sheet's template: *F1* gives way to the item number, so the page for this item reads
    // "Sheet of A1". The stream is a temporary, so the file is written and closed when the
    // statement ends.
    std::ofstream(site->programPath() + "/tblpnt.htm") << "<p>Sheet of *F1*</p>\n";
    // Six attachments are one more than a mail takes, so the tests can see where the list is cut.
    // The spaces around each path must not reach the message.
    for (int n = 1; n <= 6; ++n)
      items().Execute("Insert into Attach (PartNumber, AttachTitle, AttachPath) values ('A1', 't', ?)",
                      {" /files/a" + std::to_string(n) + ".pdf "});
    addItem("A1", "PUMP SEAL");
  }
  void TearDown() override {
    // The process goes first, because its outbox lies in the site that the base TearDown lets go.
    corvane.reset();
    host::folders().AppPath.clear();
    ItemMailTest::TearDown();
  }
  // The one message in the outbox.
  std::string message() {
    const QDir dir(QString::fromStdString(outbox));
    const QStringList names = dir.entryList({"*.eml"}, QDir::Files, QDir::Name);
    // ASSERT_EQ cannot be used in a function that returns a value. With an empty outbox, value(0)
    // is an empty name, the open fails and the result is an empty string.
    EXPECT_EQ(names.size(), 1);
    QFile file(dir.filePath(names.value(0)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const std::string text = file.readAll().toStdString();
    // Removing the file lets a later call in the same test find only its own message.
    file.remove();
    return text;
  }
  std::string outbox;
  std::unique_ptr<StandInProcess> corvane;
};

TEST_F(ItemMailBusTest, AnHtmlMailOfTheSheetWithFiveAttachments) {
  frmEMail& w = ui::form<frmEMail>();
  w.option("Option1").setValue(true);
  w.check("chkAttach").setValue(1);
  // The Yes answers the question before the send, the OK closes the box that reports the result.
  boxes().answer(ui::vbYes).answer(ui::vbOK);
  w.cmdSend_Click();
  EXPECT_EQ(script->transcript().at(1).title, "Success");
  EXPECT_EQ(script->transcript().at(1).prompt, "E-Mail has been sent successfully.");
  EXPECT_FALSE(w.isLoaded());
  // The flag is shared state outside the window and must be off again after a send, whether it
  // worked or, as in the next test, failed.
  EXPECT_FALSE(reports::reportState().PrintForEMail);
  const std::string mail = message();
  // The supplier address is stored and listed in capitals but goes out in lower case; an account's
  // address keeps its case.
  EXPECT_NE(mail.find("To: sales@acme.com\r\n"), std::string::npos);
  EXPECT_NE(mail.find("Subject: Inventory Item a1\r\n"), std::string::npos);
  EXPECT_NE(mail.find("X-Attachment: /files/a5.pdf\r\n"), std::string::npos);
  // Here the sheet is the body of the mail, so all five places go to the item's attachments: a1 to
  // a5 are sent and a6 is left out.
  EXPECT_EQ(mail.find("a6.pdf"), std::string::npos);
  EXPECT_NE(mail.find("<p>Sheet of A1</p>"), std::string::npos);
}

TEST_F(ItemMailBusTest, AFailedSheetSendsNothingAndClaimsNoSuccess) {
  // Another item's page lies where the sheet would be written.
  std::ofstream(reports::pagePath()) << "<p>Sheet of OTHER</p>\n";
  // Without its template the sheet cannot be made, which leaves only the other item's page on
  // disk. That page must not be mailed in its place.
  std::filesystem::remove(site->programPath() + "/tblpnt.htm");
  frmEMail& w = ui::form<frmEMail>();
  w.option("Option1").setValue(true);
  boxes().answer(ui::vbYes).answer(ui::vbOK);
  w.cmdSend_Click();
  ASSERT_EQ(script->transcript().size(), 2u);
  EXPECT_EQ(script->transcript().at(1).title, "VM213 : Conversion Error");
  EXPECT_TRUE(w.isLoaded());
  EXPECT_FALSE(reports::reportState().PrintForEMail);
  EXPECT_TRUE(QDir(QString::fromStdString(outbox)).entryList({"*.eml"}, QDir::Files).isEmpty());
}

TEST_F(ItemMailBusTest, AnAttachedSheetWithTheCommentsToAnAccount) {
  frmEMail& w = ui::form<frmEMail>();
  w.option("Option4").setValue(true);
  // Accounts are sorted, so index 0 is LEE and index 1 is PAT.
  w.combo("Combo2").setListIndex(1);
  w.text("txtNotes").setText("Please quote <b>two</b>.");
  w.check("chkAttach").setValue(1);
  boxes().answer(ui::vbYes).answer(ui::vbOK);
  w.cmdSend_Click();
  const std::string mail = message();
  EXPECT_NE(mail.find("To: Pat@Example.com\r\n"), std::string::npos);
  // The sheet itself is an attachment in this form and takes one of the five places, so the item's
  // own files end at a4.
  EXPECT_NE(mail.find("X-Attachment: " + std::string(std::filesystem::path(reports::pagePath()).string())),
            std::string::npos);
  EXPECT_NE(mail.find("X-Attachment: /files/a4.pdf\r\n"), std::string::npos);
  EXPECT_EQ(mail.find("a5.pdf"), std::string::npos);
  // The blank line ends the headers, so the comments open the body, with their markup characters
  // unchanged.
  EXPECT_NE(mail.find("\r\n\r\nPlease quote <b>two</b>."), std::string::npos);

  // A refusal is shown with the add-in's reason, and the window closes all the same. Here the
  // host library takes another access value than the add-in does.
  hostlib::setAccessValue("ABCDE");
  host::setHostAccessValue("ABCDE");
  frmEMail& again = ui::form<frmEMail>();
  again.option("Option5").setValue(true);
  again.text("Text1").setText(" someone@example.org ");
  boxes().answer(ui::vbYes).answer(ui::vbOK);
  again.cmdSend_Click();
  // TearDown does not restore these two values. They are put back ahead of the checks, since at(1)
  // throws when fewer than two boxes were shown.
  hostlib::setAccessValue(hostlib::defaultAccessValue());
  host::setHostAccessValue(hostlib::defaultAccessValue());
  EXPECT_EQ(script->transcript().at(1).title, "Error");
  EXPECT_EQ(script->transcript().at(1).prompt, "E-Mail was not sent successfully.\r\n(Invalid access value)");
  EXPECT_FALSE(again.isLoaded());
}

}  // namespace
}  // namespace alertstest
