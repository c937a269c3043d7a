// The image zoom window: its size from the picture, the size modes and the launch refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include "details/detailsstate.h"
#include "details/frmBigLogo.h"
#include "host/context.h"
#include "platform/platform.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/menu.h"
#include "ui/msgbox.h"
#include "ui/screen.h"

namespace {

// Exercises the zoom window on solid-colour pixmaps held in memory, so the size in pixels is what
// tells one picture from another. open() registers the steps under the form's name and calls
// OpenImageZoom, which runs them while the window is shown. The picture on display and
// CurrentImagePath in the shared details state are separate: launching and refreshing work from
// the path, so a test sets it before calling those handlers.
class ImageZoom : public ::testing::Test {
 protected:
  // The path and the user level are shared by the whole process, so one left over would decide the
  // outcome of the next test.
  void TearDown() override {
    details::resetDetailsState();
    host::resetContext();
    ui::destroyForms();
  }
  // Opens the window with a picture of w x h pixels; `steps` run while it is shown.
  void open(int w, int h, const std::function<void(details::frmBigLogo&)>& steps) {
    QPixmap picture(w, h);
    picture.fill(Qt::blue);
    ui::ModalScript modal;
    modal.on("frmBigLogo", [&](ui::Form& f) { steps(static_cast<details::frmBigLogo&>(f)); });
    details::OpenImageZoom(picture);
  }
};

TEST_F(ImageZoom, OpensAroundThePictureAndAtLeast2800By1650) {
  // Builds the window without showing it, so its size can be read outside a modal run.
  auto prepare = [](int w, int h) -> details::frmBigLogo& {
    QPixmap picture(w, h);
    picture.fill(Qt::blue);
    return details::prepareImageZoom(picture);
  };
  details::frmBigLogo& small = prepare(40, 20);
  EXPECT_DOUBLE_EQ(small.Width(), 2800);
  EXPECT_DOUBLE_EQ(small.Height(), 1650);
  EXPECT_TRUE(small.menu("menNormal").Checked());
  // Unloaded first, so that the larger picture does not start from a window already sized for the
  // small one.
  small.Unload();
  details::frmBigLogo& large = prepare(400, 300);
  // The margins are added after the conversion from pixels, so this expectation follows the
  // screen's scale, while the minimum above is a fixed number.
  EXPECT_DOUBLE_EQ(large.Width(), ui::fromPixelsX(400) + 120);
  EXPECT_DOUBLE_EQ(large.Height(), ui::fromPixelsY(300) + 410);
  open(40, 20, [](details::frmBigLogo& f) { EXPECT_TRUE(f.Visible()); });
}

TEST_F(ImageZoom, StretchFitsThePictureToTheWindowAndNormalSizeGivesItsOwnSizeBack) {
  open(40, 20, [](details::frmBigLogo& f) {
    f.menStretch_Click();
    EXPECT_TRUE(f.menu("menStretch").Checked());
    EXPECT_FALSE(f.menu("menNormal").Checked());
    // A window at the 2800 by 1650 minimum would give an image of 2680 by 850.
    EXPECT_DOUBLE_EQ(f.image("Image1").Width(), f.Width() - 120);
    EXPECT_DOUBLE_EQ(f.image("Image1").Height(), f.Height() - 800);
    // Taken while stretched: going back to normal size changes the image and must leave the window
    // alone.
    const double width = f.Width();
    f.menNormal_Click();
    EXPECT_DOUBLE_EQ(f.image("Image1").Width(), ui::fromPixelsX(40));
    EXPECT_DOUBLE_EQ(f.Width(), width);
  });
}

TEST_F(ImageZoom, LaunchIsRefusedToReadOnlyUsersAndWithoutAPictureFile) {
  ui::BoxScript boxes;
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  // Each half leaves one ground for refusal: here a path is set but the level is too low, below
  // the level suffices but the path is blank.
  host::ctx().UserLevel = "0";
  details::detailsState().CurrentImagePath = "/tmp/x.jpg";
  open(40, 20, [](details::frmBigLogo& f) { f.menEdit_Click(); });
  host::ctx().UserLevel = "1";
  // A space rather than an empty string, so a path of blanks has to count as no picture.
  details::detailsState().CurrentImagePath = " ";
  open(40, 20, [](details::frmBigLogo& f) { f.menEdit_Click(); });
  ASSERT_EQ(boxes.transcript().size(), 2u);
  EXPECT_EQ(boxes.transcript()[0].title, "Invalid Access.");
  EXPECT_EQ(boxes.transcript()[0].prompt, "You do not have the authority to launch images.");
  EXPECT_EQ(boxes.transcript()[1].title, "No Image");
  EXPECT_EQ(boxes.transcript()[1].prompt, "Image cannot be launched.");
}

TEST_F(ImageZoom, LaunchOpensThePictureFileStoredUpperCased) {
  QTemporaryDir dir;
  const QString file = dir.filePath("pictures/Part-7.png");
  QDir().mkpath(dir.filePath("pictures"));
  QPixmap saved(30, 10);
  saved.fill(Qt::red);
  ASSERT_TRUE(saved.save(file));
  ui::BoxScript boxes;
  host::ctx().UserLevel = "1";
  // The temporary folder's own name is upper-cased too, so on a case-sensitive file system every
  // part of the path has to be matched to its real spelling.
  details::detailsState().CurrentImagePath = file.toUpper().toStdString();
  open(40, 20, [](details::frmBigLogo& f) { f.menEdit_Click(); });
  ASSERT_EQ(boxes.transcript().size(), 1u);
  // The launch is recorded in the transcript, with the path as its prompt.
  EXPECT_EQ(boxes.transcript()[0].kind, "ShellOpen");
  EXPECT_EQ(boxes.transcript()[0].prompt, file.toStdString());
}

TEST_F(ImageZoom, RefreshReloadsTheCurrentPictureFileAndKeepsAPictureThatCannotBeRead) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("part.png").toStdString();
  QPixmap saved(30, 10);
  saved.fill(Qt::red);
  saved.save(QString::fromStdString(file));
  open(40, 20, [&](details::frmBigLogo& f) {
    details::detailsState().CurrentImagePath = dir.filePath("missing.png").toStdString();
    f.menRefresh_Click();
    // Width 40 is the picture the window opened with and 30 the one on disk. An unreadable path
    // keeps the former, while an empty path, below, clears the image.
    EXPECT_EQ(f.image("Image1").Picture().width(), 40);
    details::detailsState().CurrentImagePath = file;
    f.menRefresh_Click();
    EXPECT_EQ(f.image("Image1").Picture().width(), 30);
    details::detailsState().CurrentImagePath.clear();
    f.menRefresh_Click();
    EXPECT_TRUE(f.image("Image1").Picture().isNull());
  });
}

}  // namespace
