// The common dialogs, the clipboard and printing. In tests a BoxScript answers the dialogs and
// records them; printing then writes PDF files.
#pragma once

#include <QPixmap>
#include <cstdint>
#include <string>

class QTextDocument;

namespace ui {

// File dialogs; "" when cancelled. A filter is written "Excel Files (*.xls)|*.xls|All (*.*)|*.*"
// (pairs of a description and its patterns) or as Qt writes it ("Excel Files (*.xls);;...").
std::string FileOpen(const std::string& title, const std::string& filter = "",
                     const std::string& folder = "");
std::string FileSave(const std::string& title, const std::string& filter = "", const std::string& folder = "",
                     const std::string& fileName = "");
// A folder; "" when cancelled.
std::string ChooseFolder(const std::string& title, const std::string& folder = "");
// A colour (platform number); false when cancelled, colour unchanged.
bool ChooseColor(std::int32_t& colour, const std::string& title = "");

// Where a link on the way to `path` (a path as the system stores it too: upper-cased, "\"
// separators) is not followed, shows the box "Link Not Followed" that names the file and says why,
// and answers true; false otherwise. For the roads that open a file with the desktop or show it,
// so that a refused file is never said to be missing.
bool ShowLinkRefusal(const std::string& path);

// The clipboard: plain text and pictures.
std::string ClipboardText();
void setClipboardText(const std::string& text);
QPixmap ClipboardPicture();
void setClipboardPicture(const QPixmap& picture);
void ClipboardClear();

// The name of the default printer; "" when none is set up.
std::string DefaultPrinterName();

// What became of a print: sent to a printer, written as a PDF file, cancelled in the printer
// dialog, or failed with nothing written.
struct PrintResult {
  enum Outcome { Printer, File, Cancelled, Failed };
  Outcome outcome = Failed;
  std::string file;   // File: the PDF written; Failed on the way to a file: the file not written
  std::string error;  // Failed: why, as a sentence
  bool wrote() const { return outcome == Printer || outcome == File; }
};

// Prints a document on the default printer. Where no printer is set up, and while a BoxScript
// is installed, it writes a PDF file instead (into the script's print folder, or where exports go:
// platform::ExportsFolder). Telling the user where the file went, or that nothing was written, is
// the caller's part. With `withDialog` the printer dialog comes first and a cancelled dialog
// prints nothing; in tests it is recorded as "PrintDialog" and answered by a scripted vbOK (print)
// or cancelDialog(); on a headless screen without a script it is cancelled.
PrintResult PrintDocument(QTextDocument& document, const std::string& title, bool withDialog = false);

}  // namespace ui
