/*
 * Covers the way of the options from the Controls row of gCtrl.mdb into memory and back.
 * LoadOptions turns the row's columns into the option string, flags and ticked list entries;
 * SaveAdminSettings writes the edited list, folders and super users out again. The single-option
 * readers are tested apart, as they follow a change in the database without a new load. The tests
 * share the host context and the options object with the code they call, so they set fields there
 * before a call and read them after it.
 */
#include "host/options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/context.h"
#include "host/settings.h"
#include "startup_fixture.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace {

using host::options;

class OptionsTest : public hosttest::SiteTest {
 protected:
  // Zeroes every option column, so that what a test expects depends only on the options it sets
  // itself.
  void clearOptions() const {
    for (int n = 0; n < host::OptionCount; ++n) setOption(n, 0);
  }
};

TEST_F(OptionsTest, LoadBuildsTheOptionStringAndFlags) {
  clearOptions();
  setOption(0, 1);
  setOption(50, 1);
  setOption(55, 1);
  setOption(33, 2);  // only 1 ticks an option in the list
  setOption(37, vb::Variant::null());
  host::LoadOptions();
  // Options 33 (value 2) and 37 (Null) were written too, but must stay '0' here: only a stored 1
  // counts in the string.
  std::string expected(56, '0');
  expected[0] = expected[50] = expected[55] = '1';
  EXPECT_EQ(host::ctx().OptionFlags, expected);
  EXPECT_TRUE(options().BypassConfirm);
  EXPECT_TRUE(options().AutoSizeForms);
  ASSERT_EQ(options().Admin.List1.size(), 56u);
  EXPECT_EQ(options().Admin.List1[55].Text, "Enable Auto-Size to expand sizeable forms.");
  EXPECT_EQ(options().Admin.List1Index, 0);
  // The single-option readers: anything but "0" sets; Null reads as clear.
  EXPECT_TRUE(host::IsAutoReorderEnabled());
  EXPECT_FALSE(host::IsTransLogDisabled());
}

TEST_F(OptionsTest, SingleOptionReaders) {
  struct Case {
    vb::Variant a31;
    bool allowed;
  };
  clearOptions();
  setOption(32, 1);
  // Option 31 works in reverse: 0 and Null allow consumption, 1 forbids it.
  for (const Case& c : {Case{0, true}, Case{vb::Variant::null(), true}, Case{1, false}}) {
    setOption(31, c.a31);
    EXPECT_EQ(host::IsWOConsumptionAllowed(), c.allowed);
  }
  // The test never calls LoadOptions; the flag is expected to be filled after the consumption
  // reader alone has run.
  EXPECT_EQ(options().WOStdCostFlag, "1");
  // Set, then its column gone from the file: clear.
  setOption(37, 1);
  EXPECT_TRUE(host::IsTransLogDisabled());
  site.open("gCtrl.mdb").DeleteField("Controls", "A37");
  EXPECT_FALSE(host::IsTransLogDisabled());
  // With no row at all consumption is refused, although a cleared option 31 in an existing row
  // allows it.
  site.open("gCtrl.mdb").Execute("Delete * from Controls");
  EXPECT_FALSE(host::IsWOConsumptionAllowed());
  EXPECT_FALSE(host::IsAutoReorderEnabled());
  EXPECT_FALSE(host::IsTransLogDisabled());
}

TEST_F(OptionsTest, NoRowClearsEveryEntryAndKeepsBypass) {
  // Set beforehand because a load that finds no row must leave this flag alone, while the option
  // string is still rebuilt as all zeros.
  options().BypassConfirm = true;
  site.open("gCtrl.mdb").Execute("Delete * from Controls");
  host::LoadOptions();
  EXPECT_EQ(host::ctx().OptionFlags, std::string(56, '0'));
  EXPECT_TRUE(options().BypassConfirm);
  EXPECT_FALSE(options().AutoSizeForms);
}

TEST_F(OptionsTest, MissingColumnFailsAndKeepsTheOptionString) {
  // A marker no load could produce, so even a partly built string would show up in the comparison
  // below.
  host::ctx().OptionFlags = "keep";
  site.open("gCtrl.mdb").DeleteField("Controls", "A52");
  host::LoadOptions();
  EXPECT_EQ(host::ctx().OptionFlags, "keep");
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"VM174 : Retrieval Error"});
}

