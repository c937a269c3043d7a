// A walk over a fresh demo site, as a new user tries it: the stand-in sibling add-ins on the bus,
// the program started as the host starts it, then every launcher of the main window and of the
// administration window in turn. Message boxes are answered by their default button and recorded;
// windows shown modally are driven by hooks (the transactions through to their success windows,
// every print and export button pressed). No box may carry a VMxxx code or an engine error
// number, and every print leaves a PDF. The transcript is written into the build folder.
#include "walk.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/startup_profile.h"
#include "demosite.h"
#include "host/startup.h"
#include "mainwindow/frmMain.h"
#include "platform/platform.h"
#include "registry/registry.h"
#include "reports/print/page.h"
#include "reports/reportstate.h"
#include "support/pdfimages.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace {

namespace fs = std::filesystem;

// The stand-in sibling add-ins of the demo site, each serving its folder on the test's bus.
class Siblings {
 public:
  explicit Siblings(const fs::path& site) {
    for (const char* name :
         {"pellory.clsmain", "dravlin.clsmain", "sorbeck.clsmain", "ombrane.clsmain", "Corvane.clsMain"}) {
      const std::string folder =
          (site / "siblings" / vb::LCase(std::string(name).substr(0, std::string(name).find('.')))).string();
      QStringList args = {name, "--program", QString::fromStdString(folder), "--data",
                          QString::fromStdString(folder)};
      if (std::string(name) == "Corvane.clsMain")
        args << "--outbox" << QString::fromStdString(folder + "/outbox");
      auto p = std::make_unique<QProcess>();
      p->setProcessChannelMode(QProcess::ForwardedChannels);
      p->start(TALLIMAR_SIBLING_EXE, args);
      processes_.push_back(std::move(p));
      names_.push_back(name);
    }
  }
  // Whether every sibling took its name on the bus (waits for them to start, within a bound).
  bool ready() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (bus == nullptr) return false;
    const QDeadlineTimer deadline(30000);
    for (const std::string& name : names_)
      while (!bus->isServiceRegistered(QString::fromStdString(name)).value()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
      }
    return true;
  }
  ~Siblings() {
    for (auto& p : processes_) {
      p->terminate();
      if (!p->waitForFinished(10000)) p->kill();
      p->waitForFinished(10000);
    }
  }

 private:
  std::vector<std::unique_ptr<QProcess>> processes_;
  std::vector<std::string> names_;
};

// A box that reports a failure: a VMxxx code, or an engine or runtime error number in its text.
bool failureBox(const ui::ShownBox& b) {
  static const std::regex code(R"(VM\d{3})");
  static const std::regex engine(R"(\b\d{1,5}: )");
  if (b.kind != "MsgBox") return false;
  return std::regex_search(b.title, code) || std::regex_search(b.prompt, code) ||
         std::regex_search(b.prompt, engine);
}

TEST(DemoWalk, EveryLauncherOnAFreshDemoSiteEndsWithoutAnErrorBox) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path site = fs::path(dir.path().toStdString()) / "site";
  demo::buildDemoSite(site.string());
  Siblings siblings(site);
  ASSERT_TRUE(siblings.ready()) << "the stand-in siblings did not start";

  // Pictures must be found where the program looks for them, never in the folder it runs in.
  const QString startFolder = QDir::currentPath();
  QDir::setCurrent(dir.path());
  qputenv("TALLIMAR_SHORT_DATE", "M/d/yyyy");
  registry::setStoreFile(dir.filePath("registry.conf").toStdString());
  host::startup().Hooks.EndProgram = [] {};
  const std::string prints = dir.filePath("prints").toStdString();
  fs::create_directories(prints);

  ui::BoxScript boxes;
  boxes.onUnexpected([](const ui::ShownBox&) {});  // every box is answered by its default button
  boxes.setPrintFolder(prints);
  ui::ModalScript modal;
  walk::Walker walker(boxes, modal);
  reports::reportState().PrintWaitSeconds = 0;  // the preview prints without waiting for the page

  app::installProgram();
  // The start-up runs from the event loop; its last step fills the main window's sort list.
  bool started = false;
  host::StartupHooks& h = host::startup().Hooks;
  h.fillSortTypeList = [fill = h.fillSortTypeList, &started](const std::vector<std::string>& entries) {
    if (fill) fill(entries);
    started = true;
  };
  const int status = app::playHost({"--site", site.string()}, [&] {
    const QDeadlineTimer deadline(60000);
    while (!started && !deadline.hasExpired()) {
      ui::DoEvents();
      QThread::msleep(5);
    }
    EXPECT_TRUE(started) << "the start-up did not finish";
    walker.run();
    return 0;
  });
  EXPECT_EQ(status, 0);

  // The transcript, kept as an artefact of the test run.
  const std::string transcriptFile = TALLIMAR_WALK_TRANSCRIPT;
  {
    std::ofstream out(transcriptFile);
    out << walker.transcript();
  }
  for (const ui::ShownBox& b : boxes.transcript())
    EXPECT_FALSE(failureBox(b)) << b.title << ": " << b.prompt << " (see " << transcriptFile << ")";
  for (const std::string& cut : walker.cutTexts()) ADD_FAILURE() << "text cut: " << cut;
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
  registry::setStoreFile("");
  QDir::setCurrent(startFolder);
}

}  // namespace
