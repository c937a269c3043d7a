// Changing cells of a workbook's first sheet as XML: each part is read by an XML reader and
// written again by an XML writer, token by token, with only the cells edited (and the formats
// their fills need) changed; every other element, attribute, namespace prefix and text is
// written as read. Then the changed package is read back and checked before it may replace the
// workbook.
#pragma once

#include <QByteArray>
#include <string>
#include <utility>
#include <vector>

#include "workbook/package.h"
#include "workbook/workbook.h"

namespace workbook::detail {

// The parts an edit writes anew and those it removes.
struct Parts {
  std::vector<std::pair<std::string, QByteArray>> replaced;  // by their names in the package
  std::vector<std::string> removed;
  bool filled = true;  // false: the workbook has no list of fills and formats, the fills were left out
};

// The parts of the package (of the file `path`) with the edits made. Throws Error: CannotRead
// for a part that is no XML or a sheet without cell data, CannotWrite for an edit that would
// break the workbook (a formula that other cells share).
Parts editedParts(const Package& pkg, const std::string& path, const std::vector<CellEdit>& edits);

// Throws Error (CannotWrite, with the reason) unless the package `after` is the workbook whose
// first sheet was `was` with the edits made: every part it changed reads as XML, each edited cell
// holds its text (and its fill), and every other cell of the first sheet holds what it held, with
// its format, and the column widths stay.
void checkEdited(const Workbook& was, const QByteArray& after, const Parts& parts,
                 const std::vector<CellEdit>& edits, const std::string& path);

}  // namespace workbook::detail
