// Changing cells of an .xlsx file in place: the changed parts (xmledit.h) packed into a copy of
// the package, which is written beside the file, read back and checked, and renamed over it while
// the file is still the one read.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <zip.h>

#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "vb/filemode.h"
#include "vb/links.h"
#include "vb/strings.h"
#include "workbook/package.h"
#include "workbook/workbook.h"
#include "workbook/xmledit.h"

namespace workbook {

namespace {

// The stamp of the file statx finds at `dir`/`path` with `flags`; the empty stamp when there is none.
FileStamp stampAt(int dir, const char* path, int flags) {
  struct statx st {};
  if (::statx(dir, path, flags, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) return {};
  const auto nanoseconds = [](const statx_timestamp& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
  };
  return {static_cast<std::uint64_t>(::makedev(st.stx_dev_major, st.stx_dev_minor)),
          static_cast<std::uint64_t>(st.stx_ino), static_cast<std::int64_t>(st.stx_size),
          nanoseconds(st.stx_mtime), (st.stx_mask & STATX_BTIME) ? nanoseconds(st.stx_btime) : 0};
}

std::function<bool(const std::string&)>& writeCheckHook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}

std::function<void(EditStep)>& stepHook() {
  static std::function<void(EditStep)> hook;
  return hook;
}

void step(EditStep s) {
  if (stepHook()) stepHook()(s);
}

// Forces a file's (or a folder's) content to the disk; false when it cannot.
bool synced(const std::string& path, bool folder) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Six letters or digits at `at` of `text`: the random part of a copy's name.
bool tagAt(const std::string& text, std::size_t at) {
  return text.size() >= at + 6 && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                                              text.begin() + static_cast<std::ptrdiff_t>(at + 6),
                                              [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The name of the copy an edit writes beside the file `name`, "XXXXXX" in place of its random
// part: "." + the name + "." + six letters or digits, within the limit of a file name.
std::string copyPattern(const std::string& name) {
  return vb::fileNameWithin(".", name, ".XXXXXX");
}

// A copy an edit wrote beside the file `name`; also, "." + the name + "." + six + "." + six, the
// package that edits of earlier versions had written over their copy.
bool isLeftoverOf(const std::string& name, const std::string& leftover) {
  const std::string pattern = copyPattern(name), head = pattern.substr(0, pattern.size() - 6);
  if (leftover.size() == pattern.size() && leftover.rfind(head, 0) == 0 && tagAt(leftover, head.size()))
    return true;
  const std::string old = "." + name + ".";
  return leftover.size() == old.size() + 13 && leftover.rfind(old, 0) == 0 && tagAt(leftover, old.size()) &&
         leftover[old.size() + 6] == '.' && tagAt(leftover, old.size() + 7);
}

bool writable(const std::string& path) {
  if (writeCheckHook()) return writeCheckHook()(path);
  const QFileInfo file(QString::fromStdString(path));
  return file.isFile() && file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

std::string reason(int error) {
  return std::string(" (") + std::strerror(error) + ")";
}

// Owners of the zip library's objects: each is freed once, by its owner.
struct DiscardZip {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FreeSource {
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};
using ZipOwner = std::unique_ptr<zip_t, DiscardZip>;
using SourceOwner = std::unique_ptr<zip_source_t, FreeSource>;

// A zip over the source, which the zip takes when it opens; otherwise the source stays with its owner.
ZipOwner zipOn(SourceOwner& source, int flags) {
  zip_error_t error;
  zip_error_init(&error);
  ZipOwner z(source ? zip_open_from_source(source.get(), flags, &error) : nullptr);
  zip_error_fini(&error);
  if (z) static_cast<void>(source.release());
  return z;
}

// The package `bytes` with its parts replaced and removed, made in memory. The new package is
// written afresh into a buffer of its own, part by part in the order of the old one, the parts kept
// copied as they are stored (never unpacked); nothing is written into the buffer that is read.
QByteArray repackaged(const QByteArray& bytes, const detail::Parts& parts, const std::string& path) {
  const Error failed(CannotWrite, "Cannot change the workbook " + path);
  zip_error_t error;
  zip_error_init(&error);
  SourceOwner in(
      zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error));
  SourceOwner out(zip_source_buffer_create(nullptr, 0, 0, &error));
  zip_error_fini(&error);
  const ZipOwner from = zipOn(in, ZIP_RDONLY);
  if (!from || !out) throw failed;
  // One reference to the new package for its zip, one kept to read it after the zip is closed.
  zip_source_keep(out.get());
  SourceOwner written(out.get());
  ZipOwner to = zipOn(written, ZIP_CREATE | ZIP_TRUNCATE);
  if (!to) throw failed;
  std::map<std::string, const QByteArray*> replaced;
  for (const auto& [name, data] : parts.replaced) replaced[name] = &data;
  const zip_int64_t count = zip_get_num_entries(from.get(), 0);
  for (zip_uint64_t i = 0; count > 0 && i < static_cast<zip_uint64_t>(count); ++i) {
    const char* stored = zip_get_name(from.get(), i, 0);
    if (!stored) throw failed;
    const std::string name = stored;
    if (std::find(parts.removed.begin(), parts.removed.end(), name) != parts.removed.end()) continue;
    const auto anew = replaced.find(name);
    SourceOwner part(anew == replaced.end()
                         ? zip_source_zip(to.get(), from.get(), i, ZIP_FL_COMPRESSED, 0, -1)
                         : zip_source_buffer(to.get(), anew->second->constData(),
                                             static_cast<zip_uint64_t>(anew->second->size()), 0));
    if (!part || zip_file_add(to.get(), name.c_str(), part.get(), ZIP_FL_ENC_UTF_8) < 0) throw failed;
    static_cast<void>(part.release());  // the new package's now
    if (anew != replaced.end()) replaced.erase(anew);
  }
  if (!replaced.empty()) throw failed;  // a part to replace that the package does not hold
  if (zip_close(to.get()) != 0) throw failed;
  static_cast<void>(to.release());  // closed: freed with its reference to the buffer
  QByteArray result;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(out.get(), &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(out.get()) != 0)
    throw failed;
  result.resize(static_cast<qsizetype>(st.size));
  const zip_int64_t n = zip_source_read(out.get(), result.data(), st.size);
  zip_source_close(out.get());
  if (n != static_cast<zip_int64_t>(st.size) || result.isEmpty()) throw failed;
  return result;
}

// The whole content of the file open on `fd`; false when it cannot be read.
bool readAll(int fd, QByteArray& out) {
  out.clear();
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, n);
    at += n;
  }
}

// How long an edit waits for the edits of other processes while the file does not change: one
// that changes it (a program marking row after row) is making progress, and the wait goes on.
constexpr int kLockWaitMs = 10000;
// How often an edit reads the file again because another writer changed it meanwhile.
constexpr int kAttempts = 20;

// The file as an edit read it: open, locked against the other edits until this is destroyed.
struct Reading {
  int fd = -1;
  struct stat st {};
  QByteArray bytes;
  Reading() = default;
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;
  ~Reading() { release(); }
  // Closes the file: the lock goes.
  void release() {
    if (fd >= 0) ::close(std::exchange(fd, -1));
  }
};

bool sameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The file at `at` (no link) opened, locked against the other edits (waiting for those under way)
// and read; `path` is its name in messages.
void take(Reading& r, const std::string& at, const std::string& path) {
  FileStamp seen = stampOf(at);
  for (int waited = 0;;) {
    r.fd = ::open(at.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (r.fd < 0) throw Error(CannotRead, "Cannot open the workbook " + path + reason(errno));
    if (::fstat(r.fd, &r.st) != 0 || !S_ISREG(r.st.st_mode))
      throw Error(CannotRead, "Cannot open the workbook " + path);
    for (; ::flock(r.fd, LOCK_EX | LOCK_NB) != 0; waited += 5) {
      if (errno != EWOULDBLOCK && errno != EINTR)
        throw Error(CannotWrite, "Cannot lock the workbook " + path + reason(errno));
      if (const FileStamp now = stampOf(at); now != seen) {
        seen = now;
        waited = 0;
      }
      if (waited >= kLockWaitMs)
        throw Error(CannotWrite, "Another program has been writing the workbook " + path + " for too long");
      ::usleep(5000);
    }
    struct stat named {};
    if (::lstat(at.c_str(), &named) == 0 && ::fstat(r.fd, &r.st) == 0 && named.st_dev == r.st.st_dev &&
        named.st_ino == r.st.st_ino)
      break;
    ::close(std::exchange(r.fd, -1));  // another file was put in its place meanwhile: that one is read
  }
  if (static_cast<std::uint64_t>(r.st.st_size) > detail::Package::kPartLimit)
    throw Error(CannotRead, "The workbook " + path + " is too large to change");
  if (!readAll(r.fd, r.bytes)) throw Error(CannotRead, "Cannot read the workbook " + path + reason(errno));
}

// Whether the file at `path` is still the one `r` read: the same file under the name, of the same
// size and times, holding the same bytes.
bool unchanged(const Reading& r, const std::string& path) {
  struct stat now {
  }, named{};
  if (::fstat(r.fd, &now) != 0 || ::lstat(path.c_str(), &named) != 0) return false;
  if (named.st_dev != r.st.st_dev || named.st_ino != r.st.st_ino || now.st_size != r.st.st_size ||
      !sameTime(now.st_mtim, r.st.st_mtim) || !sameTime(now.st_ctim, r.st.st_ctim))
    return false;
  QByteArray again;
  return readAll(r.fd, again) && again == r.bytes;
}

// The changed workbook written beside the file, removed again unless it was put in place.
class Copy {
 public:
  // Beside the file at `at`; `path` is its name in messages.
  Copy(const std::string& at, const std::string& path, const QByteArray& bytes, const struct stat& replaced) {
    const std::filesystem::path file(at);
    std::string pattern = (file.parent_path() / copyPattern(file.filename().string())).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw Error(CannotWrite, "Cannot write beside the workbook " + path + reason(errno));
    const qsizetype half = bytes.size() / 2;
    bool written = vb::keepModeAndGroup(fd, replaced) && writeAt(fd, bytes, 0, half);
    if (written) {
      step(EditStep::PackageWriting);
      written = writeAt(fd, bytes, half, bytes.size()) && ::fsync(fd) == 0;
    }
    const int error = errno;
    made_ = stampOfFd(fd);
    ::close(fd);
    if (!written) {
      ::unlink(pattern.c_str());
      throw Error(CannotWrite, "Cannot write beside the workbook " + path + reason(error));
    }
    path_ = pattern;
    step(EditStep::CopyWritten);
  }
  ~Copy() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;
  const std::string& path() const { return path_; }
  // The stamp it has (a rename keeps it).
  const FileStamp& made() const { return made_; }
  // Put in place of the file: no longer removed.
  void placed() { path_.clear(); }

 private:
  static bool writeAt(int fd, const QByteArray& bytes, qsizetype from, qsizetype to) {
    while (from < to) {
      const ssize_t n = ::pwrite(fd, bytes.constData() + from, static_cast<std::size_t>(to - from), from);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = ENOSPC;
        return false;
      }
      from += n;
    }
    return true;
  }
  static FileStamp stampOfFd(int fd) { return stampAt(fd, "", AT_EMPTY_PATH); }
  std::string path_;
  FileStamp made_;
};

// The file's content as it stands on the disk; throws Error (CannotWrite) when it cannot be read.
QByteArray readBack(const std::string& file, const std::string& path) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  QByteArray bytes;
  const bool read = fd >= 0 && readAll(fd, bytes);
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!read)
    throw Error(CannotWrite, "Cannot read back the changed copy of the workbook " + path + reason(error));
  return bytes;
}

// The edit of the file at `path` (no link): read under the lock, changed as planned, written
// beside it, read back and checked, and renamed over it when the file is still the one read, else
// read again.
std::optional<FileStamp> edit(const std::string& path, const EditPlan& plan) {
  if (!writable(path)) throw Error(CannotWrite, "The workbook " + path + " cannot be written");
  // Every step is taken in the folder judged, held for the edit.
  std::optional<vb::RefusedLink> refused;
  const vb::HeldPlace place = vb::heldPlaceOf(path, refused);
  if (refused)
    throw Error(CannotRead, "Cannot open the workbook " + path + ": " + vb::refusalReason(*refused));
  const std::string at = place.held();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Reading r;
    take(r, at, path);
    if (r.st.st_nlink > 1)
      throw Error(CannotWrite,
                  "The workbook " + path +
                      " has another name (a hard link), which would keep the workbook as it was");
    const detail::Package pkg(r.bytes, path);
    const Workbook was = detail::readSheet(pkg, path);
    const std::optional<std::vector<CellEdit>> edits = plan(was);
    if (!edits) return std::nullopt;
    if (edits->empty()) return stampOf(at);
    const detail::Parts parts = detail::editedParts(pkg, path, *edits);
    Copy copy(at, path, repackaged(r.bytes, parts, path), r.st);
    detail::checkEdited(was, readBack(copy.path(), path), parts, *edits, path);
    if (!unchanged(r, at)) continue;  // another writer changed it: read it again
    if (::rename(copy.path().c_str(), at.c_str()) != 0)
      throw Error(CannotWrite, "Cannot replace the workbook " + path + reason(errno));
    copy.placed();
    if (!synced(std::filesystem::path(at).parent_path().string(), true))
      throw Error(CannotWrite, "The workbook " + path + " was replaced, but its folder could not be synced");
    r.release();
    step(EditStep::Renamed);
    return copy.made();
  }
  throw Error(CannotWrite, "The workbook " + path + " kept changing while it was being changed");
}

}  // namespace

