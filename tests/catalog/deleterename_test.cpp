// Deleting and renaming an item across the add-in's own and the sibling add-ins' databases:
// refusals, every table touched, and attempts that fail midway (nothing changes).
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>
#include <functional>

#include "catalog/editor_fixture.h"
#include "catalog/frmRen.h"
#include "catalog/itemcommands.h"
#include "catalog/itemdelete.h"
#include "host/context.h"
#include "host/options.h"
#include "hostlib/kelvast.h"
#include "shared/loadedrows.h"
#include "shared/translog.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"

using namespace catalog;
using catalogtest::CatalogTest;

namespace {

// The constructor gives P1 rows across the item tables, a log row and a host folder for alerts.
// The tests then compare ownRows() with the snapshot p1Rows: equal under P1 means nothing changed,
// equal under another number means a rename moved every row.
class DeleteRenameTest : public CatalogTest {
 protected:
  DeleteRenameTest() {
    addItem("P1", "SEAL");
    addItem("P2", "GASKET");
    // P2 is the other side of P1's substitute and parent rows. Until P1 is deleted, P2 therefore
    // stands in gSubs:mItem and Relations:Parent as well as in gItems; afterwards only its gItems
    // row is left.
    exec(items(), "Insert into gSubs (mItem, altItem) values ('P2', 'P1')");
    exec(items(), "Insert into gAssoc (aItem, AssocItem) values ('P1', 'EQ1')");
    exec(items(), "Insert into Relations (Parent, Child, Qty) values ('P2', 'P1', '1.0')");
    exec(items(),
         "Insert into Attach (PartNumber, AttachTitle, AttachPath) values ('P1', 'Sheet', '/a.pdf')");
    exec(items(),
         "Insert into InvReserved (PartNumber, Quantity, WONumber, ReserveDate) values ('P1', '1', 'WO1', "
         "'x')");
    addMfgVend("P1", "1", "ACME", "1");
    // The two lots add up to 7.5 + 5 = 12.5, the quantity a deletion logs.
    addLot("P1", "WH1", "A1", "7.5");
    addLot("P1", "WH1", "A2", "5");
    // This gives P1 a past in the log, "CHECK-IN|7.5| | ", which a rename has to carry to the new
    // number.
    shared::WriteTransLog("CHECK-IN", "P1", " ", " ", "WH1", "A1", "7.5", " ", " ", "In", 1, " ", " ", " ");
    // The snapshot has to come after all the inserts above, or a table filled later would be
    // missing from the expected list.
    p1Rows = ownRows("P1");
    // Deletions alert the host.
    std::filesystem::create_directories(hostFolder() + "/log");
    host::HostContext& c = host::ctx();
    // All the host paths point into the test's own folder, where readAlerts() looks afterwards.
    c.HostDBPath = c.UserDBPath = c.HostLibPath = hostFolder();
    c.HostLogPath = hostFolder() + "/log";
    c.UserAccount = "TS1";
    c.ReminderDays = "7";
    c.DateFormat = "mm/dd/yyyy";
    // PAT is signed up for deletions, so one successful deletion produces one alert.
    exec(items(), "Insert into Alerts (AlertUser, AlertType, AlertPr) values ('PAT', 'DELETED', 'HIGH')");
  }
  std::string hostFolder() const { return site.root() + "/host"; }
  // The tables and columns of the own databases that name the item, as "table:column".
  std::vector<std::string> ownRows(const std::string& item) {
    std::vector<std::string> found;
    // The fixed order of this list is the order of the result, so two results can be compared
    // directly. Each column is reported once however many rows match: P1's two lots give a single
    // "Inventory:Item".
    const std::pair<const char*, const char*> columns[] = {
        {"gItems", "Item"},   {"gSubs", "mItem"},       {"gSubs", "altItem"},
        {"gAssoc", "aItem"},  {"Attach", "PartNumber"}, {"InvReserved", "PartNumber"},
        {"MfgVend", "mItem"}, {"Relations", "Parent"},  {"Relations", "Child"},
        {"Inventory", "Item"}};
    for (const auto& c : columns)
      if (!rows(items(), std::string("Select * from ") + c.first + " where " + c.second + " = ?", {item})
               .empty())
        found.push_back(std::string(c.first) + ":" + c.second);
    return found;
  }
  std::vector<std::string> p1Rows;  // where P1 stands at the start
  // Each log row comes back as its four fields joined by "|". A field logged as a blank shows as a
  // blank, so "DELETED PART|12.5| | " is a type, a quantity and two blank fields.
  std::vector<std::string> history(const std::string& item) {
    return rows(log(), "Select xType, xQty, xPrev, xNew from Trans where xItem = ?", {item});
  }
};

TEST_F(DeleteRenameTest, SiblingsRefuseTheDeletionInTheirOrder) {
  exec(sibling(ombrane, "gOBMain.mdb"), "Insert into Header (ID, Status) values (5, 'CLOSED')");
  // The purchasing add-in's status is matched whatever its case.
  exec(sibling(ombrane, "gOBMain.mdb"), "Insert into Header (ID, Status) values (6, 'Open')");
  exec(sibling(ombrane, "gOBMain.mdb"),
       "Insert into Details (ReqHeaderID, ItemPN, ItemType) values (5, 'P1', 'INVENTORIED ITEM')");
  exec(sibling(ombrane, "gOBMain.mdb"),
       "Insert into Details (ReqHeaderID, ItemPN, ItemType) values (6, 'P1', 'OTHER')");
  EXPECT_EQ(deleteItemRows("P1"), DeleteOutcome::Deleted);  // closed requisition, other line type: no refusal
  exec(sibling(ombrane, "gOBMain.mdb"),
       "Insert into Details (ReqHeaderID, ItemPN, ItemType) values (6, 'P2', 'INVENTORIED ITEM')");
  // Inventoried is 0 here and the row still blocks the deletion, whereas a rename leaves such a
  // row alone.
  exec(sibling(sorbeck, "gTasks.mdb"), "Insert into WOParts (Part, Inventoried) values ('P2', 0)");
  // One answer for each of the three refusals below.
  boxes.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
  EXPECT_EQ(deleteItemRows("P2"), DeleteOutcome::Refused);
  // Without a path to the purchasing data that check drops out. The open requisition is still
  // there, but the next refusal comes from the work orders.
  host::ctx().OmbraneDataPath = "";
  EXPECT_EQ(deleteItemRows("P2"), DeleteOutcome::Refused);
  // P2 now stands in both Parts and WOParts. The message changes to the work order task, which
  // shows that Parts is checked before WOParts.
  exec(sibling(sorbeck, "gTasks.mdb"), "Insert into Parts (Part, Inventoried) values ('P2', 1)");
  EXPECT_EQ(deleteItemRows("P2"), DeleteOutcome::Refused);
  EXPECT_EQ(shownBoxes(),
            (std::vector<std::string>{
                "Active Item: Cannot delete item because it's currently assigned on an open purchase "
                "order/requisition.",
                "Active Item: Cannot delete item because it is associated to an open work order.",
                "Active Item: Cannot delete item because it is associated to a work order task."}));
  // The gSubs and Relations rows of P2 went with P1 in the first deletion; the three refusals took
  // nothing.
  EXPECT_EQ(ownRows("P2"), (std::vector<std::string>{"gItems:Item"}));
}

TEST_F(DeleteRenameTest, ADeletionRemovesEveryRowAndLeavesOneLogRow) {
  selectInMain("P1");
  // Yes to the question, then OK to the success box.
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  DeleteItemCommand();
  EXPECT_EQ(ownRows("P1"), std::vector<std::string>{});
  EXPECT_EQ(ownRows("P2"), (std::vector<std::string>{"gItems:Item"}));
  // The quantity is the sum of both lots, 7.5 + 5. The earlier CHECK-IN row is gone, so the
  // deletion's own row is all the log keeps of P1.
  EXPECT_EQ(history("P1"), std::vector<std::string>{"DELETED PART|12.5| | "});
  const auto alerts = hostlib::readAlerts(hostFolder());
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].message.find("has been deleted:\r\n\r\nP1: SEAL"), std::string::npos);
  EXPECT_EQ(shownBoxes().back(), "Success: Item has been successfully removed.");
  EXPECT_EQ(main->list("List2").items(), std::vector<std::string>{"P2: GASKET"});
  // The selection moves to the entry that is left instead of staying empty.
  EXPECT_EQ(main->list("List2").ListIndex(), 0);
}

