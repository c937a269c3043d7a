// Desktop utilities: what may be opened with the desktop, network paths, the date pattern and
// the user's private runtime folder.
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/regularfile.h"

namespace {

TEST(ShellOpen, NeverHandsAProgramToTheDesktop) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    QByteArray content;
    bool runnable;
  };
  const Case cases[] = {
      {"manual.pdf", "%PDF-1.4", false},
      {"photo.JPG", "\xff\xd8\xff", false},
      {"setup.EXE", "MZ", true},
      {"run.sh", "echo", true},
      {"app.desktop", "[Desktop]", true},
      {"readme.pdf", "#!/bin/sh\n", true},  // a script in disguise
      {"notes",
       QByteArray("\x7f"
                  "ELF",
                  4),
       true},
      {"macro.vbs", "x", true},
  };
  std::vector<std::string> opened;
  platform::setShellOpenHook([&](const std::string& p) {
    opened.push_back(p);
    return true;
  });
  for (const Case& c : cases) {
    const QString path = dir.filePath(c.name);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.content);
    f.close();
    EXPECT_EQ(platform::isRunnable(path.toStdString()), c.runnable) << c.name;
    EXPECT_EQ(platform::ShellOpen(path.toStdString()), !c.runnable) << c.name;
  }
  EXPECT_FALSE(platform::ShellOpen(dir.filePath("missing.pdf").toStdString()));
  EXPECT_FALSE(platform::ShellOpen(""));
  platform::setShellOpenHook(nullptr);
  EXPECT_EQ(opened.size(), 2u);
}

