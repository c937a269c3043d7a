/*
 * Answers questions about the host, such as date format, login name, network mounts and screen
 * size, opens files with the desktop's application, and makes the folders the program writes to.
 * ShellOpen resolves links and refuses runnable files first, then asks the hook if one is set,
 * then xdg-open, and QDesktopServices only where there is no xdg-open. Files of one run go to a
 * folder made on first use, after those of ended processes are swept; if it can't be made, the
 * lasting user folder serves instead. The hook, that folder and the owner of running openers are
 * function-local statics shared by later calls.
 */
#include "platform/platform.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <thread>

#include "vb/links.h"
#include "vb/strings.h"

namespace platform {
namespace {

// Returned by reference, so that setShellOpenHook() can assign through it; being local, it exists
// from the first call on.
std::function<bool(const std::string&)>& shellHook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}

// Names that run something when the desktop opens them.
bool hasRunnableSuffix(const QString& fileName) {
  static const std::array<const char*, 23> suffixes = {
      "exe", "com", "bat", "cmd", "msi",  "scr", "pif", "vbs", "vbe",     "js",       "jse", "jar",
      "wsf", "wsh", "ps1", "sh",  "bash", "csh", "py",  "pl",  "desktop", "appimage", "run"};
  // suffix() gives what follows the last dot, so "a.pdf.EXE" yields "exe".
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  return std::any_of(suffixes.begin(), suffixes.end(),
                     [&](const char* s) { return suffix == QLatin1String(s); });
}

// ELF programs, scripts with "#!", and the "MZ" header of Windows programs.
bool hasRunnableHeader(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(4);
  // The literal is split because the E would otherwise be read as another digit of the hex escape.
  return head.startsWith(
             "\x7f"
             "ELF") ||
         head.startsWith("#!") || head.startsWith("MZ");
}

}  // namespace

std::string GetShortDateFormat() {
  QString pattern = qEnvironmentVariable("TALLIMAR_SHORT_DATE");
  if (pattern.isEmpty()) pattern = QLocale::system().dateFormat(QLocale::ShortFormat);
  // At most ten characters are kept, just enough for a pattern like "dd.MM.yyyy".
  return pattern.left(10).toStdString();
}

std::string UserDecimalMark() {
  return QLocale::system().decimalPoint().toStdString();
}

std::string UserGroupSeparator() {
  return QLocale::system().groupSeparator().toStdString();
}

std::string ComputerName() {
  return QSysInfo::machineHostName().toStdString();
}

// The account database comes first and the environment only helps out when it has no name; the
// result is empty when neither knows one.
std::string LoginName() {
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  for (const char* variable : {"LOGNAME", "USER"})
    if (const QString name = qEnvironmentVariable(variable); !name.isEmpty()) return name.toStdString();
  return "";
}

// The suffix is judged without touching the file. The header is read only from regular files,
// since opening a pipe, for instance, could block.
bool isRunnable(const std::string& path) {
  const QString p = QString::fromStdString(path);
  // The execute bit alone does not count: files on shared network folders often carry it.
  return hasRunnableSuffix(p) || (QFileInfo(p).isFile() && hasRunnableHeader(p));
}