TEST_F(DeleteRenameTest, NoToTheDeletionLeavesTheSelectionWhereItWas) {
  selectInMain("P2");
  // A marker written by hand: finding it again at the end shows that answering No did not rewrite
  // the label.
  main->label("Label29").setCaption("ON HAND");
  boxes.answer(ui::vbNo);
  DeleteItemCommand();
  // The list holds P1 and then P2, so index 1 is still P2.
  EXPECT_EQ(main->list("List2").ListIndex(), 1);
  EXPECT_EQ(main->label("Label29").Caption(), "ON HAND");
  EXPECT_EQ(ownRows("P2"), (std::vector<std::string>{"gItems:Item", "gSubs:mItem", "Relations:Parent"}));
}

TEST_F(DeleteRenameTest, ADeletionThatFailsMidwayDeletesNothing) {
  // With this database gone the deletion fails after the question was answered Yes, which is the
  // midway failure wanted here.
  std::filesystem::remove(std::filesystem::path(site.dataPath()) / "gXact.mdb");
  selectInMain("P1");
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  DeleteItemCommand();
  EXPECT_EQ(boxes.transcript().back().title, "VM166 : Update Failed");
  // The whole list is compared, so one table left emptied by the failed attempt would show.
  EXPECT_EQ(ownRows("P1"), p1Rows);
  // No alert goes out for a deletion that did not hold.
  EXPECT_TRUE(hostlib::readAlerts(hostFolder()).empty());
}

