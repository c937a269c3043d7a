// The lock files that spreadsheet programs keep beside a workbook they have open for writing.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include "vb/links.h"
#include "workbook/workbook.h"

namespace workbook {

namespace {

// The first bytes of the file (at most 4096); nullopt when there is no file there.
std::optional<std::string> head(const std::string& path) {
  std::optional<vb::RefusedLink> refused;
  const int fd = vb::openFollowed(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0, refused);
  if (fd < 0) {
    // There, but not to be read (a link that is not followed among them): it still tells the
    // workbook is open. (A name too long for the folder is no file there.)
    if (errno == EACCES || errno == EPERM) return std::string();
    return std::nullopt;
  }
  char buffer[4096];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// The fields of a LibreOffice lock file: each ended by "," and the last by ";", a "\" before a
// character taking it as it is.
std::vector<std::string> fieldsOf(const std::string& text) {
  std::vector<std::string> fields{""};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      fields.back() += text[++i];
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == ';' || c == '\n') {
      break;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// "Ann Lee (ann) on DESK2, since 10.03.2025 09:30" from the full name, account, computer and time.
std::string libreOfficeHolder(const std::string& text) {
  std::vector<std::string> f = fieldsOf(text);
  f.resize(std::max<std::size_t>(f.size(), 4));
  std::string who = !f[0].empty() ? f[0] : f[1];
  if (!f[0].empty() && !f[1].empty() && f[0] != f[1]) who += " (" + f[1] + ")";
  if (!f[2].empty()) who += (who.empty() ? "" : " ") + std::string("on ") + f[2];
  if (!who.empty() && !f[3].empty()) who += ", since " + f[3];
  return who;
}

// The user's name from an Excel owner file: its length in the first byte, then the name in the
// Windows code page (read as Latin-1).
std::string excelHolder(const std::string& text) {
  if (text.empty()) return "";
  const std::size_t n = static_cast<unsigned char>(text[0]);
  if (n == 0 || n > 53 || text.size() < 1 + n) return "";
  std::string who;
  for (const char c : text.substr(1, n)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20) return "";
    if (u < 0x80) {
      who += c;
    } else {
      who += static_cast<char>(0xC0 | (u >> 6));
      who += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return who;
}

}  // namespace

std::optional<OpenElsewhere> openElsewhere(const std::string& path) {
  namespace fs = std::filesystem;
  std::vector<fs::path> names{fs::path(path)};
  std::string real = path;
  try {
    real = fileNamed(path);
  } catch (const Error&) {
    // A link that is not followed: only the name given is looked beside.
  }
  if (real != path) names.emplace_back(real);
  std::optional<OpenElsewhere> open;
  const auto found = [&](const fs::path& lock, const std::function<std::string(const std::string&)>& holder) {
    const std::optional<std::string> text = head(lock.string());
    if (!text) return;
    // The time of the earliest: the program that loaded the workbook first lacks the most.
    const FileStamp stamp = stampOf(lock.string());
    const std::int64_t at = stamp.size < 0 ? 0 : stamp.modified;
    if (!open)
      open = OpenElsewhere{holder(*text), lock.string(), at};
    else
      open->lockedAt = std::min(open->lockedAt, at);
  };
  for (const fs::path& name : names) {
    const fs::path folder = name.has_parent_path() ? name.parent_path() : fs::path(".");
    const std::string file = name.filename().string();
    found(folder / (".~lock." + file + "#"), libreOfficeHolder);
    found(folder / ("~$" + file), excelHolder);
  }
  return open;
}

}  // namespace workbook