namespace {

// The desktop's opener tells by its exit status whether an application took the file (3: none
// for its type, 4: it failed); QDesktopServices only knows that the opener started. An opener
// still running after a moment runs the application itself: the file is shown. Nullopt where
// there is no xdg-open.
std::optional<bool> openWithXdgOpen(const QString& path) {
  const QString opener = QStandardPaths::findExecutable("xdg-open");
  if (opener.isEmpty()) return std::nullopt;
  // Openers that outlive the call are kept here until they end.
  static QObject* const running = new QObject;
  // The parent is never deleted, so the object can outlive this call; destroying a QProcess kills
  // a program that is still running.
  auto* process = new QProcess(running);
  process->setProgram(opener);
  process->setArguments({path});
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  // deleteLater only queues the deletion for the event loop, so the exit status can still be read
  // below.
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  process->start();
  if (!process->waitForStarted(5000)) {
    // A process that didn't start sends no finished signal, so nothing else would delete it.
    delete process;
    return false;
  }
  if (!process->waitForFinished(1500)) return true;
  return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

}  // namespace

bool ShellOpen(const std::string& path) {
  if (path.empty()) return false;
  // The desktop is handed the file the path reaches through the links the link rule follows.
  const vb::LinkWalk walk = vb::walkLinks(path);
  // Both the given and the reached path are tested, because a link and its target can differ in
  // suffix: "report.pdf" may lead to "run.sh".
  if (walk.refused || !walk.whole || !QFileInfo::exists(QString::fromStdString(walk.reached)) ||
      isRunnable(path) || isRunnable(walk.reached))
    return false;
  // The hook comes after the checks, gets the path as given rather than the one reached, and its
  // answer is final.
  if (shellHook()) return shellHook()(path);
  const QString file = QString::fromStdString(walk.reached);
  // A false from xdg-open is an answer too and isn't tried again; just nullopt leads on to
  // QDesktopServices.
  if (const std::optional<bool> opened = openWithXdgOpen(file)) return *opened;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// An empty function brings the normal opening back.
void setShellOpenHook(std::function<bool(const std::string&)> hook) {
  shellHook() = std::move(hook);
}

void Sleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// "~" stands for "no network path": the path isn't absolute, its mount is unknown or its file
// system is local. Otherwise the result is the mounted device, without the rest of the path.
std::string GetUNCPath(const std::string& path) {
  if (path.empty() || path.front() != '/') return "~";
  const QStorageInfo storage(QString::fromStdString(path));
  if (!storage.isValid()) return "~";
  const QByteArray type = storage.fileSystemType().toLower();
  // Prefixes also take in variants such as nfs4 and smb3.
  const bool network = type.startsWith("cifs") || type.startsWith("smb") || type.startsWith("nfs") ||
                       type.startsWith("fuse.sshfs") || type == "9p";
  if (!network) return "~";
  return QString::fromUtf8(storage.device()).toStdString();
}

std::string networkFormOf(const std::string& path) {
  const std::string share = GetUNCPath(path);
  if (share == "~") return share;
  const QString root = QStorageInfo(QString::fromStdString(path)).rootPath();
  const QString rest = QString::fromStdString(path).mid(root.size());
  std::string tail = rest.toStdString();
  // With //srv/s mounted at /mnt/s, /mnt/s/a.txt leaves "/a.txt" and gives //srv/s/a.txt. A mount
  // at "/" takes the slash with it, so it is put back here.
  if (!tail.empty() && tail.front() != '/' && !share.empty() && share.back() != '/') tail.insert(0, "/");
  return share + tail;
}

std::string UserFilesFolder(const std::string& sub) {
  QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (base.isEmpty()) base = QDir::tempPath() + "/tallimar";
  const QString folder = QDir(base).filePath(QString::fromStdString(sub));
  QDir().mkpath(folder);
  return folder.toStdString();
}

namespace {

constexpr const char* ProcessFolderPrefix = "process-";

bool processRuns(qint64 pid) {
  // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does but
  // belongs to another user. Zero and negative numbers would address process groups, hence the
  // test before.
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Removes the process folders of processes that no longer run ("process-<pid>-<random>").
void sweepProcessFolders(const QDir& base) {
  const QString prefix = ProcessFolderPrefix;
  for (const QString& name : base.entryList({prefix + "*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool ok = false;
    // "process-1234-Ab12Cd" yields 1234. A name without a number there leaves ok false, and the
    // folder stays.
    const qint64 pid = name.mid(prefix.size()).section('-', 0, 0).toLongLong(&ok);
    if (ok && pid != QCoreApplication::applicationPid() && !processRuns(pid))
      QDir(base.filePath(name)).removeRecursively();
  }
}

// Made on first use and removed, with everything in it, when the process ends.
const QTemporaryDir& processFolder() {
  // The static runs this once, and its destructor removes the folder at a normal exit. A process
  // that was killed leaves its folder behind for a later sweep.
  static const std::unique_ptr<QTemporaryDir> folder = [] {
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty()) base = QDir::tempPath() + "/tallimar";
    QDir().mkpath(base);
    sweepProcessFolders(QDir(base));
    const QString name = QString(ProcessFolderPrefix) + QString::number(QCoreApplication::applicationPid());
    return std::make_unique<QTemporaryDir>(QDir(base).filePath(name + "-XXXXXX"));
  }();
  return *folder;
}

}  // namespace

std::string ProcessFilesFolder(const std::string& sub) {
  const QTemporaryDir& folder = processFolder();
  // Files in this fallback folder stay after the process ends.
  if (!folder.isValid()) return UserFilesFolder(sub);
  const QString path = QDir(folder.path()).filePath(QString::fromStdString(sub));
  QDir().mkpath(path);
  return path.toStdString();
}

// Needs the QCoreApplication to exist already, as Qt takes the path from it.
std::string ProgramFilesFolder() {
  return QCoreApplication::applicationDirPath().toStdString();
}

// Gives the first free name: "a.pdf", then "a-2.pdf", "a-3.pdf". Nothing is created, so a second
// call before the file is written returns the same path.
std::string newFilePath(const std::string& folder, const std::string& name, const std::string& tail,
                        const std::string& extension) {
  const auto pathWith = [&](const std::string& number) {
    const std::string ending = tail + number + extension;
    // Only name is shortened, so tail, number and extension stay whole. The test keeps the
    // unsigned difference from wrapping when the ending alone fills the limit.
    const std::size_t room = FileNameBytes > ending.size() ? FileNameBytes - ending.size() : 0;
    return folder + "/" + vb::cutToBytes(name, room) + ending;
  };
  // Anything at the name counts, a link to nothing too.
  const auto taken = [](const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
  };
  std::string path = pathWith("");
  for (int n = 2; taken(path); ++n) path = pathWith("-" + std::to_string(n));
  return path;
}

// A folder set in the environment is used as it stands; the "Tallimar" subfolder is added only to
// the documents or home folder.
std::string ExportsFolder() {
  QString folder = qEnvironmentVariable("TALLIMAR_EXPORT_DIR");
  if (folder.isEmpty()) {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath();
    folder = QDir(documents).filePath("Tallimar");
  }
  QDir().mkpath(folder);
  return folder.toStdString();
}

ScreenPixels screenPixels() {
  ScreenPixels s;
  // primaryScreen() needs a GUI application; without one, or without a screen, the defaults of
  // ScreenPixels come back.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return s;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    s.width = screen->size().width();
    s.height = screen->size().height();
  }
  return s;
}

}  // namespace platform
