/*
 * Finds pictures by searching the raw bytes of the PDF for image dictionaries, without following
 * the file's object structure. One pass cuts out the dictionary and stream of each picture and
 * notes which objects serve as masks; a second decodes the others in file order. The comparison
 * stands apart and takes any two images.
 */
#include "support/pdfimages.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <cstdlib>
#include <set>

namespace testsupport {
namespace {

struct PdfImage {
  int object = 0;
  QByteArray dictionary, data;
};

// Reads the digits after the key and one space: "/Width 640" gives 640, "/SMask 12 0 R" gives the
// object number 12. A missing key gives 0.
int number(const QByteArray& dictionary, const char* key) {
  const QRegularExpression re(QString("/%1 (\\d+)").arg(key));
  const QRegularExpressionMatch m = re.match(QString::fromLatin1(dictionary));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QImage decode(const PdfImage& pdf) {
  const int width = number(pdf.dictionary, "Width"), height = number(pdf.dictionary, "Height");
  if (pdf.dictionary.contains("/DCTDecode")) return QImage::fromData(pdf.data, "JPG");
  if (!pdf.dictionary.contains("/FlateDecode") || number(pdf.dictionary, "BitsPerComponent") != 8) return {};
  const bool gray = pdf.dictionary.contains("/DeviceGray");
  const int channels = gray ? 1 : 3;
  const qsizetype size = qsizetype(width) * height * channels;
  // qUncompress wants the expected size as four big-endian bytes before the zlib data: 2 x 3 RGB
  // pixels make 18 bytes, so 00 00 00 12 in hexadecimal.
  QByteArray packed(4, '\0');
  for (int i = 0; i < 4; ++i) packed[i] = char((size >> (24 - 8 * i)) & 0xff);
  const QByteArray pixels = qUncompress(packed + pdf.data);
  if (pixels.size() < size) return {};
  // The row length is passed because these rows are packed, while QImage otherwise assumes rows
  // aligned to four bytes.
  QImage image(reinterpret_cast<const uchar*>(pixels.constData()), width, height, width * channels,
               gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
  // The image above only borrows the buffer of `pixels`, which is freed on return; the copy owns
  // its data.
  return image.copy();
}

}  // namespace

std::vector<QImage> pdfPictures(const std::string& pdfFile) {
  QFile file(QString::fromStdString(pdfFile));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray pdf = file.readAll();
  std::vector<PdfImage> images;
  std::set<int> masks;
  for (qsizetype at = pdf.indexOf("/Subtype /Image"); at >= 0; at = pdf.indexOf("/Subtype /Image", at + 1)) {
    const qsizetype open = pdf.lastIndexOf(" 0 obj", at);
    const qsizetype stream = pdf.indexOf("stream", at), end = pdf.indexOf("endstream", stream);
    if (open < 0 || stream < 0 || end < 0) continue;
    const qsizetype numberStart = pdf.lastIndexOf('\n', open) + 1;
    PdfImage image;
    image.object = pdf.mid(numberStart, open - numberStart).trimmed().toInt();
    image.dictionary = pdf.mid(open, stream - open);
    qsizetype dataStart = stream + 6;
    if (pdf.mid(dataStart, 2) == "\r\n")
      dataStart += 2;
    else if (pdf[dataStart] == '\n')
      dataStart += 1;
    qsizetype dataEnd = end;
    if (dataEnd > dataStart && pdf[dataEnd - 1] == '\n') --dataEnd;
    if (dataEnd > dataStart && pdf[dataEnd - 1] == '\r') --dataEnd;
    image.data = pdf.mid(dataStart, dataEnd - dataStart);
    // A mask may stand before or after its picture in the file, so masks are only left out once
    // the whole file has been scanned.
    if (const int mask = number(image.dictionary, "SMask"); mask > 0) masks.insert(mask);
    images.push_back(image);
  }
  std::vector<QImage> out;
  for (const PdfImage& image : images)
    if (!masks.count(image.object)) out.push_back(decode(image));
  return out;
}

bool samePicture(const QImage& a, const QImage& b) {
  if (a.isNull() || b.isNull() || a.size() != b.size()) return false;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  // A sum over three channels per pixel: 10 x 10 pixels allow 2400, so three pixels turned from
  // black to white (765 each) still pass and a fourth does not.
  long long difference = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      difference +=
          std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  // JPEG keeps every colour within a few steps on average.
  return difference <= 8LL * 3 * x.width() * x.height();
}

}  // namespace testsupport
