// The pictures a PDF file carries, decoded, so that a test can tell a printed picture from the
// placeholder drawn for one that was not found.
#pragma once

#include <QImage>
#include <string>
#include <vector>

namespace testsupport {

// The pictures drawn on the pages of a PDF file written by the print layer (JPEG pictures as
// they were, others as compressed pixels), without their transparency masks; a picture that
// cannot be decoded is a null image. Empty when the file cannot be read.
std::vector<QImage> pdfPictures(const std::string& pdfFile);

// Whether two pictures show the same: the same size and, pixel by pixel, colours that differ by
// no more than a JPEG compression does.
bool samePicture(const QImage& a, const QImage& b);

}  // namespace testsupport