TEST_F(OptionsTest, SaveStoresFoldersRetentionSuperUsersAndOptions) {
  host::LoadSettings();
  host::LoadOptions();
  // "$APP" moves the data folder to the program folder, which then holds its own gCtrl.mdb.
  std::filesystem::copy_file(dao::resolvePath(site.path("gCtrl.mdb")), site.programPath() + "/gCtrl.mdb");
  host::AdminFields& admin = options().Admin;
  // The inputs are deliberately untidy: the token in lower case, blanks around the number and a
  // name, and an apostrophe that has to survive the trip into the database.
  admin.Text1 = "$app";
  admin.Text2 = site.dataPath();
  admin.Text3 = " 90 ";
  admin.List2 = {" o'neil ", "Bob"};
  // Clears the ticks that came with the load, so exactly options 3 and 50 make up the expected
  // string.
  for (host::ListEntry& e : admin.List1) e.Selected = false;
  admin.List1[3].Selected = admin.List1[50].Selected = true;
  boxes.answer(ui::vbOK);
  host::SaveAdminSettings();

  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Success"});
  EXPECT_EQ(host::ctx().DataPath, site.programPath());
  EXPECT_EQ(host::settings().TransLogDays, 90);
  std::string expected(56, '0');
  expected[3] = expected[50] = '1';
  EXPECT_EQ(host::ctx().OptionFlags, expected);

  // The database keeps the token $APP itself, while the context's DataPath holds the folder it
  // stands for.
  dao::Recordset pointer = site.open("vMain.mdb").OpenRecordset("Select ActiveDB, BackupDB from eConfig");
  EXPECT_EQ(pointer["ActiveDB"].Value(), vb::Variant("$APP"));
  EXPECT_EQ(pointer["BackupDB"].Value(), vb::Variant(vb::UCase(site.dataPath())));
  // The options and super users went to the gCtrl.mdb of the new data folder.
  dao::Database ctrl = dao::OpenDatabase(site.programPath() + "\\gCtrl.mdb");
  dao::Recordset users = ctrl.OpenRecordset("Select Suser from SUser order by Suser");
  ASSERT_FALSE(users.EOF_());
  // Names are stored trimmed and in upper case, and the sorted query returns BOB before O'NEIL.
  EXPECT_EQ(users["Suser"].Value(), vb::Variant("BOB"));
  users.MoveNext();
  EXPECT_EQ(users["Suser"].Value(), vb::Variant("O'NEIL"));
  // A4 was not ticked and sits between two that were, hence "101".
  dao::Recordset controls = ctrl.OpenRecordset("Select A3, A4, A50 from Controls");
  EXPECT_EQ(
      vb::CStr(controls["A3"].Value()) + vb::CStr(controls["A4"].Value()) + vb::CStr(controls["A50"].Value()),
      "101");
}

TEST_F(OptionsTest, FailedSaveLeavesRowAndListAsTheyWere) {
  host::ctx().SitePath = site.dataPath();
  host::LoadSettings();
  host::LoadOptions();
  addSuperUser("OLD");
  {
    // Rebuilds the table with a column of five characters: "A" fits, "MUCH-TOO-LONG" does not, so
    // the save fails on the list. The block ends the handle's life before the save opens the file.
    dao::Database db = site.open("gCtrl.mdb");
    db.DeleteTable("SUser");
    db.CreateTable(hosttest::table("SUser", {{"Suser", dao::DataType::Text}}, 5));
    db.Execute("Insert into SUser (Suser) values ('OLD')");
  }
  const std::string flagsBefore = host::ctx().OptionFlags;
  // Flips one option, so that flags taken over in spite of the failure would differ from
  // flagsBefore.
  options().Admin.List1[1].Selected = !options().Admin.List1[1].Selected;
  options().Admin.List2 = {"A", "MUCH-TOO-LONG"};
  EXPECT_ANY_THROW(host::SaveAdminSettings());
  EXPECT_EQ(host::ctx().OptionFlags, flagsBefore);
  dao::Database db = site.open("gCtrl.mdb");
  EXPECT_FALSE(db.OpenRecordset("Select * from Controls").EOF_());
  dao::Recordset users = db.OpenRecordset("Select Suser from SUser");
  ASSERT_FALSE(users.EOF_());
  EXPECT_EQ(users["Suser"].Value(), vb::Variant("OLD"));
  EXPECT_TRUE(boxes.transcript().empty());
}

TEST_F(OptionsTest, SuperUserMatchesTheNameWhateverItsCase) {
  options().Admin.List2 = {"ALICE", "BOB"};
  struct Case {
    const char* user;
    int expected;
  };
  // The whole name must match: BOBBY begins with a listed name and still does not count.
  for (const Case& c : {Case{"BOB", 1}, Case{"Bob", 1}, Case{"alice", 1}, Case{"BOBBY", 0}, Case{"", 0}}) {
    host::ctx().UserName = c.user;
    host::CheckSuperUser();
    EXPECT_EQ(host::ctx().SuperUser, c.expected) << c.user;
  }
  // UserName is still empty from the last case; an empty name must not match an empty list entry.
  options().Admin.List2 = {""};
  host::CheckSuperUser();
  EXPECT_EQ(host::ctx().SuperUser, 0);
}

}  // namespace
