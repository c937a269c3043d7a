/*
 * Checks the font-size menu of the main window and its About box. The font size travels through
 * the registry store as text: a case writes it, a freshly loaded window applies it to both the
 * list and the tree, and a menu click changes both and writes the result back. The About tests
 * drive the box through a modal script and replace the browser start with a hook, so no browser is
 * needed.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "host/context.h"
#include "hostlib/kelvast.h"
#include "mainwindow/about.h"
#include "mainwindow/frmmain_shell.h"
#include "registry/registry.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "ui/msgbox.h"

namespace {

class MainShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry::setStoreFile(dir_.filePath("registry.conf").toStdString());
    registry::state() = {};
    ui::destroyForms();
  }
  // The forms go while the test's own store file is still set, so that anything they write on
  // closing stays in it.
  void TearDown() override {
    ui::destroyForms();
    registry::setStoreFile("");
    host::resetContext();
  }
  static void storeFontSize(const std::string& text) {
    registry::writeRaw(mainwindow::FontSizeKey, mainwindow::FontSizeValue, registry::REG_SZ, text);
  }
  // The read leaves its result in the shared registry state instead of returning it; a value that
  // is not a string is reported as "(none)".
  static std::string storedFontSize() {
    registry::GetRegistryValue(mainwindow::FontSizeKey, mainwindow::FontSizeValue);
    return registry::state().RegReadValue.isString() ? registry::state().RegReadValue.asString() : "(none)";
  }

  QTemporaryDir dir_;
};

TEST_F(MainShellTest, FontSizeAtLoadAndThroughTheMenu) {
  struct Case {
    std::optional<std::string> stored;
    double atLoad;
    const char* menu;
    double after;
  };
  // Loading and the menu follow different limits: a stored 45 is used as it is, but one step up
  // from there gives 30, the menu's top, and one step down gives 44. At the bottom, 2 stays 2.
  // Text counts by its leading number, so "12abc" loads as 12, while "abc" and "-3" fall back to
  // 8. A step from 8.25 ends on the whole number 9.
  const Case cases[] = {
      {std::nullopt, 8, "menFontInc", 9}, {"45", 45, "menFontInc", 30},  {"45", 45, "menFontDec", 44},
      {"-3", 8, "menFontDec", 7},         {"abc", 8, "menFontReset", 8}, {"12abc", 12, "menFontInc", 13},
      {"2", 2, "menFontDec", 2},          {"30", 30, "menFontInc", 30},  {"8.25", 8.25, "menFontInc", 9},
  };
  for (const Case& c : cases) {
    ui::destroyForms();
    // Nothing clears the store between cases, and each click writes to it, so the case without a
    // stored value has to stay first in the table.
    if (c.stored) storeFontSize(*c.stored);
    frmMain& f = ui::form<frmMain>();
    EXPECT_DOUBLE_EQ(f.control("List2").FontSize(), c.atLoad) << c.stored.value_or("none");
    EXPECT_DOUBLE_EQ(f.control("TV1").FontSize(), c.atLoad);
    f.menu(c.menu).click();
    EXPECT_DOUBLE_EQ(f.control("List2").FontSize(), c.after) << c.stored.value_or("none") << " " << c.menu;
    EXPECT_DOUBLE_EQ(f.control("TV1").FontSize(), c.after);
    EXPECT_EQ(storedFontSize(), std::to_string(static_cast<int>(c.after)));  // written also when unchanged
  }
}

TEST_F(MainShellTest, AboutBoxShowsTheUser) {
  struct Case {
    const char* level;
    const char* word;
  };
  for (const Case& c :
       {Case{"", "READ-ONLY"}, Case{"1", "REGULAR"}, Case{"2", "SYSTEM ADMINISTRATOR"}, Case{"3", "UNKNOWN"}})
    EXPECT_EQ(mainwindow::accessLevelWord(c.level), c.word) << c.level;

  host::ctx().UserName = "Pat Stockman";
  host::ctx().UserLevel = "1";
  ui::ModalScript modal;
  std::string name, access, title;
  // The captions are copied out while the box is up, before its button is fired, and compared
  // after the click has returned.
  modal.on("frmAbout", [&](ui::Form& about) {
    name = about.label("Label9").Caption();
    access = about.label("Label10").Caption();
    title = about.label("Label2").Caption();
    about.fire("Command1", "Click");
  });
  ui::form<frmMain>().fire("Picture5", "Click");
  EXPECT_EQ(modal.shown(), std::vector<std::string>{"frmAbout"});
  EXPECT_EQ(name, "PAT STOCKMAN");
  EXPECT_EQ(access, "REGULAR");
  EXPECT_EQ(title, "Kelvast\u2122 Tallimar");
}

TEST_F(MainShellTest, TheAboutLinkOpensTheMakersSiteOrReportsTheLibrary) {
  std::vector<std::string> opened;
  bool starts = true;
  // The hook's result stands for whether the browser started. It reads the flag by reference, so
  // changing the flag later makes the second click fail without a new hook.
  hostlib::setBrowserHook([&](const std::string& address) {
    opened.push_back(address);
    return starts;
  });
  ui::BoxScript boxes;
  // The answer is queued ahead but not used by the first click, which must show no box; the
  // failing second click takes it.
  boxes.answer(ui::vbOK);
  ui::form<frmAbout>().fire("Label15", "Click");
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(boxes.transcript().empty());

  starts = false;
  ui::form<frmAbout>().fire("Label15", "Click");
  // The hook refers to locals of this test, so it is removed before the ASSERT below, which can
  // leave the function early.
  hostlib::setBrowserHook({});
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM207 : DLL Call Failure");
  EXPECT_TRUE(ui::form<frmAbout>().isLoaded());
}

}  // namespace