TEST_F(DeleteRenameTest, ARenameReachesEveryTableAndTheSiblings) {
  exec(sibling(sorbeck, "gTasks.mdb"), "Insert into Parts (Part, Inventoried) values ('P1', 1)");
  // Inventoried is 0, so this part is not the catalog's item and keeps the number P1, unlike the
  // Parts and cParts rows.
  exec(sibling(sorbeck, "gTasks.mdb"), "Insert into WOParts (Part, Inventoried) values ('P1', 0)");
  exec(sibling(sorbeck, "gTasks.mdb"),
       "Insert into oMultiItem (miRoutItem, miRoutType) values ('P1', 'INVENTORY')");
  exec(sibling(sorbeck, "gWOC.mdb"), "Insert into cParts (Part, Inventoried) values ('P1', 1)");
  // Requisition 5 has a header and 7 has none. The rename reaches the line of 5, closed or not,
  // and leaves the line of 7 at P1.
  exec(sibling(ombrane, "gOBMain.mdb"), "Insert into Header (ID, Status) values (5, 'CLOSED')");
  exec(sibling(ombrane, "gOBMain.mdb"),
       "Insert into Details (ReqHeaderID, ItemPN, ItemType) values (5, 'P1', 'INVENTORIED ITEM')");
  exec(sibling(ombrane, "gOBMain.mdb"),
       "Insert into Details (ReqHeaderID, ItemPN, ItemType) values (7, 'P1', 'INVENTORIED ITEM')");
  exec(sibling(ombrane, "gOBMain.mdb"), "Insert into InvReorder (Item) values ('P1')");
  ASSERT_TRUE(renameItemRows("P1", "P9"));
  EXPECT_EQ(ownRows("P1"), std::vector<std::string>{});
  // The lists name tables and columns, not the item, so the rows of P9 can be compared with those
  // P1 had.
  EXPECT_EQ(ownRows("P9"), p1Rows);
  // The old CHECK-IN row now belongs to P9, and the rename adds a row with the old and the new
  // number.
  EXPECT_EQ(history("P9"), (std::vector<std::string>{"CHECK-IN|7.5| | ", "RENAMED ITEM| |P1|P9"}));
  EXPECT_EQ(rows(sibling(sorbeck, "gTasks.mdb"), "Select Part from Parts"), std::vector<std::string>{"P9"});
  EXPECT_EQ(rows(sibling(sorbeck, "gTasks.mdb"), "Select Part from WOParts"), std::vector<std::string>{"P1"});
  EXPECT_EQ(rows(sibling(sorbeck, "gTasks.mdb"), "Select miRoutItem from oMultiItem"),
            std::vector<std::string>{"P9"});
  EXPECT_EQ(rows(sibling(sorbeck, "gWOC.mdb"), "Select Part from cParts"), std::vector<std::string>{"P9"});
  EXPECT_EQ(
      rows(sibling(ombrane, "gOBMain.mdb"), "Select ReqHeaderID, ItemPN from Details order by ReqHeaderID"),
      (std::vector<std::string>{"5|P9", "7|P1"}));
  EXPECT_EQ(rows(sibling(ombrane, "gOBMain.mdb"), "Select Item from InvReorder"),
            std::vector<std::string>{"P9"});
}

