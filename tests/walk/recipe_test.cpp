// The README's recipe for driving the demo site as the host does, run as written: its shell lines,
// on the test's bus (with the stand-in sibling add-ins of the demo on it) against a fresh demo site
// named as the recipe names it, the program being the one built here. Each call answers True,
// and the consumption takes the reserved parts out of stock and books them into the maintenance
// add-in. Afterwards check-outs to equipment and to a work order find every add-in's files and keep
// the reservations.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/clsmain.h"
#include "browser/browserstate.h"
#include "dao/dao.h"
#include "demosite.h"
#include "host/identity.h"
#include "mainwindow/frmMain.h"
#include "schema/tables.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"
#include "walksession.h"

namespace {

namespace fs = std::filesystem;

// The lines of the README's recipe: its shell block that drives the consumption.
std::vector<std::string> recipeLines() {
  std::ifstream in(TALLIMAR_README);
  std::vector<std::string> block;
  bool inBlock = false, consumes = false;
  for (std::string line; std::getline(in, line);) {
    if (!inBlock) {
      inBlock = line == "```sh";
      block.clear();
      consumes = false;
    } else if (line == "```") {
      if (consumes) return block;
      inBlock = false;
    } else {
      block.push_back(line);
      consumes = consumes || line.find("ConsumeParts") != std::string::npos;
    }
  }
  return {};
}

std::vector<std::string> column(const std::string& file, const std::string& sql) {
  dao::Database db = dao::OpenDatabase(file, false, true, dao::connectString());
  std::vector<std::string> out;
  for (dao::Recordset rs = db.OpenRecordset(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back(vb::CStr(rs.Fields(0).Value()));
  db.Close();
  return out;
}

TEST(HostRecipe, TheReadmeRecipeRunsAsWrittenOnADemoSiteWithItsAddInsOnTheBus) {
  walk::DemoSession session;
  ASSERT_TRUE(session.ready()) << "the stand-in siblings did not start";
  const fs::path folder = session.site().parent_path();
  fs::create_directory_symlink(session.site(), folder / "demo-site");  // as `make run` names it
  const std::string data = (session.site() / "data").string();
  const auto onHand = [&](const char* item) {
    double total = 0;
    for (const std::string& q :
         column(data + "/" + schema::file::gTalm,
                std::string("Select Quantity from Inventory where Item = '") + item + "'"))
      total += vb::Val(q);
    return total;
  };
  const double seals = onHand("SEAL-CR-12345"), belts = onHand("BLT-A42");

  // The recipe as a script: the test's bus stands for its own (the first line), the caller key
  // and the program built here for its placeholders; the served program ends with the script.
  const std::vector<std::string> lines = recipeLines();
  ASSERT_FALSE(lines.empty()) << "no recipe in " << TALLIMAR_README;
  EXPECT_EQ(lines.front(), "dbus-run-session -- bash");
  std::string script = "set -e\n";
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string line =
        std::regex_replace(lines[i], std::regex("KEY=\\.\\.\\."), "KEY=" + host::defaultCallerKey());
    // The program as one word of the shell: the clone's path may hold blanks and quotes.
    const std::string program = "build/run/src/app/tallimar";
    if (const auto at = line.find(program); at != std::string::npos) {
      std::string word = "'";
      for (const char c : std::string(TALLIMAR_EXE)) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
      line.replace(at, program.size(), word + "'");
    }
    script += line + "\n";
  }
  script += "kill $(jobs -p)\nwait\n";
  QProcess shell;
  shell.setWorkingDirectory(QString::fromStdString(folder.string()));
  shell.setProcessChannelMode(QProcess::MergedChannels);
  shell.start("bash", {"-c", QString::fromStdString(script)});
  ASSERT_TRUE(shell.waitForFinished(300000)) << "the recipe did not end";
  const std::string output = shell.readAll().toStdString();

  // The two gdbus calls answer True, and so does the consumption.
  std::size_t trues = 0;
  for (std::size_t at = output.find("(true,)"); at != std::string::npos; at = output.find("(true,)", at + 1))
    ++trues;
  EXPECT_EQ(trues, 2u) << output;
  EXPECT_NE(output.find("boolean true"), std::string::npos) << output;
  EXPECT_EQ(output.find("Error"), std::string::npos) << output;

  EXPECT_DOUBLE_EQ(onHand("SEAL-CR-12345"), seals - 4);
  EXPECT_DOUBLE_EQ(onHand("BLT-A42"), belts - 1);
  EXPECT_EQ(column(data + "/" + schema::file::gXact,
                   "Select xItem from Trans where xType = 'WO CONSUME' order by xItem"),
            (std::vector<std::string>{"BLT-A42", "SEAL-CR-12345"}));
  const fs::path bookings = demo::siblingDataFolder(session.site(), "sorbeck") / "gWOC.mdb";
  EXPECT_EQ(column(bookings.string(), "Select Part from cParts where WONum = 'WO-1003' order by Part"),
            (std::vector<std::string>{"BLT-A42", "SEAL-CR-12345"}));
  EXPECT_TRUE(column(data + "/" + schema::file::gTalm,
                     "Select PartNumber from InvReserved where WONumber = 'WO-1003'")
                  .empty())
      << "the reservations are deleted";

  // Then the program, started on that bus (whose add-ins the recipe pointed at the site's data
  // folder), checks a belt out to a piece of equipment as the host asks and a bearing to an open
  // work order from its main window: no box reports a failure, the equipment list is filled, and
  // the reservations, rebuilt from the maintenance add-in's open work orders, hold the recipe's
  // WO-1003 with its parts.
  ui::BoxScript boxes;
  boxes.onUnexpected([](const ui::ShownBox&) {});  // every box is answered by its default button
  ui::ModalScript modal;
  std::string picked, workOrder;
  int equipmentListed = -1;
  modal.on("frmCheckOut", [&](ui::Form& f) {
    if (vb::Trim(f.text("Text1").Text()).empty()) f.text("Text1").setText(picked);
    testsupport::click(f.button("Command1"));
  });
  modal.on("frmInvOut", [&](ui::Form& f) {
    if (workOrder.empty()) equipmentListed = f.combo("Combo4").ListCount() - 1;  // less the blank entry
    walk::chooseFirst(f, "Combo1");
    walk::chooseFirst(f, "Combo2");
    f.text("Text1").setText("1");
    if (!workOrder.empty()) f.text("txtWO").setText(workOrder);
    testsupport::click(f.button("Command1"));
  });
  modal.on("frmOutSuccess", [](ui::Form& f) { f.Unload(); });
  // The work-order box of the check-out, which a new site keeps locked, switched on as an
  // administrator does.
  {
    dao::Database settings =
        dao::OpenDatabase(data + "/" + schema::file::gCtrl, false, false, dao::connectString());
    settings.Execute("Update Controls set A43 = 0");
    settings.Close();
  }
  const double beltsLeft = onHand("BLT-A42"), bearingsLeft = onHand("BRG-6306-ZZ");
  EXPECT_EQ(session.play([&] {
    app::clsMain host;
    picked = "BLT-A42";
    EXPECT_EQ(host.CheckOutInventory("CNV-201", host::defaultCallerKey(), "ADMINISTRATOR", "2"), "True");
    frmMain& main = ui::form<frmMain>();
    picked = "BRG-6306-ZZ";
    workOrder = "WO-1001";
    ASSERT_TRUE(browser::selectItem(main.list("List2"), picked));
    testsupport::click(main.button("Command18"));
  }),
            0);
  for (const ui::ShownBox& b : boxes.transcript())
    EXPECT_FALSE(walk::failureBox(b)) << b.title << ": " << b.prompt;
  EXPECT_GT(equipmentListed, 0) << "the check-out's equipment list is empty";
  EXPECT_DOUBLE_EQ(onHand("BLT-A42"), beltsLeft - 1);
  EXPECT_DOUBLE_EQ(onHand("BRG-6306-ZZ"), bearingsLeft);  // an open work order's part is reserved
  EXPECT_EQ(column(data + "/" + schema::file::gTalm,
                   "Select WONumber & ' ' & PartNumber & ' ' & Quantity from InvReserved order by WONumber, "
                   "PartNumber"),
            (std::vector<std::string>{"WO-1001 BRG-6306-ZZ 3.0", "WO-1001 PMP-SEAL-KIT 1.0",
                                      "WO-1002 FLT-AIR-2020 4.0", "WO-1003 BLT-A42 1.0",
                                      "WO-1003 SEAL-CR-12345 4.0"}));
}

}  // namespace
