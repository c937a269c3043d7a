#include "workbook/package.h"

#include <sys/stat.h>
#include <zip.h>

#include <QXmlStreamReader>
#include <array>
#include <cstdint>
#include <memory>

#include "workbook/workbook.h"

namespace workbook::detail {

Package::Package(const std::string& path) {
  // Only a regular file: a pipe would block the open, a device never end.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    throw Error(CannotRead, "Cannot open the workbook " + path);
  int err = 0;
  zip_ = zip_open(path.c_str(), ZIP_RDONLY, &err);
  if (!zip_) throw Error(CannotRead, "Cannot open the workbook " + path);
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
}

Package::~Package() {
  zip_discard(zip_);
}

QByteArray Package::part(const std::string& name) const {
  zip_stat_t st;
  if (zip_stat(zip_, name.c_str(), 0, &st) != 0) return {};
  const auto tooLarge = [&] {
    return Error(CannotRead, "The part " + name + " of the workbook is too large");
  };
  if ((st.valid & ZIP_STAT_SIZE) && st.size > kPartLimit) throw tooLarge();
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen(zip_, name.c_str(), 0), zip_fclose);
  if (!f) return {};
  // Read as it comes, never trusting the size the package declares for the allocation.
  QByteArray data;
  std::array<char, 65536> buffer;
  zip_int64_t n = 0;
  while ((n = zip_fread(f.get(), buffer.data(), buffer.size())) > 0) {
    if (static_cast<std::uint64_t>(data.size()) + static_cast<std::uint64_t>(n) > kPartLimit)
      throw tooLarge();
    data.append(buffer.data(), static_cast<qsizetype>(n));
  }
  if (n < 0) return {};
  return data;
}

std::string Package::firstSheetPart() const {
  std::string rid;
  QXmlStreamReader book(part("xl/workbook.xml"));
  while (!book.atEnd() && rid.empty())
    if (book.readNextStartElement() && book.name() == u"sheet")
      for (const auto& a : book.attributes())
        if (a.name() == u"id") rid = a.value().toString().toStdString();
  QXmlStreamReader rels(part("xl/_rels/workbook.xml.rels"));
  while (!rels.atEnd())
    if (rels.readNextStartElement() && rels.name() == u"Relationship" &&
        rels.attributes().value("Id").toString().toStdString() == rid) {
      std::string target = rels.attributes().value("Target").toString().toStdString();
      return target.rfind("/", 0) == 0 ? target.substr(1) : "xl/" + target;
    }
  return "xl/worksheets/sheet1.xml";
}

std::pair<int, int> cellRef(const QString& ref) {
  int col = 0, i = 0;
  for (; i < ref.size() && ref[i].isLetter(); ++i) col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
  return {ref.mid(i).toInt(), col};
}

void checkCell(int row, int col) {
  if (row < 1 || col < 1 || row > 1048576 || col > 16384) throw Error(CannotWrite, "Cell outside the sheet");
}

}  // namespace workbook::detail
