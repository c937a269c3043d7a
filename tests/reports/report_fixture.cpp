/*
 * Builds the surroundings a report test runs in and offers helpers to prepare and inspect them. A
 * prototype site is built once and copied for each test, so tests can change files and tables
 * without affecting one another. The ReportTest constructor then adds the main window, templates,
 * company file, user, clock and box script on top of that copy. Much of this state is
 * process-wide, so the order matters: the site resets the host context first, the constructor body
 * fills it, and the destructor puts the shared state back before the site folder is removed.
 */
#include "report_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "details/detailsstate.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/options.h"
#include "host/settings.h"
#include "hostlib/kelvast.h"
#include "reports/print/page.h"
#include "reports/reportstate.h"
#include "vb/dates.h"
#include "vb/strings.h"

namespace reporttest {

namespace fs = std::filesystem;

// Binary mode keeps the line ends as stored, so CR LF differences show up in comparisons. A file
// that cannot be opened gives an empty text, not an error.
std::string testData(const std::string& name) {
  std::ifstream in(fs::path(REPORTS_TEST_DATA) / name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

namespace {

// The site is built on the first call and lives until the program ends. Copies are taken from it,
// so nothing may write to it.
const testsupport::TempSite& prototype() {
  static const testsupport::TempSite site;
  return site;
}

}  // namespace

CopiedSite::CopiedSite() {
  const testsupport::TempSite& proto = prototype();
  std::string pattern = (fs::temp_directory_path() / "tallimar-reports-XXXXXX").string();
  // mkdtemp writes the final name over the X characters, so it needs a writable buffer with its
  // own terminating zero.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary site folder");
  root_ = buf.data();
  programPath_ = root_ + "/program";
  dataPath_ = root_ + "/data";
  fs::copy(proto.programPath(), programPath_, fs::copy_options::recursive);
  fs::copy(proto.dataPath(), dataPath_, fs::copy_options::recursive);
  // The reset has to come before DataPath is set, and after prototype(), so that nothing from
  // building the first site or from an earlier test remains in the context.
  host::resetContext();
  host::ctx().DataPath = dataPath_;
  // Workbooks the reports export go to the site, not to the documents folder of whoever runs the tests.
  setenv("TALLIMAR_EXPORT_DIR", (root_ + "/exports").c_str(), 1);
}

CopiedSite::~CopiedSite() {
  unsetenv("TALLIMAR_EXPORT_DIR");
  host::resetContext();
  // With the error code, a folder that cannot be removed does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

dao::Database CopiedSite::open(const std::string& fileName) const {
  return dao::OpenDatabase(dataPath_ + "\\" + fileName, false, false, dao::connectString());
}

StandInWindow::StandInWindow(const char* name) : Form(ui::FormSpec{name, name, 3000, 2000}, {}) {}

namespace {
// clang-format off
const ui::ControlSpec kMainControls[] = {
    {ui::Kind::PictureBox, "Picture3", "", 0, 0, 1275, 930},
    {ui::Kind::PictureBox, "picFade", "", 0, 960, 12000, 135},
    {ui::Kind::ListBox, "List2", "", 120, 1200, 4000, 6000},
    {ui::Kind::TextBox, "Text1", "", 4200, 1200, 2000, 315},
};
// clang-format on
}  // namespace

StandInMain::StandInMain() : Form(ui::FormSpec{"frmMain", "Main", 15000, 10000}, kMainControls) {}

ReportTest::ReportTest() {
  mainIn_ = std::make_unique<catalog::WindowStandIn>("frmMain", main);
  main.Load();
  // copy_file without options throws when the target exists, so a template may not share its name
  // with a file already in the copied program folder.
  for (const auto& entry : fs::directory_iterator(REPORTS_TEMPLATES))
    fs::copy_file(entry.path(), fs::path(site.programPath()) / entry.path().filename());
  host::folders().AppPath = site.programPath() + "/";
  hostFolder = site.root() + "/host";
  fs::create_directories(hostFolder);
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the file
  // is complete before anything reads it.
  std::ofstream(fs::path(hostFolder) / hostlib::CompanyFileName)
      << "[Company]\nName=Acme Works\nAddress1=1 Main St\nAddress2=Unit 4\nCity=Springfield\nState=IL\n"
         "Zip=62701\nTelephone=555-0100\nFax=555-0101\nWebSite=acme.example\n"
         "[Support]\nAdministrator=Pat Doe\nAdministratorPhone=555-0102\nSupportNumber=555-0199\n"
         "SupportEMail=help@acme.example\n";
  host::HostContext& c = host::ctx();
  c.HostLibPath = hostFolder;
  c.HostLogPath = hostFolder;
  c.DateFormat = "mm/dd/yyyy";
  c.MonthFirst = true;
  c.UserName = "Jane Smith";
  c.UserAccount = "JSMITH";
  c.UserTitle = "Store-keeper";
  c.UserClass = "STAFF";
  c.UserEMail = "jane@acme.example";
  c.UserWorkPhone = "555-0110";
  c.UserCellPhone = "555-0111";
  c.UserLevel = "2";
  c.RetryLimit = 2;
  c.OptionFlags = std::string(56, '0');
  host::settings() = host::SettingsState{};
  host::options() = host::OptionsState{};
  reports::resetReportState();
  // Set after the reset, which would otherwise replace it; zero keeps the tests from waiting on
  // printing.
  reports::reportState().PrintWaitSeconds = 0;
  // Pages with a date or time come out the same on each run: 5 March 2024, 14:07:09.
  vb::setClock([] { return vb::fromCivil({2024, 3, 5, 14, 7, 9}); });
  boxes.setPrintFolder(site.root() + "/printed");
  // A box the test did not script becomes a test failure that names its title and prompt.
  boxes.onUnexpected([](const ui::ShownBox& b) {
    ADD_FAILURE() << "unexpected " << b.kind << ": " << b.title << " " << b.prompt;
  });
}

// Open forms go first, while the main window they may refer to still exists. The site is a member
// and is destroyed after this body, so its files are still there during the clean-up.
ReportTest::~ReportTest() {
  ui::destroyForms();
  main.Unload();
  mainIn_.reset();
  vb::setClock({});
  reports::resetReportState();
  details::resetDetailsState();
  host::folders().AppPath.clear();
  host::settings() = host::SettingsState{};
  host::options() = host::OptionsState{};
}

// Join puts CR LF between the lines and the last one is added here, so {"a", "b"} becomes a, CR
// LF, b, CR LF. An existing template of that name is replaced.
void ReportTest::writeTemplate(const std::string& name, const std::vector<std::string>& lines) const {
  std::ofstream out(fs::path(site.programPath()) / name, std::ios::binary | std::ios::trunc);
  out << vb::Join(lines, "\r\n") << "\r\n";
}

void ReportTest::removeTemplate(const std::string& name) const {
  fs::remove(fs::path(site.programPath()) / name);
}

std::string ReportTest::page() const {
  std::ifstream in(reports::pagePath(), std::ios::binary);
  if (!in) return "";
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void ReportTest::writePage(const std::string& text) const {
  std::ofstream(reports::pagePath(), std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> ReportTest::logLines() const {
  std::vector<std::string> lines;
  std::ifstream in(fs::path(hostFolder) / hostlib::LogFileName);
  // Keeps the text after the last tab. For a line without a tab, rfind gives npos, and npos + 1 is
  // 0, so the whole line is kept.
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.rfind('\t') + 1));
  return lines;
}

void ReportTest::setHeaderRows(const char* rptHeader, const char* rptFile) const {
  // Both rows are deleted first so that no duplicates arise: setHeaderRows("1", nullptr) leaves
  // rptHeader alone in the table.
  exec("gCtrl.mdb", "Delete from eKeys where Variable in ('rptHeader', 'rptFile')");
  if (rptHeader)
    exec("gCtrl.mdb", "Insert into eKeys (Variable, [Value]) values ('rptHeader', ?)", {rptHeader});
  if (rptFile) exec("gCtrl.mdb", "Insert into eKeys (Variable, [Value]) values ('rptFile', ?)", {rptFile});
}

// Columns, marks and parameters are filled in the same pass, so their order agrees. Two columns A
// and B give "([A], [B]) values (?, ?)"; the brackets allow names that are reserved words, such as
// Value.
void ReportTest::insert(const std::string& file, const std::string& table,
                        const std::vector<std::pair<std::string, vb::Variant>>& values) const {
  std::vector<std::string> cols, marks;
  dao::Params params;
  for (const auto& [col, value] : values) {
    cols.push_back("[" + col + "]");
    marks.push_back("?");
    params.push_back(value);
  }
  exec(file,
       "Insert into " + table + " (" + vb::Join(cols, ", ") + ") values (" + vb::Join(marks, ", ") + ")",
       params);
}

void ReportTest::exec(const std::string& file, const std::string& sql, const dao::Params& params) const {
  dao::Database db = site.open(file);
  db.Execute(sql, params);
  db.Close();
}

// The list covers the whole test so far, so a test with several steps looks at the last entry or
// compares sizes.
std::vector<std::string> ReportTest::shown() const {
  std::vector<std::string> out;
  for (const ui::ShownBox& b : boxes.transcript()) out.push_back(b.kind + "|" + b.title + "|" + b.prompt);
  return out;
}

void ReportTest::expectGolden(const std::string& name, const std::string& text) {
  const fs::path file = fs::path(REPORTS_TEST_DATA) / name;
  // The presence of the variable counts, not its value, so even 0 rewrites the file. The
  // comparison below then reads back what was just written.
  if (std::getenv("TALLIMAR_UPDATE_GOLDEN")) std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  EXPECT_EQ(text, testData(name)) << "golden file " << name;
}

}  // namespace reporttest
