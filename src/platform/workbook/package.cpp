#include "workbook/package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QXmlStreamReader>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "vb/links.h"
#include "workbook/workbook.h"

namespace workbook::detail {

namespace {

// The folder of a part name with its slash ("xl/" for "xl/workbook.xml"; "" at the top).
std::string folderOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

// A relationship's target as a part name: from the package's top when it starts with "/", else
// from the folder of the part it belongs to; "." and ".." taken out, %-escapes decoded.
std::string targetPart(const std::string& from, const QString& target) {
  const std::string decoded = QByteArray::fromPercentEncoding(target.toUtf8()).toStdString();
  const std::string joined = !decoded.empty() && decoded.front() == '/' ? decoded : folderOf(from) + decoded;
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at <= joined.size()) {
    const std::size_t slash = std::min(joined.find('/', at), joined.size());
    const std::string name = joined.substr(at, slash - at);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    at = slash + 1;
  }
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : "/") + n;
  return out;
}

// Refuses a package a part of which holds a document type declaration. No workbook part holds one:
// its entities could name files outside the package or expand without end. The reader never fetches
// one; the package is refused before any reader of the layer sees it, also for the parts the layer
// never reads but copies as stored ([Content_Types].xml, the document's properties, its theme),
// where a spreadsheet program opening the workbook would meet it. A declaration stands before the
// root element only, so each part is read up to there (a part that is no XML, a picture, to its
// first bytes).
void refuseDeclarations(zip_t* zip) {
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(
        name ? zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0) : nullptr, zip_fclose);
    if (!f) continue;  // a part that cannot be read is refused where it is read
    QXmlStreamReader r;
    std::array<char, 65536> buffer;
    std::uint64_t read = 0;
    for (zip_int64_t n = 0;
         read < Package::kPartLimit && (n = zip_fread(f.get(), buffer.data(), buffer.size())) > 0;) {
      read += static_cast<std::uint64_t>(n);
      r.addData(QByteArray(buffer.data(), static_cast<qsizetype>(n)));
      while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        if (token == QXmlStreamReader::DTD)
          throw Error(CannotRead, "The part " + std::string(name) +
                                      " of the workbook holds a document type declaration, which no workbook "
                                      "holds (its entities are not read)");
        if (token == QXmlStreamReader::StartElement) break;
      }
      if (r.tokenType() == QXmlStreamReader::StartElement ||
          (r.hasError() && r.error() != QXmlStreamReader::PrematureEndOfDocumentError))
        break;  // past where a declaration stands, or no XML
    }
  }
}

}  // namespace

Package::Package(const std::string& path) {
  // Only a regular file (a pipe would block the open, a device never end), reached through the
  // links that the link rule follows.
  std::optional<vb::RefusedLink> refused;
  const int fd = vb::openFollowed(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0, refused);
  if (refused)
    throw Error(CannotRead, "Cannot open the workbook " + path + ": " + vb::refusalReason(*refused));
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    throw Error(CannotRead, "Cannot open the workbook " + path);
  }
  int err = 0;
  zip_ = zip_fdopen(fd, 0, &err);  // read-only; the archive closes the descriptor
  if (!zip_) {
    ::close(fd);
    throw Error(CannotRead, "Cannot open the workbook " + path);
  }
  checkParts();
}

Package::Package(const QByteArray& bytes, const std::string& name) : bytes_(bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source =
      zip_source_buffer_create(bytes_.constData(), static_cast<zip_uint64_t>(bytes_.size()), 0, &error);
  if (source) zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (!zip_) {
    if (source) zip_source_free(source);
    throw Error(CannotRead, "Cannot open the workbook " + name);
  }
  checkParts();
}

void Package::checkParts() {
  try {
    refuseDeclarations(zip_);
  } catch (...) {
    zip_discard(std::exchange(zip_, nullptr));  // the destructor of an object never made does not run
    throw;
  }
}

Package::~Package() {
  zip_discard(zip_);
}

std::string Package::entryName(const std::string& name) const {
  const zip_int64_t index = zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return "";
  const char* stored = zip_get_name(zip_, static_cast<zip_uint64_t>(index), 0);
  return stored ? stored : "";
}

