// The windows that lower areas open by name: each caller's command reaches the window of the
// higher area that the program wires under that name, with the arguments the window needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "catalog/frmAdd.h"
#include "catalog/frmPic.h"
#include "details/frmFullView.h"
#include "details/frmInvView.h"
#include "host/context.h"
#include "reports/custom/frmRepEdit.h"
#include "reports/print/frmRepHdr.h"
#include "stock/frmInvIn.h"
#include "stock/frmInvOut.h"
#include "stock/frmLocXfer.h"
#include "support/site.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"

namespace {

// Runs a table of commands, one per caller, and checks that each brings up a modal window of the
// expected name. The fixture gives every test a fresh site with item P1 in it, fixed host settings
// and a box script that lets unscripted message boxes pass. Each table row pairs a closure that
// fills in a form and fires its command with the window name to look for. shownBy runs the closure
// under a modal script and returns the names it recorded. Forms are destroyed between rows and
// again in the fixture's destructor, before the box script and the site go.
class SeamsTest : public ::testing::Test {
 protected:
  SeamsTest() {
    host::HostContext& c = host::ctx();
    c.UserLevel = "2";
    c.OptionFlags = std::string(56, '0');
    c.RetryLimit = 1;
    site.open("gTalm.mdb").Execute("Insert into gItems (Item, [Desc], Active) values ('P1', 'SEAL', 'YES')");
    boxes.onUnexpected([](const ui::ShownBox&) {});
  }
  ~SeamsTest() override { ui::destroyForms(); }

  // The modal windows shown while `command` runs.
  static std::vector<std::string> shownBy(const std::function<void()>& command) {
    // The script must exist before the command runs, since it records the modal windows, and its
    // list is copied out before it goes out of scope.
    ui::ModalScript modal;
    command();
    return modal.shown();
  }

  testsupport::TempSite site;
  ui::BoxScript boxes;
};

// The caller text only labels a failure; window is the name searched for among the windows shown.
struct Seam {
  const char* caller;
  std::function<void()> command;
  const char* window;
};

TEST_F(SeamsTest, EachCallerReachesTheWindowWiredUnderItsName) {
  // Wraps a click in a command that first enters P1. The inner lambda copies click because the
  // reference refers to a temporary that is gone by the time the table is run.
  const auto editor = [](const std::function<void(catalog::frmAdd&)>& click) {
    return [click] {
      catalog::frmAdd& w = ui::form<catalog::frmAdd>();
      w.text("Text1").setText("P1");
      click(w);
    };
  };
  // The pointer argument only tells the compiler which form W is; it is null and never
  // dereferenced, so one lambda serves both check-out and check-in.
  const auto onHand = []<class W>(W*) {
    return [] {
      W& w = ui::form<W>();
      w.text("Text2").setText("P1");
      w.fire("Command22", "Click");
    };
  };
  const auto transfer = [](const char* control) {
    return [control] {
      stock::frmLocXfer& w = ui::form<stock::frmLocXfer>();
      ui::ComboBox& item = w.combo("Combo5");
      // Emptying the list first makes the added entry the only one, so index 0 is certain to be
      // P1.
      item.Clear();
      item.AddItem("P1: SEAL");
      item.setListIndex(0);
      w.fire(control, "Click");
    };
  };
  const std::vector<Seam> seams{
      {"item editor: manufacturers zoom", editor([](catalog::frmAdd& w) { w.Label1_Click(); }),
       "frmDataZoom"},
      {"item editor: hazardous material", editor([](catalog::frmAdd& w) { w.Command5_Click(); }),
       "frmHazMat"},
      {"item editor: substitutes", editor([](catalog::frmAdd& w) { w.Command3_Click(); }), "frmAltPart"},
      {"item editor: on hand", editor([](catalog::frmAdd& w) { w.Command22_Click(); }), "frmOHQ"},
      {"item editor: attachments", editor([](catalog::frmAdd& w) { w.Command28_Click(); }), "frmAttach"},
      {"item editor: parents", editor([](catalog::frmAdd& w) { w.Picture16_Click(); }), "frmRelations"},
      {"item editor: stock levels", editor([](catalog::frmAdd& w) { w.Command21_Click(); }), "frmPoints"},
      {"picture window: zoom",
       [] {
         catalog::frmPic& w = ui::form<catalog::frmPic>();
         w.text("Text1").setText("/PICS/P1.BMP");
         w.Image1_Click();
       },
       "frmBigLogo"},
      {"report header: zoom", [] { ui::form<reports::frmRepHdr>().Image1_Click(); }, "frmBigLogo"},
      {"report editor: statement zoom", [] { ui::form<reports::frmRepEdit>().Label2_Click(); },
       "frmDataZoom"},
      {"check-out: on hand", onHand(static_cast<stock::frmInvOut*>(nullptr)), "frmOHQ"},
      {"check-in: on hand", onHand(static_cast<stock::frmInvIn*>(nullptr)), "frmOHQ"},
      {"transfer: on hand", transfer("Command22"), "frmOHQ"},
      {"transfer: item summary", transfer("Command39"), "frmInvView"},
      {"transfer: stock levels", transfer("Command21"), "frmLevels"},
      {"full view: history",
       [] {
         details::frmFullView& w = ui::form<details::frmFullView>();
         w.label("Label17").setCaption("P1");
         w.Command3_Click();
       },
       "frmXactions"},
      {"item summary: relations",
       [] {
         details::frmInvView& w = ui::form<details::frmInvView>();
         w.label("Label33").setCaption("1 RELATION");
         w.label("label19").setCaption("P1");
         w.Label33_Click();
       },
       "frmRelationsHier"},
  };
  for (const Seam& seam : seams) {
    const std::vector<std::string> shown = shownBy(seam.command);
    // Looks for the name anywhere in the list, so a command may show other windows too, before or
    // after the expected one.
    EXPECT_NE(std::find(shown.begin(), shown.end(), seam.window), shown.end())
        << seam.caller << " showed " << ::testing::PrintToString(shown);
    // Several rows use the same form class, so text or state left by one row must not reach the
    // next.
    ui::destroyForms();
  }
}

}  // namespace
