// Desktop utilities: what may be opened with the desktop, network paths and the date pattern.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
