// The part image window as the item editor opens it: the chosen path as stored, the preview,
// cancelling, clearing, and what reaches the editor.
#include <gtest/gtest.h>

#include <QColor>
#include <QPixmap>
#include <filesystem>
#include <functional>

#include "catalog/editor_fixture.h"
#include "catalog/frmAdd.h"
#include "catalog/frmPic.h"
#include "catalog/itemeditor.h"
#include "details/detailsstate.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "vb/strings.h"

using namespace catalog;
using catalogtest::CatalogTest;

namespace {

// Each test starts from an editor whose Label14 holds an old image path, with a real bitmap on
// disk to choose. The window is driven through the editor's own button, and Label14 is read
// afterwards to see what came back.
class PictureWindowTest : public CatalogTest {
 protected:
  PictureWindowTest() : editor(ui::form<frmAdd>()) {
    itemEditor().EditMode = "EDIT";
    editor.label("Label14").setCaption("/OLD/PUMP.PCX");
    std::filesystem::create_directories(folder);
    QPixmap picture(24, 16);
    picture.fill(QColor(200, 0, 0));
    picture.save(QString::fromStdString(folder + "/pump.bmp"), "BMP");
  }
  // The chosen path is also kept in shared details state, which outlives a test; left set, it
  // would break the check that it is empty after a cancelled dialog.
  ~PictureWindowTest() override { details::resetDetailsState(); }
  // The editor's picture button with the window handed to `steps`.
  // The windows shown, in order.
  std::vector<std::string> openPicture(const std::function<void(frmPic&)>& steps) {
    ui::ModalScript modal;
    // The steps run while Command10_Click has the window open, so they must end by closing it.
    modal.on("frmPic", [&](ui::Form& f) { steps(static_cast<frmPic&>(f)); });
    editor.Command10_Click();
    return modal.shown();
  }
  static QSize previewSize(frmPic& w) { return w.image("Image1").Picture().size(); }
  frmAdd& editor;
  std::string folder = site.root() + "/pics";
};

TEST_F(PictureWindowTest, ChosenFilesAreStoredUpperCasedAndPreviewedByType) {
  openPicture([&](frmPic& w) {
    EXPECT_EQ(w.text("Text1").Text(), "/OLD/PUMP.PCX");
    // Matching Image3's size is the sign that the placeholder is shown instead of a preview.
    EXPECT_EQ(previewSize(w), w.image("Image3").Picture().size());
    boxes.cancelDialog();
    w.Command1_Click();
    EXPECT_EQ(w.text("Text1").Text(), "/OLD/PUMP.PCX");
    EXPECT_EQ(details::detailsState().CurrentImagePath, "");
    boxes.answerFile(folder + "/pump.bmp");
    w.Command1_Click();
    EXPECT_EQ(w.text("Text1").Text(), vb::UCase(folder) + "/PUMP.BMP");
    // 24 by 16 is the fixture bitmap's size, so the preview comes from the file itself although
    // the stored path is upper-cased.
    EXPECT_EQ(previewSize(w), QSize(24, 16));
    EXPECT_EQ(details::detailsState().CurrentImagePath, w.text("Text1").Text());
    // No such file is written by the fixture; the path is still taken, and the preview falls back.
    boxes.answerFile(folder + "/sheet.pdf");
    w.Command1_Click();
    EXPECT_EQ(previewSize(w), w.image("Image3").Picture().size());
    w.Command13_Click();
  });
  EXPECT_EQ(editor.label("Label14").Caption(), vb::UCase(folder) + "/SHEET.PDF");
}

TEST_F(PictureWindowTest, ClearingReachesTheEditorOnlyOnSaveAndAnEmptyPathHasNoZoomButSaysSo) {
  openPicture([&](frmPic& w) {
    w.Command3_Click();
    EXPECT_EQ(w.text("Text1").Text(), "");
    // Command2 leaves without saving, so the cleared path is dropped.
    w.Command2_Click();
  });
  EXPECT_EQ(editor.label("Label14").Caption(), "/OLD/PUMP.PCX");
  const auto shown = openPicture([&](frmPic& w) {
    w.Command3_Click();
    boxes.answer(ui::vbOK);
    w.Image1_Click();
    w.Command13_Click();
  });
  // A zoom window would appear here as a second name.
  EXPECT_EQ(shown, std::vector<std::string>{"frmPic"});
  ASSERT_FALSE(boxes.transcript().empty());
  EXPECT_EQ(boxes.transcript().back().prompt, "You must select an image file before continuing.");
  EXPECT_EQ(editor.label("Label14").Caption(), "");
}

}  // namespace
