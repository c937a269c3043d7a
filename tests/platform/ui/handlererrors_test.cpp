// A handler that fails on an event of the window system (a click, a key, a timer, a close
// request) has its error shown in a box: the window, its modal wait and the program go on, the
// event is cancelled and the transaction the handler began is not kept. A handler that code runs
// passes its error to that code.
#include <QApplication>
#include <QTest>
#include <stdexcept>

#include "dao/dao.h"
#include "support.h"
#include "support/modalwait.h"
#include "support/site.h"
#include "ui/controls.h"
#include "ui/handlererrors.h"
#include "vb/convert.h"
#include "vb/error.h"

namespace {

struct frmFaulty : ui::Form {
  static constexpr ui::FormSpec kForm{"frmFaulty", "Faulty", 6000, 3000, "BorderStyle=1"};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::TextBox, "Text1", "", 120, 120, 2400, 315},
      {ui::Kind::CommandButton, "Command1", "Save", 120, 600, 1200, 375},
      {ui::Kind::CommandButton, "Command2", "Again", 1440, 600, 1200, 375},
      {ui::Kind::Timer, "Timer1", "", 0, 0, 0, 0, "Interval=1;Enabled=0"},
  };
  frmFaulty() : Form(kForm, kControls) {
    // The save writes a row in its own transaction and fails before it commits.
    on("Command1_Click", [this] {
      dao::Database db = dao::OpenDatabase(file, false, false, "MS Access;PWD=pw");
      dao::BeginTrans();
      db.Execute("Insert into Units values ('BOX')");
      throw dao::Error("DAO.Database", 3051, "The file is refused.");
    });
    // A handler that runs the save itself takes its error.
    on("Command2_Click", [this] {
      try {
        fire("Command1", "Click");
      } catch (const dao::Error& e) {
        if (dao::InTransaction()) dao::Rollback();
        taken = e.Text();
      }
    });
    on("Text1_KeyPress", [](ui::EventArgs&) { throw std::runtime_error("The key filter failed."); });
    on("Timer1_Timer", [this] {
      timer("Timer1").setEnabled(false);
      throw vb::RuntimeError(vb::Overflow);
    });
    on("Form_QueryUnload", [this](ui::EventArgs&) {
      if (refuseClose) throw std::logic_error("The close failed.");
    });
  }
  std::string file;
  bool refuseClose = true;
  std::string taken;
};
TALLIMAR_FORM(frmFaulty)

class HandlerErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::setTwipsPerPixel(15, 15);
    file = site.dataPath() + "/units.mdb";
    dao::CreateDatabase(file, "pw").Execute("Create Table Units (Unit Text(15))");
    faulty().file = file;
  }
  void TearDown() override { ui::destroyForms(); }
  static frmFaulty& faulty() { return ui::form<frmFaulty>(); }
  long units() const {
    dao::Database db = dao::OpenDatabase(file, false, true, "MS Access;PWD=pw");
    return vb::CLng(db.OpenRecordset("Select Count(*) from Units")[0].Value());
  }
  testsupport::TempSite site{testsupport::TempSite::Layout::Empty};
  std::string file;
  ui::BoxScript boxes;
};

TEST_F(HandlerErrorsTest, EachRoadShowsItsErrorAndTheModalWaitGoesOn) {
  bool returned = false;
  testsupport::whileModal(
      "frmFaulty",
      [&](ui::Form& f) {
        const struct {
          const char* road;
          std::function<void()> event;
          const char* error;
        } roads[] = {
            {"click", [&] { QTest::mouseClick(f.button("Command1").widget(), Qt::LeftButton); },
             "(DAO.Database: 3051: The file is refused.)"},
            {"key", [&] { QTest::keyClick(f.text("Text1").widget(), Qt::Key_A); }, "(The key filter failed.)"},
            {"timer",
             [&] {
               const std::size_t before = boxes.transcript().size();
               f.timer("Timer1").setEnabled(true);
               EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.transcript().size() > before; }, 30000));
             },
             "(Overflow)"},
            {"close request", [&] { f.window()->close(); }, "(The close failed.)"},
        };
        for (const auto& r : roads) {
          SCOPED_TRACE(r.road);
          const std::size_t before = boxes.transcript().size();
          r.event();
          ASSERT_EQ(boxes.transcript().size(), before + 1);
          const ui::ShownBox& box = boxes.transcript().back();
          EXPECT_EQ(box.title, ui::kHandlerFailedTitle);
          EXPECT_EQ(box.prompt, std::string("The action could not be completed.\r\n") + r.error);
          EXPECT_TRUE(f.isLoaded() && f.Visible());
          EXPECT_FALSE(returned);
          if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            EXPECT_EQ(QApplication::activeModalWidget(), f.window());
          }
        }
        EXPECT_EQ(f.text("Text1").Text(), "");  // the key whose filter failed typed nothing
        EXPECT_FALSE(dao::InTransaction());
        EXPECT_EQ(units(), 0);

        // A handler run by the code of another takes its error: no box.
        const std::size_t before = boxes.transcript().size();
        QTest::mouseClick(f.button("Command2").widget(), Qt::LeftButton);
        EXPECT_EQ(faulty().taken, "DAO.Database: 3051: The file is refused.");
        // Code the loop runs that takes its own errors (a served request) gets them too.
        {
          const ui::OwnErrors own;
          EXPECT_THROW(f.fire("Command1", "Click"), dao::Error);
          if (dao::InTransaction()) dao::Rollback();
        }
        EXPECT_EQ(boxes.transcript().size(), before);

        faulty().refuseClose = false;
        f.window()->close();
        EXPECT_FALSE(f.isLoaded());
      },
      [&] {
        faulty().Show(ui::vbModal);
        returned = true;
      });
  EXPECT_TRUE(returned);
  EXPECT_EQ(units(), 0);
  // Outside every wait, the code that runs a handler takes its error.
  EXPECT_THROW(faulty().fire("Command1", "Click"), dao::Error);
  if (dao::InTransaction()) dao::Rollback();
}

}  // namespace
