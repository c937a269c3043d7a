// A walk over a fresh demo site, as a new user tries it: the stand-in sibling add-ins on the bus,
// the program started as the host starts it, then every launcher of the main window and of the
// administration window in turn. Message boxes are answered by their default button and recorded;
// windows shown modally are driven by hooks (the transactions through to their success windows,
// every print and export button pressed). No box may carry a VMxxx code or an engine error
// number, and every print leaves a PDF. The transcript is written into the build folder.
#include "walk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "reports/print/page.h"
#include "support/pdfimages.h"
#include "ui/form.h"
#include "ui/msgbox.h"
#include "walksession.h"

namespace {

namespace fs = std::filesystem;

TEST(DemoWalk, EveryLauncherOnAFreshDemoSiteEndsWithoutAnErrorBox) {
  walk::DemoSession session;
  ASSERT_TRUE(session.ready()) << "the stand-in siblings did not start";
  const fs::path& site = session.site();
  // Pictures must be found where the program looks for them, never in the folder it runs in.
  const QString startFolder = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(site.parent_path().string()));

  ui::BoxScript boxes;
  boxes.onUnexpected([](const ui::ShownBox&) {});  // every box is answered by its default button
  boxes.setPrintFolder(session.prints());
  ui::ModalScript modal;
  walk::Walker walker(boxes, modal);
  walker.writeAsYouGo(TALLIMAR_WALK_TRANSCRIPT);
  EXPECT_EQ(session.play([&] { walker.run(); }), 0);

  // The transcript, kept as an artefact of the test run.
  const std::string transcriptFile = TALLIMAR_WALK_TRANSCRIPT;
  for (const ui::ShownBox& b : boxes.transcript())
    EXPECT_FALSE(walk::failureBox(b)) << b.title << ": " << b.prompt << " (see " << transcriptFile << ")";
  for (const std::string& cut : walker.cutTexts()) ADD_FAILURE() << "text cut: " << cut;
  for (const std::string& place : walker.misplaced()) ADD_FAILURE() << "window misplaced: " << place;
  for (const std::string& step : walker.missing())
    ADD_FAILURE() << "the walk did not reach: " << step << " (see " << transcriptFile << ")";
  // Every picture a print carries is a real one: the header picture installed beside the program
  // or the demo item's picture (stored upper-cased), never the placeholder of one not found.
  const QImage header(QString::fromStdString(platform::ProgramFilesFolder() + "/CMP.JPG"));
  const QImage itemPicture(QString::fromStdString((site / "pictures" / "brg-6306-zz.png").string()));
  ASSERT_FALSE(header.isNull());
  ASSERT_FALSE(itemPicture.isNull());
  int printed = 0;
  bool itemPicturePrinted = false;
  for (const ui::ShownBox& b : boxes.transcript()) {
    if (b.kind != "Print") continue;
    ++printed;
    EXPECT_TRUE(!b.answer.empty() && fs::is_regular_file(b.answer) && fs::file_size(b.answer) > 0)
        << "print without a PDF: " << b.prompt;
    const std::vector<QImage> pictures = testsupport::pdfPictures(b.answer);
    EXPECT_FALSE(pictures.empty()) << "print without the header picture: " << b.answer;
    for (const QImage& picture : pictures) {
      const bool item = testsupport::samePicture(picture, itemPicture);
      itemPicturePrinted = itemPicturePrinted || item;
      EXPECT_TRUE(item || testsupport::samePicture(picture, header))
          << "a picture of " << picture.width() << "x" << picture.height() << " px that is not ours in "
          << b.answer;
    }
  }
  EXPECT_TRUE(itemPicturePrinted) << "no item sheet carried the item's picture";
  // The printouts' heading carries the demo company's name, address and telephone.
  std::ifstream pageFile(reports::pagePath(), std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(pageFile)), std::istreambuf_iterator<char>());
  for (const char* text : {"Demo Plant Maintenance", "14 Quarry Road", "Millbrook, ON", "Tel. 555-0142"})
    EXPECT_NE(page.find(text), std::string::npos) << text << " in the last printout's page";
  EXPECT_GE(printed, walk::ExpectedPrints);
  int mails = 0;
  for (const auto& entry : fs::directory_iterator(site / "siblings" / "corvane" / "outbox"))
    mails += entry.path().extension() == ".eml" ? 1 : 0;
  EXPECT_GE(mails, 1) << "the item e-mail reached the e-mail add-in";
  // The demo user is an administrator: help opens the administrators' guide of the site.
  bool help = false;
  for (const ui::ShownBox& b : boxes.transcript())
    if (b.kind == "ShellOpen" && fs::path(b.prompt).filename() == "mainad.pdf" &&
        fs::path(b.prompt).parent_path().filename() == "helpvm") {
      std::ifstream in(b.prompt, std::ios::binary);
      std::string magic(5, '\0');
      in.read(magic.data(), 5);
      help = magic == "%PDF-";
    }
  EXPECT_TRUE(help) << "help did not open the site's guide";
  QDir::setCurrent(startFolder);
}

}  // namespace
