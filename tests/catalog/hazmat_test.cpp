// The hazardous-material windows as the item editor and the main window open them: the diamond
// drawn from a stored code, the rating chooser's preselection and code, and what reaches the editor.
#include <gtest/gtest.h>

#include <functional>

#include "catalog/editor_fixture.h"
#include "catalog/frmAdd.h"
#include "catalog/itemeditor.h"
#include "details/frmHazMat.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/form.h"

using namespace catalog;
using catalogtest::CatalogTest;

namespace {

class HazMatTest : public CatalogTest {
 protected:
  // The base constructor has set up the site and host state before the editor form is created. The
  // code "3212" holds fire 3, health 2, reactivity 1 and special 2, which the diamond shows as
  // "321 OX".
  HazMatTest() : editor(ui::form<frmAdd>()) {
    itemEditor().EditMode = "EDIT";
    editor.text("Text6").setText("Keep dry");
    editor.label("Label15").setCaption("3212");
  }
  // The diamond as "fire health reactivity special", the special text's strike-through and the
  // radiation picture.
  static std::string diamond(ui::Form& w) {
    return w.label("Label1").Caption() + w.label("Label2").Caption() + w.label("Label3").Caption() + " " +
           w.label("Label4").Caption() + (w.label("Label4").FontStrikethru() ? " struck" : "") +
           (w.picture("picRadio").Visible() ? " radio" : "");
  }
  frmAdd& editor;
};

// The hazard window is opened twice. The first time the new ratings are saved and the code becomes
// "4213*"; the second time the window is closed instead, so the same code must remain.
TEST_F(HazMatTest, ChooserStartsFromTheDiamondAndItsCodeReachesTheEditorOnlyOnSave) {
  std::vector<std::string> preselected, seen;
  ui::ModalScript modal;
  int chosen = 0;
  modal.on("frmHazards", [&](ui::Form& c) {
    // The list is cleared on each run because the checks after each opening look at that run's
    // preselection only.
    preselected.clear();
    for (int n = 1; n <= 22; ++n)
      if (c.option("Option" + std::to_string(n)).Value()) preselected.push_back("Option" + std::to_string(n));
    // The counter makes the first run choose fire 4 and the second fire 0. Only the first may show
    // in the editor's code.
    c.option(chosen++ == 0 ? "Option1" : "Option5").setValue(true);  // fire 4, then 0
    c.option("Option18").setValue(true);                             // radioactive
    c.fire("Command13", "Click");
  });
  int opened = 0;
  modal.on("frmHazMat", [&](ui::Form& w) {
    seen.push_back(diamond(w));
    if (opened++ == 0) {
      EXPECT_EQ(w.label("Label5").Caption(), "Enter Hazardous Material information below:");
      EXPECT_FALSE(w.button("Command28").Visible());
      // The chooser opens and closes within this call, so the next line already sees the new
      // ratings.
      w.fire("Picture2", "Click");
      seen.push_back(diamond(w) + " " + w.label("lblCodes").Caption());
      w.text("Text1").setText("Keep dry and cool");
      w.fire("Command3", "Click");
    } else {
      w.fire("Picture2", "Click");
      w.fire("Command2", "Click");  // closing drops the new ratings
    }
  });
  editor.Command5_Click();
  EXPECT_EQ(preselected, (std::vector<std::string>{"Option2", "Option8", "Option12", "Option17"}));
  EXPECT_EQ(editor.label("Label15").Caption(), "4213*");
  EXPECT_EQ(editor.text("Text6").Text(), "Keep dry and cool");
  editor.Command5_Click();
  EXPECT_EQ(preselected, (std::vector<std::string>{"Option1", "Option8", "Option12", "Option18"}));
  EXPECT_EQ(editor.label("Label15").Caption(), "4213*");
  // The three entries are the stored diamond, the one after choosing and the one on reopening. The
  // bytes C2 B7 are a middle dot in UTF-8, drawn for radioactive material along with the radiation
  // picture.
  EXPECT_EQ(seen, (std::vector<std::string>{"321 OX", "421 \xC2\xB7 radio 4213*", "421 \xC2\xB7 radio"}));
}

// The refused window stays loaded, so the script has to close it through Command2, which leaves
// the editor's text as it was.
TEST_F(HazMatTest, APastedBarInTheDetailsIsRefusedAndTheEditorKeepsItsText) {
  ui::ModalScript modal;
  modal.on("frmHazMat", [&](ui::Form& w) {
    testsupport::pasteInto(w.text("Text1"), "Keep dry|cool");
    testsupport::click(w.button("Command3"));
    EXPECT_TRUE(w.isLoaded());
    w.fire("Command2", "Click");
  });
  boxes.answer(ui::vbOK);
  testsupport::click(editor.button("Command5"));
  EXPECT_EQ(shownBoxes(), std::vector<std::string>{"Invalid Value: This entry cannot contain \"|\"."});
  EXPECT_EQ(editor.text("Text6").Text(), "Keep dry");
}

TEST_F(HazMatTest, DiamondOfEachSpecialCodeAndTheViewMode) {
  // The first three digits are drawn as they stand and the fourth selects the special text: "1111"
  // gives "111" with a struck W. In "0007" the 7 draws nothing, just like a missing fourth digit.
  const std::pair<const char*, const char*> cases[] = {
      {"0007", "000 "},    {"1111", "111 W struck"}, {"2223*", "222 \xC2\xB7 radio"},
      {"0004", "000 COR"}, {"4445", "444 ACD"},      {"0006", "000 ALK"},
      {"123", "123 "},  // no special code reads as none
  };
  for (const auto& [code, expected] : cases) {
    ui::ModalScript modal;
    modal.on("frmHazMat", [&](ui::Form& w) {
      EXPECT_EQ(diamond(w), expected) << code;
      // The details are passed as two blanks, which the view shows as "(None)". Viewing also locks
      // the text and hides the save button and the picture that opens the chooser.
      EXPECT_EQ(w.text("Text1").Text(), "(None)");
      EXPECT_TRUE(w.text("Text1").Locked());
      EXPECT_FALSE(w.button("Command3").Visible());
      EXPECT_TRUE(w.button("Command28").Visible());
      EXPECT_FALSE(w.picture("Picture2").Visible());
      EXPECT_EQ(w.button("Command31").Left(), 3330);
      w.fire("Command2", "Click");
    });
    details::OpenHazMatView("  ", code, QPixmap());
  }
}

// Firing the event only runs the filter: the bar comes back as 0 and a letter unchanged, and no
// text is entered.
TEST_F(HazMatTest, NotesRefuseTheVerticalBar) {
  ui::ModalScript modal;
  modal.on("frmHazMat", [&](ui::Form& w) {
    for (int key : {'|', 'a'}) {
      ui::EventArgs e;
      e.KeyAscii = key;
      w.fire("Text1", "KeyPress", e);
      EXPECT_EQ(e.KeyAscii, key == '|' ? 0 : key);
    }
    w.fire("Command2", "Click");
  });
  editor.Command5_Click();
  EXPECT_EQ(editor.text("Text6").Text(), "Keep dry");
}

// The stored "2131" is drawn as "213" with a struck W, and the blanks around the stored notes are
// dropped.
TEST_F(HazMatTest, TheMainWindowButtonShowsTheStoredNotesAndCode) {
  addItem("P1", "SEAL", {"HazMatInd=2131", "HazMatDetails= Flammable "});
  ui::ModalScript modal;
  std::vector<std::string> seen;
  modal.on("frmHazMat", [&](ui::Form& w) {
    seen.push_back(diamond(w) + "|" + w.text("Text1").Text() + "|" + w.label("Label5").Caption());
    w.fire("Command2", "Click");
  });
  details::ShowItemHazMat("P1");
  // The answer is queued only now, so a box for the existing item would have failed the test. The
  // blank item number then opens neither a window nor a box, which the single entries in both
  // lists prove.
  boxes.answer(ui::vbOK);
  details::ShowItemHazMat("NOSUCH");  // removed by another program: said
  details::ShowItemHazMat(" ");
  EXPECT_EQ(seen, std::vector<std::string>{"213 W struck|Flammable|Hazardous Material information:"});
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript().back().title + ": " + boxes.transcript().back().prompt,
            "No Item: Item doesn't exist!");
}

}  // namespace
