// Windows of several pieces of work: each piece of work gets its own instance of a window open for
// another, a shown window keeps the work it was shown for (its handlers run in it, its caption
// says what the program adds for it), and a window whose work is over serves the next one.
#include "ui/carrying.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support.h"
#include "ui/controls.h"

namespace {

struct frmOnce : ui::Form {
  frmOnce() : Form(kForm, kControls) {}
  static constexpr ui::FormSpec kForm{"frmOnce", "Once", 3000, 2000, "SingleInstance=1"};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::CommandButton, "Command1", "", 120, 120, 580, 480}};
};

// Pieces of work are numbers; work 0 is the desk, whose windows add nothing to their captions.
class CarryingTest : public ControlTest {
 protected:
  CarryingTest() {
    ui::setCarrying({[this] { return active; },
                     [this](const std::shared_ptr<void>& work, const std::function<void()>& handler) {
                       const std::shared_ptr<void> before = std::exchange(active, work);
                       handler();
                       active = before;
                     },
                     [](const std::shared_ptr<void>& work) {
                       const int n = *static_cast<int*>(work.get());
                       return n == 0 ? std::string() : "[work " + std::to_string(n) + "]";
                     },
                     [this](const std::shared_ptr<void>& holder, const std::shared_ptr<void>& asker) {
                       return takes(*static_cast<int*>(holder.get()), *static_cast<int*>(asker.get()));
                     }});
  }
  ~CarryingTest() override {
    ui::destroyForms();
    ui::setCarrying({});
  }

  static std::shared_ptr<void> work(int n) { return std::make_shared<int>(n); }
  // The work a click on the window's button runs in, sent as the mouse sends it.
  int clickedIn(ui::Form& f) {
    int in = -1;
    f.on("Command1_Click", [&] { in = *static_cast<int*>(active.get()); });
    QTest::mouseClick(f.button("Command1").widget(), Qt::LeftButton);
    return in;
  }
  static int instancesOf(const std::string& name) {
    int n = 0;
    for (ui::Form* f : ui::liveForms()) n += f->Name() == name;
    return n;
  }

  std::shared_ptr<void> active;
  // Whether work `asker` takes over a window that work `holder` has open.
  std::function<bool(int holder, int asker)> takes = [](int, int) { return false; };
};

TEST_F(CarryingTest, AWindowOpenForOneWorkIsNeverAnothers) {
  const std::shared_ptr<void> desk = work(0);
  std::shared_ptr<void> request = work(1);
  active = desk;
  frmHolder& deskWindow = ui::form<frmHolder>();
  deskWindow.Show();

  active = request;
  frmHolder& requestWindow = ui::form<frmHolder>();
  ASSERT_NE(&requestWindow, &deskWindow);
  EXPECT_FALSE(requestWindow.isLoaded());
  requestWindow.Show();
  EXPECT_EQ(&ui::form<frmHolder>(), &requestWindow);
  EXPECT_EQ(requestWindow.window()->windowTitle().toStdString(), "Holder [work 1]");
  EXPECT_EQ(deskWindow.window()->windowTitle().toStdString(), "Holder");
  // Each window's handlers run in its own work, whatever work is active.
  EXPECT_EQ(clickedIn(deskWindow), 0);
  EXPECT_EQ(clickedIn(requestWindow), 1);
  // Shown again by the request, the desk's window only comes to the front: it stays the desk's.
  deskWindow.Show();
  EXPECT_EQ(clickedIn(deskWindow), 0);
  EXPECT_EQ(deskWindow.ShownCaption(), "Holder");

  active = desk;
  EXPECT_EQ(&ui::form<frmHolder>(), &deskWindow);
  // Closed, the request's window serves the next work.
  requestWindow.Unload();
  active = work(2);
  EXPECT_EQ(&ui::form<frmHolder>(), &requestWindow);
  EXPECT_EQ(instancesOf("frmHolder"), 2);
}

// A window loaded hidden belongs to its work while that work lives, then serves the next.
TEST_F(CarryingTest, AWindowLoadedForWorkThatIsOverServesTheNext) {
  std::shared_ptr<void> first = work(1);
  active = first;
  frmHolder& window = ui::form<frmHolder>();
  window.combo("Combo1");  // loaded, hidden
  active = work(2);
  EXPECT_NE(&ui::form<frmHolder>(), &window);
  first.reset();  // work 1 is over
  active = work(3);
  EXPECT_EQ(&ui::form<frmHolder>(), &window);
  window.Show();
  EXPECT_EQ(clickedIn(window), 3);
  EXPECT_EQ(instancesOf("frmHolder"), 2);
}

// Where the program lets a work take over what another left open (here each request the one
// before it), the window shown for the one is the other's from then on: its handlers run in the
// new work and its caption says so. The desk's window, and a window waiting modally, stay.
TEST_F(CarryingTest, AWindowLeftOpenIsTakenOverWhereTheProgramSays) {
  takes = [](int holder, int asker) { return holder > 0 && asker == holder + 1; };
  active = work(0);
  frmHolder& deskWindow = ui::form<frmHolder>();
  deskWindow.Show();
  active = work(1);
  frmHolder& shown = ui::form<frmHolder>();
  shown.Show();
  active = work(2);
  EXPECT_EQ(&ui::form<frmHolder>(), &shown);
  EXPECT_EQ(shown.window()->windowTitle().toStdString(), "Holder [work 2]");
  EXPECT_EQ(clickedIn(shown), 2);
  EXPECT_EQ(clickedIn(deskWindow), 0);
  active = work(1);
  EXPECT_NE(&ui::form<frmHolder>(), &shown);

  shown.Unload();
  active = work(5);
  ui::Form* taken = nullptr;
  ui::ModalScript modal;
  modal.on("frmHolder", [&](ui::Form&) {
    active = work(6);
    taken = &ui::form<frmHolder>();
  });
  ui::form<frmHolder>().Show(ui::vbModal);
  EXPECT_NE(taken, &shown);
  EXPECT_NE(taken, &deskWindow);
}

TEST_F(CarryingTest, ASingleInstanceWindowIsEveryWorksAndKeepsTheWorkItWasShownFor) {
  const std::shared_ptr<void> desk = work(0);
  active = desk;
  frmOnce& once = ui::form<frmOnce>();
  once.Show();
  const std::shared_ptr<void> request = work(1);
  active = request;
  EXPECT_EQ(&ui::form<frmOnce>(), &once);
  once.Show();
  EXPECT_EQ(clickedIn(once), 0);
  EXPECT_EQ(instancesOf("frmOnce"), 1);
}

}  // namespace