TEST_F(DeleteRenameTest, NumbersOfUpToSeventyCharactersAreRenamedAndLogged) {
  // The second number is one letter and fifty digits, 51 characters in all, and the first is
  // exactly 70.
  const std::string longer(70, 'L'), wide = "W" + std::string(50, '5');  // 70 and 51 characters
  ASSERT_TRUE(renameItemRows("P1", longer));
  ASSERT_TRUE(renameItemRows(longer, wide));
  EXPECT_EQ(ownRows(wide), p1Rows);
  // Both renames move the log rows along, so all three stand under the last number. The old and
  // new numbers inside a row stay as logged: the first rename still reads from P1 to the 70
  // characters.
  EXPECT_EQ(history(wide), (std::vector<std::string>{"CHECK-IN|7.5| | ", "RENAMED ITEM| |P1|" + longer,
                                                     "RENAMED ITEM| |" + longer + "|" + wide}));
}

TEST_F(DeleteRenameTest, ARenameThatFailsInASiblingRenamesNothing) {
  // The rename has to write to this database too, so its absence makes the whole attempt fail.
  std::filesystem::remove(std::filesystem::path(sorbeck) / "gWOC.mdb");
  exec(sibling(sorbeck, "gTasks.mdb"), "Insert into Parts (Part, Inventoried) values ('P1', 1)");
  boxes.answer(ui::vbOK);
  EXPECT_FALSE(renameItemRows("P1", "P9"));
  EXPECT_EQ(boxes.transcript().back().title, "VM168 : Update Failed");
  EXPECT_EQ(ownRows("P9"), std::vector<std::string>{});
  EXPECT_EQ(ownRows("P1"), p1Rows);
  EXPECT_EQ(history("P1"), std::vector<std::string>{"CHECK-IN|7.5| | "});
  // This sibling database was present and held a matching row, yet it keeps P1: the failure in one
  // database undoes or holds back the change in the others.
  EXPECT_EQ(rows(sibling(sorbeck, "gTasks.mdb"), "Select Part from Parts"), std::vector<std::string>{"P1"});
}

TEST_F(DeleteRenameTest, TheRenameDialogRefusesTakenNumbersAndShowsTheRenamedItem) {
  selectInMain("P1");
  // With confirmations bypassed the successful rename shows no box, so only the two refusals are
  // listed below.
  host::options().BypassConfirm = true;
  ui::ModalScript modal;
  // RenameItemCommand() does not return until the dialog closes, so the steps are registered first
  // and run inside that call.
  modal.on("frmRen", [&](ui::Form& f) {
    EXPECT_EQ(f.combo("Combo3").Text(), "P1");
    ui::EventArgs key;
    key.KeyAscii = 'p';
    // The handler changes the key through its argument, turning "p" into "P". setText() below
    // sends no keys, so those values reach the button's check as they stand.
    f.fire("Text1", "KeyPress", key);
    EXPECT_EQ(key.KeyAscii, 'P');
    boxes.answer(ui::vbOK).answer(ui::vbOK);
    f.text("Text1").setText("P1:X");  // pasted: its list entry would name P1
    f.fire("Command25", "Click");
    EXPECT_TRUE(f.isLoaded());
    // Blanks and lower case do not hide the clash: " p2 " is recognised as P2, which is taken.
    f.text("Text1").setText(" p2 ");
    f.fire("Command25", "Click");
    EXPECT_TRUE(f.isLoaded());
    // This number is accepted, but stored as "P`9": upper-cased, with the apostrophe turned into a
    // backquote.
    f.text("Text1").setText("p'9");
    f.fire("Command25", "Click");
    EXPECT_FALSE(f.isLoaded());
  });
  RenameItemCommand();
  EXPECT_EQ(shownBoxes(),
            (std::vector<std::string>{"Invalid Item: An item (part number) cannot contain \":\" or \"|\".",
                                      "Invalid Item: Invalid name. This item is already being used!"}));
  EXPECT_EQ(ownRows("P`9"), p1Rows);
  EXPECT_EQ(main->list("List2").Text(), "P`9: SEAL");
}

