// A document of formatted text (Markdown) written as a PDF file: the program's own guides.
#pragma once

#include <string>

namespace ui {

// Lays out `markdown` on A4 pages with the window fonts and writes it to `file` (replacing it),
// `title` as the document's title. False when the file cannot be written or no GUI application
// is running (the fonts need one).
bool WriteMarkdownPdf(const std::string& markdown, const std::string& title, const std::string& file);

}  // namespace ui
