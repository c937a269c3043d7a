// The reorder-request queue's run, against a stand-in purchasing add-in on the test's private
// session bus that writes each invOrder call as a line of invorder.txt in its outbox.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>
#include <fstream>

#include "catalog/lookupstate.h"
#include "host/bus_standin.h"
#include "host/context.h"
#include "siblings/sibling.h"
#include "support/site.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "workorders/frmOrderReq.h"

namespace {

using workorders::frmOrderReq;

const ui::FormSpec kMain{"frmMain", "Main", 6000, 4000};
const ui::ControlSpec kMainControls[] = {{ui::Kind::PictureBox, "Picture8", "", 0, 0, 480, 480, "Visible=0"}};
class StandInMain : public ui::Form {
 public:
  StandInMain() : Form(kMain, kMainControls) {}
};

class OrderQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetContext();
    outbox = site.root() + "/outbox";
    ombrane = std::make_unique<StandInProcess>("ombrane.clsMain", "/opt/ombrane", "/srv/ombrane", outbox);
    ASSERT_TRUE(ombrane->ok());
  }
  void TearDown() override {
    ombrane.reset();
    ui::destroyForms();
  }

  void queue(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) ui::form<frmOrderReq>().list("List1").AddItem(line);
  }
  std::vector<std::string> requests() const {
    std::vector<std::string> lines;
    std::ifstream in(std::filesystem::path(outbox) / "invorder.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  testsupport::TempSite site{testsupport::TempSite::Layout::Empty};
  std::string outbox;
  std::unique_ptr<StandInProcess> ombrane;
  StandInMain main;
  catalog::WindowStandIn mainIn{"frmMain", main};
};

TEST_F(OrderQueueTest, SendsEveryLineInOrderThenUnloadsTheWindow) {
  host::ctx().SitePath = "/srv/site2";
  queue({"A1\u00B7MAIN\u00B7BIN 4\u00B78", "B2\u00B7EAST\u00B7R1\u00B72.5\u00B7extra", "C3\u00B7W"});
  ui::form<frmOrderReq>().timer("Timer1").setEnabled(true);
  ui::form<frmOrderReq>().Timer1_Timer();

  EXPECT_EQ(requests(), (std::vector<std::string>{"A1\tMAIN\tBIN 4\t8", "B2\tEAST\tR1\t2.5", "C3\tW\t\t"}));
  EXPECT_FALSE(ui::form<frmOrderReq>().isLoaded());
  EXPECT_FALSE(main.picture("Picture8").Visible());
  // The purchasing add-in was told the site's data folder.
  EXPECT_EQ(siblings::Sibling::create("ombrane.clsMain")->DLOC(), "/SRV/SITE2");
}

// Another program on the bus tells the purchasing add-in its site after each request arrived
// (the queue lets events run between the requests): each request still goes out under this site.
TEST_F(OrderQueueTest, EachRequestGoesOutUnderThisSiteWhateverAnotherProgramTold) {
  host::ctx().SitePath = "/srv/site2";
  queue({"A1\u00B7MAIN\u00B7BIN 4\u00B78", "B2\u00B7EAST\u00B7R1\u00B72.5", "C3\u00B7W\u00B7X\u00B71"});
  const std::filesystem::path arrived = std::filesystem::path(outbox) / "invorder-sites.txt";
  std::uintmax_t seen = 0;
  QTimer anotherProgram;
  QObject::connect(&anotherProgram, &QTimer::timeout, [&] {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(arrived, ec);
    if (ec || size == seen) return;
    seen = size;
    siblings::Sibling::create("ombrane.clsMain")->SetOverride("/srv/other-site", siblings::addInKey());
  });
  anotherProgram.start(0);
  ui::form<frmOrderReq>().Timer1_Timer();
  anotherProgram.stop();
  std::vector<std::string> sites;
  std::ifstream in(arrived);
  for (std::string line; std::getline(in, line);) sites.push_back(line);
  EXPECT_EQ(sites, (std::vector<std::string>{"A1\t/SRV/SITE2", "B2\t/SRV/SITE2", "C3\t/SRV/SITE2"}));
}

// While another queue's run sends (the desk's, or a host request's on its site), a queue keeps its
// lines and its timer, and sends them once that run is over.
TEST_F(OrderQueueTest, AQueueWaitsWhileAnotherRunSends) {
  queue({"A1\u00B7MAIN\u00B7BIN 4\u00B78"});
  main.picture("Picture8").setVisible(true);
  ui::form<frmOrderReq>().Timer1_Timer();
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(ui::form<frmOrderReq>().list("List1").ListCount(), 1);
  EXPECT_TRUE(ui::form<frmOrderReq>().timer("Timer1").Enabled());
  main.picture("Picture8").setVisible(false);
  ui::form<frmOrderReq>().Timer1_Timer();
  EXPECT_EQ(requests(), (std::vector<std::string>{"A1\tMAIN\tBIN 4\t8"}));
}

TEST_F(OrderQueueTest, ABlankLineOnTopStopsTheLinesBehindIt) {
  queue({" ", "A1\u00B7MAIN\u00B7BIN 4\u00B78"});
  ui::form<frmOrderReq>().Timer1_Timer();
  EXPECT_TRUE(requests().empty());
  EXPECT_FALSE(ui::form<frmOrderReq>().isLoaded());
  EXPECT_EQ(siblings::Sibling::create("ombrane.clsMain")->DLOC(), "/srv/ombrane");  // no site: no override
}

}  // namespace