TEST_F(DeleteRenameTest, AnItemDeletedOrRenamedWhileTheDialogIsOpenIsNotRenamed) {
  // The order of the cases matters: the first gives P1 back at its end, the second deletes it for
  // good.
  struct Case {
    const char* other;
    std::function<void()> meanwhile;  // another program's rename or deletion of P1
  } cases[] = {
      {"renamed", [] { EXPECT_TRUE(renameItemRows("P1", "P5")); }},
      {"deleted", [] { EXPECT_EQ(deleteItemRows("P1"), DeleteOutcome::Deleted); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    selectInMain("P1");
    ui::ModalScript modal;
    modal.on("frmRen", [&](ui::Form& f) {
      f.text("Text1").setText("P9");
      // The change has to come while the dialog is open and before its button is clicked, so that
      // the dialog works with a number that no longer exists.
      c.meanwhile();
      boxes.answer(ui::vbOK);
      f.button("Command25").click();
    });
    RenameItemCommand();
    EXPECT_EQ(boxes.transcript().back().title, "Not Saved");
    EXPECT_EQ(boxes.transcript().back().prompt, shared::changedMeanwhileText("The item P1"));
    EXPECT_EQ(ownRows("P9"), std::vector<std::string>{});
    // The refused attempt leaves no log row naming P9 as the new number either.
    EXPECT_TRUE(rows(log(), "Select xType from Trans where xNew = 'P9'").empty());
    if (std::string(c.other) == "renamed") {
      EXPECT_EQ(ownRows("P5"), p1Rows);
      // The rename is taken back so that the next case finds P1 again with all its rows.
      ASSERT_TRUE(renameItemRows("P5", "P1"));
    } else {
      EXPECT_EQ(ownRows("P1"), std::vector<std::string>{});
    }
  }
}

// A rename that passed its dialog's check while another program took the new number: found inside
// the attempt, the number is not given to a second item.
TEST_F(DeleteRenameTest, ANewNumberTakenMeanwhileIsNotGivenToASecondItem) {
  boxes.answer(ui::vbOK);
  // Calling the row function directly skips the dialog's own check, so only the check inside the
  // attempt can refuse P2.
  const ItemRenamed renamed = renameItemRows("P1", "P2");
  EXPECT_FALSE(renamed);
  // The result reads as false for any failure; numberTaken tells this reason apart from the
  // others.
  EXPECT_TRUE(renamed.numberTaken);
  EXPECT_EQ(shownBoxes().back(), "Invalid Item: Invalid name. This item is already being used!");
  EXPECT_EQ(ownRows("P1"), p1Rows);
  // P2 keeps its own description, so neither item was written over the other.
  EXPECT_EQ(rows(items(), "Select Item, [Desc] from gItems where Item = 'P2'"),
            std::vector<std::string>{"P2|GASKET"});
  EXPECT_EQ(history("P1"), std::vector<std::string>{"CHECK-IN|7.5| | "});
}

// Another program renames or deletes the item while the deletion's question waits: the deletion
// finds no item under the number inside its attempt and refuses. No "DELETED PART" row is logged
// for a number no item holds, and the renamed item keeps every row.
TEST_F(DeleteRenameTest, AnItemRenamedOrDeletedWhileTheQuestionWaitsIsNotDeletedAgain) {
  struct Case {
    const char* other;
    std::function<void()> meanwhile;
    // After the rename P1 has no log rows, since they moved to P5. After the deletion there is
    // exactly one row, from the other program; a second would mean the item was deleted twice.
    std::vector<std::string> history;  // of P1
  } cases[] = {
      {"renamed", [] { EXPECT_TRUE(renameItemRows("P1", "P5")); }, {}},
      {"deleted", [] { EXPECT_EQ(deleteItemRows("P1"), DeleteOutcome::Deleted); }, {"DELETED PART|12.5| | "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    selectInMain("P1");
    boxes.answer(ui::vbYes).answer(ui::vbOK);
    // A zero timer fires only when an event loop runs, so the change cannot happen before
    // DeleteItemCommand() has started.
    QTimer::singleShot(0, c.meanwhile);  // while the question waits for the answer
    DeleteItemCommand();
    EXPECT_EQ(boxes.transcript().back().prompt, shared::changedMeanwhileText("The item P1"));
    EXPECT_EQ(history("P1"), c.history);
    if (std::string(c.other) == "renamed") {
      EXPECT_EQ(ownRows("P5"), p1Rows);
      // P1 is needed again by the next case, which deletes it and therefore stands last.
      ASSERT_TRUE(renameItemRows("P5", "P1"));
    }
  }
}

}  // namespace
