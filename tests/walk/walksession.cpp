#include "walksession.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <regex>
#include <vector>

#include "app/program.h"
#include "app/startup_profile.h"
#include "demosite.h"
#include "host/startup.h"
#include "registry/registry.h"
#include "reports/reportstate.h"
#include "ui/form.h"
#include "ui/handlererrors.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace walk {

namespace fs = std::filesystem;

// The stand-in sibling add-ins of the demo site, each serving its folder on the test's bus.
class Siblings {
 public:
  explicit Siblings(const fs::path& site) {
    for (const char* name :
         {"pellory.clsmain", "dravlin.clsmain", "sorbeck.clsmain", "ombrane.clsmain", "Corvane.clsMain"}) {
      const std::string sibling = vb::LCase(std::string(name).substr(0, std::string(name).find('.')));
      const std::string folder = (site / "siblings" / sibling).string();
      QStringList args = {name, "--program", QString::fromStdString(folder), "--data",
                          QString::fromStdString(demo::siblingDataFolder(site, sibling).string())};
      if (std::string(name) == "Corvane.clsMain")
        args << "--outbox" << QString::fromStdString(folder + "/outbox");
      auto p = std::make_unique<QProcess>();
      p->setProcessChannelMode(QProcess::ForwardedChannels);
      // A sibling ends with the test, also when a crash ends it: one left running would hold the
      // test's output open and keep CTest waiting for it until the time-out.
      p->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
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

DemoSession::DemoSession(const std::string& folder) : site_(fs::path(dir_.path().toStdString()) / folder) {
  demo::buildDemoSite(site_.string());
  siblings_ = std::make_unique<Siblings>(site_);
  qputenv("TALLIMAR_SHORT_DATE", "M/d/yyyy");
  registry::setStoreFile(dir_.filePath("registry.conf").toStdString());
  host::startup().Hooks.EndProgram = [] {};
  prints_ = dir_.filePath("prints").toStdString();
  fs::create_directories(prints_);
  reports::reportState().PrintWaitSeconds = 0;  // the preview prints without waiting for the page
}

DemoSession::~DemoSession() {
  siblings_.reset();
  registry::setStoreFile("");
}

bool DemoSession::ready() {
  return siblings_->ready();
}

int DemoSession::play(const std::function<void()>& walk) {
  app::installProgram();
  // The start-up runs from the event loop; its last step fills the main window's sort list.
  const auto started = std::make_shared<bool>(false);
  host::StartupHooks& h = host::startup().Hooks;
  h.fillSortTypeList = [fill = h.fillSortTypeList, started](const std::vector<std::string>& entries) {
    if (fill) fill(entries);
    *started = true;
  };
  return app::playHost({"--site", site_.string()}, [&] {
    const QDeadlineTimer deadline(60000);
    while (!*started && !deadline.hasExpired()) {
      ui::DoEvents();
      QThread::msleep(5);
    }
    EXPECT_TRUE(*started) << "the start-up did not finish";
    walk();
    return 0;
  });
}

bool failureBox(const ui::ShownBox& b) {
  static const std::regex code(R"(VM\d{3})");
  static const std::regex engine(R"(\b\d{1,5}: )");
  if (b.kind != "MsgBox") return false;
  return b.title == ui::kHandlerFailedTitle || std::regex_search(b.title, code) || std::regex_search(b.prompt, code) ||
         std::regex_search(b.prompt, engine);
}

void chooseFirst(ui::Form& f, const char* name) {
  ui::ComboBox& c = f.combo(name);
  if (!vb::Trim(c.Text()).empty()) return;
  for (int i = 0; i < c.ListCount(); ++i)
    if (!vb::Trim(c.List(i)).empty()) {
      c.setListIndex(i);
      f.fire(name, "Click");
      return;
    }
}

}  // namespace walk