// A document or import file behind a link that is not followed (planted by another member of a
// shared folder's group, or in a folder of hers put in place of another's) is neither handed to
// the desktop nor read; one behind the folder owner's link is, as the file the link names, and a
// link that names a program is refused as the program is.
TEST(ShellOpen, OnlyFilesReachedThroughFollowedLinksAreOpenedOrRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving folders and links to other accounts takes root";
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString(), site = root + "/site";
  const auto folderOf = [](const std::string& folder, uid_t owner) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    ASSERT_EQ(::chown(folder.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
  };
  folderOf(site, 64101);
  folderOf(site + "/hers", 64102);
  for (const char* name : {"/manual.pdf", "/run.sh"}) {
    QFile f(QString::fromStdString(root + name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4");
  }
  const auto link = [&](const std::string& name, const std::string& to, uid_t maker) {
    ASSERT_EQ(::symlink((root + to).c_str(), (site + name).c_str()), 0);
    ASSERT_EQ(::lchown((site + name).c_str(), maker, maker), 0);
  };
  link("/planted.pdf", "/manual.pdf", 64102);
  link("/hers/swapped.pdf", "/manual.pdf", 64102);
  link("/owners.pdf", "/manual.pdf", 64101);
  link("/script.pdf", "/run.sh", 64101);
  std::vector<std::string> opened;
  platform::setShellOpenHook([&](const std::string& p) {
    opened.push_back(p);
    return true;
  });
  const struct {
    const char* name;
    bool opened;
    platform::FileRead read;
  } cases[] = {
      {"/planted.pdf", false, platform::FileRead::NotFollowed},
      {"/hers/swapped.pdf", false, platform::FileRead::NotFollowed},
      {"/owners.pdf", true, platform::FileRead::Read},
      {"/script.pdf", false, platform::FileRead::Read},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::ShellOpen(site + c.name), c.opened);
    std::string bytes;
    EXPECT_EQ(platform::readRegularFile(site + c.name, 100, bytes), c.read);
    EXPECT_EQ(bytes, c.read == platform::FileRead::Read ? "%PDF-1.4" : "");
  }
  platform::setShellOpenHook(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{site + "/owners.pdf"});
}

TEST(ShellOpen, SaysNoWhereTheDesktopHasNoApplicationForTheFile) {
  QTemporaryDir dir;
  const QString doc = dir.filePath("guide.pdf");
  QFile f(doc);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("%PDF-1.4");
  f.close();
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", dir.path().toLocal8Bit());
  // xdg-open's exit status: 0 opened, 3 no application for the type, 4 the application failed;
  // one still running runs the application itself.
  const std::pair<const char*, bool> openers[] = {
      {"exit 0", true}, {"exit 3", false}, {"exit 4", false}, {"exec /bin/sleep 3", true}};
  for (const auto& [body, opened] : openers) {
    QFile opener(dir.filePath("xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
    opener.write(QByteArray("#!/bin/sh\n") + body + "\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(platform::ShellOpen(doc.toStdString()), opened) << body;
  }
  qputenv("PATH", path);
}

TEST(GetUNCPath, LocalPathsAndDriveLettersHaveNone) {
  for (const char* drive : {"", "X:", "c:", "/", "relative/path"})
    EXPECT_EQ(platform::GetUNCPath(drive), "~") << drive;
  for (const char* path : {"", "X:\\PICS\\A.BMP", "/", "relative/path"})
    EXPECT_EQ(platform::networkFormOf(path), "~") << path;
}

TEST(GetShortDateFormat, IsCutToTenCharacters) {
  qputenv("TALLIMAR_SHORT_DATE", "dd.MM.yyyy HH:mm");
  EXPECT_EQ(platform::GetShortDateFormat(), "dd.MM.yyyy");
  qputenv("TALLIMAR_SHORT_DATE", "M/d/yyyy");
  EXPECT_EQ(platform::GetShortDateFormat(), "M/d/yyyy");
  qunsetenv("TALLIMAR_SHORT_DATE");
  EXPECT_LE(platform::GetShortDateFormat().size(), 10u);
  EXPECT_FALSE(platform::ComputerName().empty());
}

}  // namespace

TEST(UserFilesFolder, IsCreatedOutsideTheProgramFolder) {
  const std::string folder = platform::UserFilesFolder("pages");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());
  EXPECT_TRUE(QString::fromStdString(folder).endsWith("/pages"));
  EXPECT_FALSE(QString::fromStdString(folder).startsWith(QCoreApplication::applicationDirPath()));
}

TEST(ProcessFilesFolder, IsThisProcessesOwnAndSweepsFoldersOfEndedProcesses) {
  // A folder left behind by a process that no longer runs (no process has this number).
  const QString cache = QFileInfo(QString::fromStdString(platform::UserFilesFolder("x"))).path();
  const QString stale = cache + "/process-999999999-abcdef";
  ASSERT_TRUE(QDir().mkpath(stale + "/pages"));

  const std::string folder = platform::ProcessFilesFolder("pages");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());
  EXPECT_TRUE(QString::fromStdString(folder).endsWith("/pages"));
  EXPECT_TRUE(QString::fromStdString(folder).contains(
      "/process-" + QString::number(QCoreApplication::applicationPid()) + "-"));
  EXPECT_NE(folder, platform::UserFilesFolder("pages"));
  EXPECT_FALSE(QFileInfo::exists(stale));
}

namespace {

// Sets an environment variable for the life of the object (unset for nullptr), then restores it.
class EnvValue {
 public:
  EnvValue(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvValue() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  EnvValue(const EnvValue&) = delete;
  EnvValue& operator=(const EnvValue&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

mode_t modeOf(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(UserRuntimeFolder, IsTheUsersPrivateRuntimeFolderOrAPrivateOneInTheCache) {
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString();
  const std::string runtime = root + "/runtime", shared = root + "/shared", cache = root + "/cache";
  ::mkdir(runtime.c_str(), 0700);
  ::mkdir(shared.c_str(), 0777);
  ::chmod(shared.c_str(), 0777);
  const std::string fallback = cache + "/tallimar-runtime";
  EnvValue cacheHome("XDG_CACHE_HOME", cache.c_str());
  struct Case {
    const char* runtimeDir;
    std::string expected;
  } cases[] = {
      {runtime.c_str(), runtime},    {shared.c_str(), fallback},  // others can enter it: not the user's own
      {nullptr, fallback},           {"", fallback},
      {"relative/folder", fallback},
  };
  for (const Case& c : cases) {
    EnvValue runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir);
    EXPECT_EQ(platform::UserRuntimeFolder(), c.expected) << (c.runtimeDir ? c.runtimeDir : "unset");
  }
  EXPECT_EQ(modeOf(fallback), 0700u);
  ::chmod(fallback.c_str(), 0755);  // loosened by someone: made private again
  EnvValue unset("XDG_RUNTIME_DIR", nullptr);
  EXPECT_EQ(platform::UserRuntimeFolder(), fallback);
  EXPECT_EQ(modeOf(fallback), 0700u);
  ::rmdir(fallback.c_str());
  ::symlink(shared.c_str(), fallback.c_str());  // a link planted in its place is never followed
  EXPECT_EQ(platform::UserRuntimeFolder(), "");
}

}  // namespace
