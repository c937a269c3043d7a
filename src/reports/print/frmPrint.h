// The print preview window: shows one generated page and prints it, at once or through the
// printer dialog. Every printout hands its page over here (handOverPage); while the print preview
// is bypassed (option A35) printouts print without showing the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/dialogs.h"
#include "ui/form.h"

namespace reports {

class frmPrint : public ui::Form {
 public:
  frmPrint();
  void Picture3_Click();  // print at once
  void Picture4_Click();  // print through the printer dialog
  void Picture2_Click();  // close
  void Command1_Click();  // close (Esc, a close request)

 private:
  friend void PrintPreviewPage(std::uint8_t withDialog);
  void Form_Activate();
  void Form_Resize();
  void layOut();
  bool printing_ = false;  // the page is being printed (waiting for it to load, or being sent)
};

// Prints the page loaded in the preview's browser after letting it load for the wait of
// reportState().PrintWaitSeconds (yielding meanwhile): flag 0 without asking, any other value
// through the printer dialog. Then hides the preview and puts the pointers back to the arrow.
// Errors are ignored. The page prints once: a print asked for while one is under way (the second
// click of a double-click) does nothing, and a preview closed during the wait (its Cancel, Esc, a
// close request) prints nothing and says so.
void PrintPreviewPage(std::uint8_t withDialog);

// How a printout hands its page to the preview.
enum class HandOver {
  Preview,   // preview maximized and modal, or printed at once while the preview is bypassed
  PageOnly,  // size caption and browser only (the item sheet built for an e-mail)
};
// Steps of the hand-over: loadPage, then preview (showPreview) or print at once (printAtOnce) as
// BypassPrintPreview says.
void handOverPage(const std::string& page, HandOver how = HandOver::Preview);
// The size caption and the browser sent to the page (relative names of the page resolve in the
// folder of the templates' header picture: the program folder, else beside the executable).
void loadPage(const std::string& page);
// The preview maximized and modal; returns when it is closed.
void showPreview();
// The page printed without the dialog, the preview placed off the screen meanwhile; the hidden
// preview gets its place and size back afterwards, so the next preview opens on the screen.
void printAtOnce();

// Tells what became of a print: a PDF file written where there is no printer is shown by the
// desktop, else named in a box; a print that wrote nothing says so and why. Inside a PrintBatch
// both are kept and told once, by its tell().
void tellPrint(const ui::PrintResult& result);

// The prints of one run (the bulk print): while it lives, prints are not told one by one.
class PrintBatch {
 public:
  PrintBatch();
  ~PrintBatch();
  PrintBatch(const PrintBatch&) = delete;
  PrintBatch& operator=(const PrintBatch&) = delete;
  // Names the prints that follow (the item of a sheet) where a failure is told.
  void setSubject(std::string subject) { subject_ = std::move(subject); }
  // Shows the one file written, or names the folder of several; then names the prints that wrote
  // nothing, with why. True when every print of the run wrote.
  bool tell();

 private:
  friend void tellPrint(const ui::PrintResult& result);
  struct Failure {
    std::string subject, error;
  };
  std::vector<std::string> files_;
  std::vector<Failure> failures_;
  std::string subject_;
  PrintBatch* outer_;
};

}  // namespace reports
