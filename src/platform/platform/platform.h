// Desktop utilities the system needs from the operating system: the short-date pattern and the
// decimal mark of the user's locale, the computer's name, opening a document with the desktop,
// pausing, the network path behind a mounted folder, and the size of the screen.
#pragma once

#include <climits>
#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// The user's short-date pattern in the letters d, M and y ("M/d/yyyy", "dd.MM.yyyy"), cut to
// 10 characters; "" when the locale gives none. TALLIMAR_SHORT_DATE overrides the locale.
std::string GetShortDateFormat();

// The decimal mark of the user's locale as the desktop sets it (LC_ALL, LC_NUMERIC, LANG): ","
// under de_DE.UTF-8, "." under en_US.UTF-8 or C.UTF-8. The C library's locale does not count.
std::string UserDecimalMark();
// The thousands separator of the user's locale: "." under de_DE.UTF-8, "," under en_US.UTF-8.
std::string UserGroupSeparator();

// The computer's host name.
std::string ComputerName();

// The name of the account the program runs under (its login name); "" when none is known.
std::string LoginName();

// Opens a document with the desktop's default application, handing it the file that the path
// reaches through the links the link rule follows (vb/links.h). Refuses (returns false) a path
// that is empty or missing, one with a link on its way that is not followed, and anything that
// could run: a program or script by its name, or a file
// whose first bytes mark it as one (ELF, "#!", "MZ"). False too where the desktop has no
// application for the file (xdg-open says so by its exit status within a moment).
bool ShellOpen(const std::string& path);
// True when ShellOpen would refuse the path as something that runs.
bool isRunnable(const std::string& path);
// Tests replace the desktop: while a hook is set, ShellOpen hands it the path (after the checks)
// instead of starting an application, and returns the hook's answer. An empty hook restores.
void setShellOpenHook(std::function<bool(const std::string&)> hook);

// The per-user folder for files the program generates (pages, temporary workbooks): the user's
// cache folder for the program, with `sub` inside it, created when missing. Never the program
// folder.
std::string UserFilesFolder(const std::string& sub);

// The folder of this process for the files it generates (pages, temporary workbooks): a folder of
// its own under the user's cache folder, with `sub` inside it, created when missing. It is removed
// when the process ends; folders left behind by processes that no longer run are removed when it
// is made. Two instances of the program never share a page.
std::string ProcessFilesFolder(const std::string& sub);

// The folder of the running executable, where the files installed with the program lie.
std::string ProgramFilesFolder();

// The folder where files the user asked for (exports) are written: the user's documents folder
// with "Tallimar" inside it (TALLIMAR_EXPORT_DIR overrides it), created when missing.
std::string ExportsFolder();

// The longest file name the file systems take, in bytes (not characters: "ä" takes two).
constexpr std::size_t FileNameBytes = NAME_MAX;
// A path for a new file in `folder`: `name`, `tail` and `extension` ("Report", "-20261215-093000",
// ".xlsx"), with "-2", "-3" ... before the extension while a file of that name is there. `name` is
// cut so that the whole file name stays within FileNameBytes.
std::string newFilePath(const std::string& folder, const std::string& name, const std::string& tail,
                        const std::string& extension);

// The user's own runtime folder, for files no one else may touch or predict (the instance lock):
// XDG_RUNTIME_DIR when it names a folder of this user that no one else can enter; otherwise
// "tallimar-runtime" in the user's cache folder (XDG_CACHE_HOME, else ~/.cache), created with
// mode 0700 (and set to it when it exists). "" when no such folder can be had.
std::string UserRuntimeFolder();

// Pauses the calling thread.
void Sleep(int milliseconds);

// The network location behind a path on a mounted network share ("//server/share" for a
// CIFS mount, "server:/export" for NFS); "~" for a local path, a drive letter or an unknown one.
std::string GetUNCPath(const std::string& path);
// A path on a mounted network share in its network form: the share's network location followed
// by the rest of the path below the mount ("/mnt/share/a/b.bmp" -> "//server/share/a/b.bmp");
// "~" for a path that is not on a network share.
std::string networkFormOf(const std::string& path);

// The primary screen's size in pixels (1024 x 768 when no screen is known).
struct ScreenPixels {
  int width = 1024;
  int height = 768;
};
ScreenPixels screenPixels();

}  // namespace platform
