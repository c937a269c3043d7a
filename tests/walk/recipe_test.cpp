// The README's recipe for driving the demo site as the host does, run as written: its shell lines,
// on the test's bus (with the stand-in sibling add-ins of the demo on it) against a fresh demo site
// named as the recipe names it, the program being the one built here. Each call answers True,
// and the consumption takes the reserved parts out of stock and books them into the maintenance
// add-in.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "dao/dao.h"
#include "demosite.h"
#include "host/identity.h"
#include "schema/tables.h"
#include "vb/convert.h"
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
    line = std::regex_replace(line, std::regex("build/run/src/app/tallimar"), TALLIMAR_EXE);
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
}

}  // namespace
