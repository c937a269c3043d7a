// The item-number prompt as a user reaches it: Ctrl+F in the main window's item list, the item
// typed into the prompt's box and Return, or the prompt closed by the window system.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "browser/browserstate.h"
#include "host/startup.h"
#include "mainwindow/frmMain.h"
#include "registry/registry.h"
#include "search/frmSearchItem.h"
#include "search/searchstate.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"

namespace {

class ItemPromptTest : public ::testing::Test {
 protected:
  ItemPromptTest() {
    registry::setStoreFile(dir.filePath("registry.conf").toStdString());
    host::startup().Hooks.EndProgram = [] {};
    browser::state().Services.SearchItem = [] { return search::PromptForItem(); };
    boxes.onUnexpected([](const ui::ShownBox& b) { ADD_FAILURE() << "unexpected box: " << b.prompt; });
    for (const char* entry : {"PUMP-100: CENTRIFUGAL PUMP", "SEAL-7: SEAL KIT"}) list().AddItem(entry);
    main().Show();
  }
  ~ItemPromptTest() override {
    ui::destroyForms();
    browser::resetState();
    search::resetSearchState();
    host::startup() = {};
    registry::setStoreFile("");
  }
  frmMain& main() { return ui::form<frmMain>(); }
  ui::ListBox& list() { return main().list("List2"); }
  // A click on the first entry of the item list.
  void selectFirst() {
    auto* view = static_cast<QAbstractItemView*>(list().widget());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 0)).center());
  }
  // Ctrl+F in the item list; the prompt it opens goes to `answer`.
  void find(std::function<void(ui::Form&)> answer) {
    modals.on("frmSearchItem", std::move(answer));
    QTest::keyClick(list().widget(), Qt::Key_F, Qt::ControlModifier);
  }

  QTemporaryDir dir;
  ui::BoxScript boxes;
  ui::ModalScript modals;
};

TEST_F(ItemPromptTest, ReturnInThePromptGoesToTheTypedItem) {
  const struct {
    const char* typed;
    const char* selected;
    const char* box;
  } cases[] = {
      {"seal-7", "SEAL-7: SEAL KIT", nullptr},
      {"seal-or-222", "PUMP-100: CENTRIFUGAL PUMP", "Item not found."},
  };
  for (const auto& c : cases) {
    selectFirst();
    ASSERT_EQ(list().Text(), "PUMP-100: CENTRIFUGAL PUMP");
    if (c.box != nullptr) boxes.answer(ui::vbOK);
    const std::size_t before = boxes.transcript().size();
    find([&](ui::Form& prompt) {
      QTest::keyClicks(prompt.text("Text1").widget(), c.typed);
      QTest::keyClick(prompt.text("Text1").widget(), Qt::Key_Return);
      EXPECT_FALSE(prompt.isLoaded()) << c.typed;
    });
    EXPECT_EQ(list().Text(), c.selected) << c.typed;
    ASSERT_EQ(boxes.transcript().size(), before + (c.box != nullptr ? 1 : 0)) << c.typed;
    if (c.box != nullptr) {
      EXPECT_EQ(boxes.transcript().back().prompt, c.box);
    }
  }
}

// Closed by the window system, the prompt answers as Escape does: nothing, not the item found
// before.
TEST_F(ItemPromptTest, ACloseRequestOnThePromptIsItsEscape) {
  find([](ui::Form& prompt) {
    QTest::keyClicks(prompt.text("Text1").widget(), "seal-7");
    QTest::keyClick(prompt.text("Text1").widget(), Qt::Key_Return);
  });
  ASSERT_EQ(list().Text(), "SEAL-7: SEAL KIT");
  selectFirst();
  find([](ui::Form& prompt) {
    QTest::keyClicks(prompt.text("Text1").widget(), "seal");
    prompt.window()->close();
    EXPECT_FALSE(prompt.isLoaded());
  });
  EXPECT_EQ(list().Text(), "PUMP-100: CENTRIFUGAL PUMP");
  EXPECT_EQ(search::searchState().SearchItemText, "");
}

}  // namespace
