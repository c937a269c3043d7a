// A walk over a fresh demo site, as a new user tries it: the stand-in sibling add-ins on the bus,
// the program started as the host starts it, then every launcher of the main window and of the
// administration window in turn. Message boxes are answered by their default button and recorded;
// windows shown modally are driven by hooks (the transactions through to their success windows,
// every print and export button pressed). No box may carry a VMxxx code or an engine error
// number, and every print leaves a PDF. The transcript is written into the build folder.
#include "walk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "reports/print/page.h"
#include "ui/form.h"
#include "ui/msgbox.h"
#include "walksession.h"

namespace {

namespace fs = std::filesystem;

TEST(DemoWalk, EveryLauncherOnAFreshDemoSiteEndsWithoutAnErrorBox) {
  walk::DemoSession session;
  ASSERT_TRUE(session.ready()) << "the stand-in siblings did not start";
  const fs::path& site = session.site();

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
  for (const std::string& step : walker.missing())
    ADD_FAILURE() << "the walk did not reach: " << step << " (see " << transcriptFile << ")";
  int printed = 0;
  for (const ui::ShownBox& b : boxes.transcript()) {
    if (b.kind != "Print") continue;
    ++printed;
    EXPECT_TRUE(!b.answer.empty() && fs::is_regular_file(b.answer) && fs::file_size(b.answer) > 0)
        << "print without a PDF: " << b.prompt;
    std::ifstream pdf(b.answer, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(pdf)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("/Subtype /Image"), std::string::npos)
        << "print without the header picture: " << b.prompt;
  }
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
}

}  // namespace