FileStamp editCells(const std::string& path, const std::vector<CellEdit>& edits) {
  return *edit(fileNamed(path), [&](const Workbook&) { return std::optional(edits); });
}

std::optional<FileStamp> editCellsAsPlanned(const std::string& path, const EditPlan& plan) {
  return edit(fileNamed(path), plan);
}

FileStamp stampOf(const std::string& path) {
  return stampAt(AT_FDCWD, path.c_str(), 0);
}

std::string fileNamed(const std::string& path) {
  const vb::LinkWalk walk = vb::walkLinks(path);
  if (walk.refused)
    throw Error(CannotRead, "Cannot open the workbook " + path + ": " + vb::refusalReason(*walk.refused));
  return walk.whole ? walk.reached : path;
}

int otherNames(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || st.st_nlink < 1) return 0;
  return static_cast<int>(st.st_nlink) - 1;
}

std::string whyNotEditable(const std::string& path, const std::vector<CellEdit>& trial) {
  std::string file;
  try {
    file = fileNamed(path);
  } catch (const Error& e) {
    return e.what();
  }
  if (!writable(file)) return "the file or its folder may not be written";
  if (otherNames(file) > 0) return "it has another name (a hard link), which its changes would not reach";
  try {
    QByteArray bytes;
    struct stat st {};
    std::optional<vb::RefusedLink> refused;
    const int fd = vb::openFollowed(file, O_RDONLY | O_NONBLOCK, 0, refused);
    const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool read = regular && static_cast<std::uint64_t>(st.st_size) <= detail::Package::kPartLimit &&
                      readAll(fd, bytes);
    if (fd >= 0) ::close(fd);
    if (!regular) return "Cannot open the workbook " + file;
    if (!read) return "it cannot be read";
    const detail::Package pkg(bytes, file);
    const detail::Parts parts = detail::editedParts(pkg, file, trial);
    // Made in memory, never saved.
    detail::checkEdited(detail::readSheet(pkg, file), repackaged(bytes, parts, file), parts, trial, file);
    return "";
  } catch (const Error& e) {
    return e.what();
  }
}

bool canEdit(const std::string& path) {
  return whyNotEditable(path, {{1048576, 16384, "YES", 0x00FF00u}}).empty();
}

void setWriteCheckHook(std::function<bool(const std::string& path)> hook) {
  writeCheckHook() = std::move(hook);
}

int removeEditLeftovers(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path file;
  try {
    file = fileNamed(path);
  } catch (const Error&) {
    return 0;  // nothing is removed beside a file reached through a link that is not followed
  }
  const std::string name = file.filename().string();
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(file.has_parent_path() ? file.parent_path() : fs::path("."), ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!isLeftoverOf(name, it->path().filename().string()) || !fs::is_regular_file(it->symlink_status(kind)))
      continue;
    std::error_code gone;
    if (fs::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

void setEditStepHook(std::function<void(EditStep)> hook) {
  stepHook() = std::move(hook);
}

}  // namespace workbook