QByteArray Package::part(const std::string& name) const {
  const std::string entry = entryName(name);
  zip_stat_t st;
  if (entry.empty() || zip_stat(zip_, entry.c_str(), 0, &st) != 0) return {};
  const auto tooLarge = [&] {
    return Error(CannotRead, "The part " + name + " of the workbook is too large");
  };
  if ((st.valid & ZIP_STAT_SIZE) && st.size > kPartLimit) throw tooLarge();
  const auto unreadable = [&](const char* why) {
    return Error(CannotRead, "The part " + name + " of the workbook cannot be read (" + why + ")");
  };
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen(zip_, entry.c_str(), 0), zip_fclose);
  if (!f) throw unreadable(zip_strerror(zip_));
  // Read as it comes, never trusting the size the package declares for the allocation; a part whose
  // bytes are not those its package declares (size, checksum) fails its reading.
  QByteArray data;
  std::array<char, 65536> buffer;
  zip_int64_t n = 0;
  while ((n = zip_fread(f.get(), buffer.data(), buffer.size())) > 0) {
    if (static_cast<std::uint64_t>(data.size()) + static_cast<std::uint64_t>(n) > kPartLimit)
      throw tooLarge();
    data.append(buffer.data(), static_cast<qsizetype>(n));
  }
  if (n < 0) throw unreadable(zip_file_strerror(f.get()));
  return data;
}

std::string Package::relationshipsOf(const std::string& part) {
  const std::string folder = folderOf(part);
  return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

std::string Package::related(const std::string& from, const QString& type, const QString& id) const {
  QXmlStreamReader rels(part(relationshipsOf(from)));
  while (!rels.atEnd())
    if (rels.readNextStartElement() && rels.name() == u"Relationship") {
      const QXmlStreamAttributes a = rels.attributes();
      if (a.value("TargetMode") == u"External") continue;
      const bool wanted = id.isEmpty() ? a.value("Type").endsWith(u'/' + type) : a.value("Id") == id;
      if (wanted) return targetPart(from, a.value("Target").toString());
    }
  return "";
}

std::string Package::workbookPart() const {
  const std::string named = related("", "officeDocument");
  return named.empty() || entryName(named).empty() ? "xl/workbook.xml" : named;
}

std::string Package::firstSheetPart() const {
  const std::string book = workbookPart();
  QString id;
  QXmlStreamReader r(part(book));
  while (!r.atEnd() && id.isEmpty())
    if (r.readNextStartElement() && r.name() == u"sheet")
      for (const auto& a : r.attributes())
        if (a.name() == u"id") id = a.value().toString();
  const std::string named = id.isEmpty() ? "" : related(book, "", id);
  return named.empty() ? "xl/worksheets/sheet1.xml" : named;
}

std::string Package::stylesPart() const {
  const std::string named = related(workbookPart(), "styles");
  if (!named.empty()) return named;
  return entryName("xl/styles.xml").empty() ? "" : "xl/styles.xml";
}

std::string Package::sharedStringsPart() const {
  const std::string named = related(workbookPart(), "sharedStrings");
  if (!named.empty()) return named;
  return entryName("xl/sharedStrings.xml").empty() ? "" : "xl/sharedStrings.xml";
}

std::pair<int, int> cellRef(const QString& ref) {
  int col = 0, i = 0;
  for (; i < ref.size() && ref[i].isLetter() && col <= 16384; ++i)
    col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
  return {ref.mid(i).toInt(), col};
}

void checkCell(int row, int col) {
  if (row < 1 || col < 1 || row > 1048576 || col > 16384) throw Error(CannotWrite, "Cell outside the sheet");
}

int SheetPlace::row(const QXmlStreamAttributes& a) {
  const QStringView r = a.value("r");
  row_ = r.isEmpty() ? row_ + 1 : r.toInt();
  col_ = 0;
  return row_;
}

int SheetPlace::col(const QXmlStreamAttributes& a) {
  const QStringView r = a.value("r");
  col_ = r.isEmpty() ? col_ + 1 : cellRef(r.toString()).second;
  return col_;
}

}  // namespace workbook::detail
