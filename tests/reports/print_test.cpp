// Printouts: templates merged into the page with the common tags and the header picture, the
// preview window and its printing, and the transaction receipt.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/settings.h"
#include "platform/platform.h"
#include "report_fixture.h"
#include "reports/print/frmPrint.h"
#include "reports/print/header.h"
#include "reports/print/page.h"
#include "reports/print/receipt.h"
#include "reports/reportstate.h"
#include "ui/controls.h"
#include "ui/htmlview.h"
#include "ui/screen.h"

namespace {

using reporttest::ReportTest;

// Merges templates into the page and runs the preview window over it, then checks the page
// written, the boxes recorded, the log and which windows remain loaded. Many tests write a small
// trxrpt.htm, print a receipt and compare page() with the expected lines. The preview is modal, so
// its handler must be registered before the print starts; printReceipt does that, runs the test's
// steps inside the handler and unloads the window. Tests that bypass the preview or expect a
// failure before it call reports::PrintReceipt directly. Settings and report state are shared with
// the code under test and have to be set before the call that reads them.
class Printouts : public ReportTest {
 protected:
  // Prints the receipt with `steps` run on the shown preview (which is then closed).
  void printReceipt(const std::string& text, const std::function<void(reports::frmPrint&)>& steps = {}) {
    modal.on("frmPrint", [&](ui::Form& f) {
      // The steps are optional, and calling an empty std::function would throw. The cast holds
      // because the handler is registered under the name frmPrint only.
      if (steps) steps(static_cast<reports::frmPrint&>(f));
      f.Unload();
    });
    reports::PrintReceipt(text);
  }
};

TEST_F(Printouts, EveryCommonTagAndTheUserTagAreReplacedWhereverTheyStand) {
  // The lines put several tags side by side, one tag twice on a line, a tag in lower case and a
  // tag broken over two template lines. The eight backslashes after USER are four in the template
  // itself.
  writeTemplate("trxrpt.htm", {
                                  "<p>*F35*|*F36*|*F37*|*F38*|*F39*|*F40*|*F41*|*F42*|*F43*</p>",
                                  "<p>*F44*|*F45*|*F46*|*F47*</p>",
                                  "<p>*F48* *F49* *F48*</p>",
                                  "<p>*F50*|*F51*|*F52*|*F53*|*F54*|*F55*|*F56*</p>",
                                  "<p>*F57*|*F58*|*F59*</p>",
                                  "<p>////USER\\\\\\\\ and *f50* and *F5",
                                  "0* stay apart</p>",
                                  "no tags at all",
                              });
  printReceipt("");
  std::string text = page();
  // The data folder differs from run to run, so it is swapped for a fixed marker before the
  // comparison. It has to be found first, since replace() throws when given npos as its position.
  ASSERT_NE(text.find(site.dataPath()), std::string::npos);
  text.replace(text.find(site.dataPath()), site.dataPath().size(), "<DataPath>");
  expectGolden("common_tags.golden.htm", text);
}

TEST_F(Printouts, TheOwnHeaderPictureReplacesEveryUpperCaseCmpJpgAndIsReadAgainForEachLine) {
  // The first line holds the name twice and both must change; the second holds it in lower case
  // and must come out as it went in.
  writeTemplate("trxrpt.htm",
                {"<img src=\"CMP.JPG\"><img src=\"CMP.JPG\">", "<img src=\"cmp.jpg\">", "plain"});
  setHeaderRows("1", "/LOGOS/OWN.JPG");
  printReceipt("");
  EXPECT_EQ(page(),
            "<img src=\"/LOGOS/OWN.JPG\"><img src=\"/LOGOS/OWN.JPG\">\r\n<img src=\"cmp.jpg\">\r\nplain\r\n");
  EXPECT_TRUE(reports::reportState().OwnHeader) << "lower-case cmp.jpg read the setting";

  // The rows change between two prints in the same run, and the second page follows them. The
  // blank path comes back as an empty string.
  setHeaderRows("0", " ");
  printReceipt("");
  EXPECT_EQ(page(), "<img src=\"CMP.JPG\"><img src=\"CMP.JPG\">\r\n<img src=\"cmp.jpg\">\r\nplain\r\n");
  EXPECT_EQ(reports::reportState().HeaderPath, "");
}

TEST_F(Printouts, AMissingHeaderRowReportsVM173AndThePageKeepsTheHeldSetting) {
  writeTemplate("trxrpt.htm", {"<img src=\"CMP.JPG\">"});
  // The held values differ from both the template's picture and the rows below, so the page shows
  // which source was used.
  reports::reportState().OwnHeader = true;
  reports::reportState().HeaderPath = "/HELD.JPG";
  setHeaderRows("1", nullptr);
  boxes.answer(ui::vbOK);
  printReceipt("");
  // The page is still written after the error has been reported, with the picture path held from
  // before.
  EXPECT_EQ(page(), "<img src=\"/HELD.JPG\">\r\n");
  ASSERT_EQ(shown().size(), 1u);
  // Only the beginning is compared, because the text in parentheses is the database's own message.
  EXPECT_EQ(shown()[0].rfind("MsgBox|VM173 : Retrieval Error|Could not retrieve data from database.\r\n(", 0),
            0u);
  EXPECT_EQ(logLines(), (std::vector<std::string>{"ERROR: VM173 : Retrieval Error (Tallimar)"}));
}

TEST_F(Printouts, TemplatesAreTakenFromTheSiteElseFromBesideTheProgram) {
  // A template installed beside the program only, under a name no other test uses.
  const std::string name = "installed-" + std::to_string(QCoreApplication::applicationPid()) + ".htm";
  const std::string installed = QCoreApplication::applicationDirPath().toStdString() + "/" + name;
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before it is looked up.
  std::ofstream(installed) << "<p>installed</p>";
  EXPECT_EQ(reports::templatePath(name), installed);
  writeTemplate(name, {"<p>site</p>"});
  EXPECT_NE(reports::templatePath(name), installed) << "the site's own template comes first";
  removeTemplate(name);
  // The program's folder is not part of the test's site, so the file has to be removed by hand.
  std::filesystem::remove(installed);
  EXPECT_NE(reports::templatePath(name), installed) << "neither: the site's path, which is reported missing";
}

TEST_F(Printouts, AMissingTemplateReportsVM216AndLeavesThePreviousPageAndTheWindowsAlone) {
  // Known contents show that the failed print neither emptied nor replaced the page.
  writePage("previous page");
  removeTemplate("trxrpt.htm");
  reporttest::StandInWindow inSuccess("frmInSuccess");
  // Declared after the window it stands for, so it is destroyed first and does not refer to a
  // window that is gone.
  catalog::WindowStandIn standIn("frmInSuccess", inSuccess);
  inSuccess.Load();
  boxes.answer(ui::vbOK);
  reports::PrintReceipt("<U>Inventory Check-In:</U>");
  EXPECT_EQ(page(), "previous page");
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM216 : Conversion Error");
  EXPECT_EQ(boxes.transcript()[0].style, ui::vbOKOnly | ui::vbExclamation);
  EXPECT_EQ(boxes.transcript()[0].prompt, "Cannot modify template file.\r\n(Tallimar: 53: File not found)");
  EXPECT_EQ(logLines(), (std::vector<std::string>{"ERROR: VM216 : Conversion Error (Tallimar)"}));
  // A print that succeeds closes the success window; after a failure it stays open.
  EXPECT_TRUE(inSuccess.isLoaded());
}

TEST_F(Printouts, WithoutTheHostLibraryNothingIsWrittenAndVM216IsShown) {
  // Points at a folder that does not exist. The box then names the library as the source of the
  // error, with code 76, where a missing template gives Tallimar and code 53.
  host::ctx().HostLibPath = site.root() + "/no-library";
  writePage("previous page");
  boxes.answer(ui::vbOK);
  reports::PrintReceipt("x");
  EXPECT_EQ(page(), "previous page");
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].prompt,
            "Cannot modify template file.\r\n(Kelvastlib.ClsKelvast: 76: Path not found)");
}

TEST_F(Printouts, TheReceiptKeepsItsMarkupEscapesValuesAndNeverWrapsAtBlanks) {
  // The U and B tags pass through, but <X> is a value and is escaped, as is the ampersand. Blanks
  // become &nbsp; so that a line cannot wrap at them, and a CR and LF pair becomes one <BR>.
  EXPECT_EQ(reports::receiptHtml("<U>Inventory Check-In:</U>\r\n\r\nItem (Part Number): \r\n<B>A&B <X></B>"),
            "<U>Inventory&nbsp;Check-In:</"
            "U><BR><BR>Item&nbsp;(Part&nbsp;Number):&nbsp;<BR><B>A&amp;B&nbsp;&lt;X&gt;</B>");
  writeTemplate("trxrpt.htm", {"<p>*FXXX</p>", "<p>*FXXX</p>", "<p>no receipt here</p>"});
  // The tag inside the receipt's own text comes out as the date, which shows that the receipt is
  // put in before the common tags are replaced. Both template lines that hold *FXXX receive the
  // whole receipt.
  printReceipt("Item: \r\n<B>AB-*F48*</B>");
  EXPECT_EQ(page(),
            "<p>Item:&nbsp;<BR><B>AB-03/05/2024</B></p>\r\n<p>Item:&nbsp;<BR><B>AB-03/05/2024</B></p>\r\n"
            "<p>no receipt here</p>\r\n");
}

TEST_F(Printouts, TheInstalledReceiptTemplate) {
  // No template is written first, so the page is built from the trxrpt.htm already in place and
  // checked as a whole, including an order number with leading zeros.
  printReceipt(
      "<U>Inventory Check-Out:</U>\r\n\r\nTransaction #\r\n<B>1042</B>\r\n\r\nWork Order #: "
      "\r\n<B>000042</B>\r\n\r\n"
      "Checked-Out By: \r\n<B>Jane Smith</B>");
  expectGolden("trxrpt.golden.htm", page());
}

TEST_F(Printouts, ThePreviewShowsThePageSizeMaximizedAndPrintsAfterItsWait) {
  // The line's 510 letters and its CR and LF make 512 bytes, which the caption shows filled up to
  // four digits: 0,512.
  writeTemplate("trxrpt.htm", {std::string(510, 'x')});
  printReceipt("", [&](reports::frmPrint& f) {
    EXPECT_EQ(f.label("Label1").Caption(), "0,512 Bytes");
    EXPECT_EQ(f.WindowState(), ui::vbMaximized);
    EXPECT_NE(f.html("wb").plainText().find("xxxx"), std::string::npos);
    f.setWindowState(ui::vbNormal);
    EXPECT_EQ(f.WindowState(), ui::vbMaximized) << "the preview cannot be restored";
    f.Picture3_Click();
  });
  ASSERT_EQ(boxes.transcript().size(), 2u);
  EXPECT_EQ(boxes.transcript()[0].kind, "Print");
  EXPECT_EQ(boxes.transcript()[1].kind, "ShellOpen") << "the PDF written is shown";
  // A file that cannot be found counts as size 0 and is not reported as an error.
  EXPECT_EQ(reports::pageSizeCaption(reports::templatePath("missing")), "0,000 Bytes");
}

// Events as the window system queues them while the program is busy: each reaches the widget
// when the program next yields (the print's wait for its page), and none once the widget is gone.
void queue(QWidget* widget, std::function<QEvent*(QWidget&)> make) {
  // The call is queued on the application object, so it returns at once and the event is made and
  // sent later, from the event loop. That is why the function is moved into the lambda and not
  // held by reference.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [target = QPointer<QWidget>(widget), make = std::move(make)] {
        // QPointer turns null when the widget is deleted, which can happen between queueing and
        // delivery.
        if (!target) return;
        // sendEvent does not take ownership, so the event is freed here.
        const std::unique_ptr<QEvent> event(make(*target));
        QCoreApplication::sendEvent(target, event.get());
      },
      Qt::QueuedConnection);
}

void queueClicks(QWidget* widget, bool twice) {
  std::vector<QEvent::Type> events{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
  // Qt reports the second press of a double-click as MouseButtonDblClick, so the sequence is
  // press, release, double-click, release.
  if (twice) events.insert(events.end(), {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease});
  for (QEvent::Type type : events)
    queue(widget, [type](QWidget& w) -> QEvent* {
      const QPointF at = QRectF(w.rect()).center();
      // The buttons held are those after the event: none once the left button has been released.
      const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
      return new QMouseEvent(type, at, w.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    });
}

TEST_F(Printouts, APrintPrintsThePageOnceOrNothingAndSaysSo) {
  const std::string cancelled = "MsgBox|Printing Failed|Nothing was printed.\r\n(The print was cancelled.)";
  struct Case {
    const char* what;
    // Left null for the double-click case, and the loop below uses that to choose between two
    // clicks and one.
    std::function<void(reports::frmPrint&)> duringTheWait;  // queued after the print picture's click
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"a double-click on the print picture", nullptr, {"Print", "ShellOpen"}},
      {"Esc",
       [](reports::frmPrint& f) {
         queue(f.html("wb").widget(), [](QWidget&) -> QEvent* {
           return new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
         });
       },
       {cancelled}},
      {"a close request",
       [](reports::frmPrint& f) {
         // Queued like the other events, so that the close request arrives while the print is
         // waiting and not before it has begun.
         QMetaObject::invokeMethod(f.window(), &QWidget::close, Qt::QueuedConnection);
       },
       {cancelled}},
      {"a click on the close picture",
       [](reports::frmPrint& f) { queueClicks(f.picture("Picture2").widget(), false); },
       {cancelled}},
  };
  for (const Case& c : cases) {
    // The transcript runs on over the cases, so each one is judged only from this position
    // onwards.
    const std::size_t before = boxes.transcript().size();
    // Only the interrupted prints end in a message box that needs an answer.
    if (c.duringTheWait) boxes.answer(ui::vbOK);
    printReceipt("<B>Receipt 1042</B>", [&](reports::frmPrint& f) {
      // The wait gives the events queued behind the first click time to arrive during the print.
      // It goes back to 0 afterwards so that later prints do not wait.
      reports::reportState().PrintWaitSeconds = 1;
      queueClicks(f.picture("Picture3").widget(), c.duringTheWait == nullptr);
      if (c.duringTheWait) c.duringTheWait(f);
      // Delivers the queue in order: the first click starts the print, whose wait yields again and
      // lets the second click, the key or the close request in. For the double-click a single
      // Print entry must result.
      ui::DoEvents();
      reports::reportState().PrintWaitSeconds = 0;
    });
    std::vector<std::string> told;
    for (std::size_t i = before; i < boxes.transcript().size(); ++i) {
      const ui::ShownBox& b = boxes.transcript()[i];
      told.push_back(b.kind == "MsgBox" ? b.kind + "|" + b.title + "|" + b.prompt : b.kind);
      if (b.kind == "Print") {
        EXPECT_EQ(b.prompt, "Transaction Receipt") << c.what << ": the receipt, not a blank page";
      }
    }
    EXPECT_EQ(told, c.told) << c.what;
    EXPECT_FALSE(ui::form<reports::frmPrint>().isLoaded()) << c.what;
  }
}

TEST_F(Printouts, ThePrinterDialogCanBeCancelledAndThePreviewClosesAllTheSame) {
  boxes.cancelDialog();
  printReceipt("", [](reports::frmPrint& f) { f.Picture4_Click(); });
  // The dialog is the only entry: cancelling it is not reported as a failed print, unlike an
  // interruption of the wait.
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].kind, "PrintDialog");
  EXPECT_FALSE(ui::form<reports::frmPrint>().isLoaded());
}

TEST_F(Printouts, WithThePreviewBypassedTheReceiptPrintsAtOnceAndClosesTheSuccessWindows) {
  host::settings().BypassPrintPreview = 1;
  reporttest::StandInWindow outSuccess("frmOutSuccess");
  catalog::WindowStandIn standIn("frmOutSuccess", outSuccess);
  // Loaded beforehand, so that the check at the end can tell that the print closed it.
  outSuccess.Load();
  reports::PrintReceipt("<U>Inventory Check-Out:</U>");
  ASSERT_EQ(boxes.transcript().size(), 2u);
  EXPECT_EQ(boxes.transcript()[0].kind, "Print");
  EXPECT_TRUE(modal.shown().empty()) << "no preview";
  EXPECT_FALSE(ui::form<reports::frmPrint>().Visible());
  EXPECT_FALSE(outSuccess.isLoaded());
}

TEST_F(Printouts, APreviewShownWhileBypassedPrintsItsPageAndClosesItself) {
  host::settings().BypassPrintPreview = 1;
  // The handler does nothing on purpose. Unlike the one in printReceipt it does not unload the
  // preview, so the window must have closed itself.
  modal.on("frmPrint", [](ui::Form&) {});
  reports::frmPrint& preview = ui::form<reports::frmPrint>();
  writePage("<html><head><title>Hierarchy</title></head><body>the page</body></html>");
  // The page has to be loaded before Show, because with the preview bypassed showing it prints
  // straight away.
  reports::loadPage(reports::pagePath());
  preview.Show(ui::vbModal);
  ASSERT_EQ(boxes.transcript().size(), 2u);
  EXPECT_EQ(boxes.transcript()[0].kind, "Print");
  EXPECT_EQ(boxes.transcript()[0].prompt, "Hierarchy") << "the page it holds";
  EXPECT_FALSE(preview.isLoaded());
}

TEST_F(Printouts, AfterPrintsMadeAtOnceThePreviewOpensOnTheScreenAgain) {
  // Printed at once (option A35, or a bulk print), then with the preview: the preview, shown
  // maximized, keeps an on-screen place of its design size for desktops that do not maximize.
  for (int round = 0; round < 2; ++round) {
    host::settings().BypassPrintPreview = 1;
    reports::PrintReceipt("at once");
    host::settings().BypassPrintPreview = 0;
    QRect normal;
    // Read while the preview is still shown, since the handler unloads it right after.
    // normalGeometry is the place the window would take if it were not maximized.
    printReceipt("previewed", [&](reports::frmPrint& f) { normal = f.window()->normalGeometry(); });
    EXPECT_GE(normal.top(), 0) << "round " << round;
    EXPECT_GE(normal.left(), 0) << "round " << round;
    // The design size of 6855 by 6000 is converted to pixels, and the window may be larger but not
    // smaller.
    EXPECT_GE(normal.height(), ui::toPixelsY(6000)) << "round " << round;
    EXPECT_GE(normal.width(), ui::toPixelsX(6855)) << "round " << round;
  }
}

TEST_F(Printouts, APrintWithoutAPrinterIsShownOrNamedWhereItWasWritten) {
  boxes.setPrintFolder("");  // where exports go: the fixture's export folder
  host::settings().BypassPrintPreview = 1;
  reports::PrintReceipt("shown");
  ASSERT_EQ(boxes.transcript().size(), 2u);
  // The answer recorded with a Print entry is the path of the file written.
  const std::string pdf = boxes.transcript()[0].answer;
  EXPECT_EQ(std::filesystem::path(pdf).parent_path(), std::filesystem::path(platform::ExportsFolder()));
  EXPECT_EQ(boxes.transcript()[1].kind, "ShellOpen");
  EXPECT_EQ(boxes.transcript()[1].prompt, pdf);

  // Returning false tells the program that the file could not be opened, so it has to name the
  // file in a box instead.
  platform::setShellOpenHook([](const std::string&) { return false; });  // nothing opens PDF files
  boxes.answer(ui::vbOK);
  reports::PrintReceipt("named");
  // The second print adds entries 2 and 3: the print with its path, then the box that quotes that
  // path.
  ASSERT_EQ(boxes.transcript().size(), 4u);
  EXPECT_EQ(shown().back(),
            "MsgBox|Printout Saved|No printer is set up and no program on this computer opens "
            "PDF files. The printout was written to:\r\n" +
                boxes.transcript()[2].answer);
}

TEST_F(Printouts, APrintThatWritesNothingSaysSoAndWhy) {
  // A plain file stands where the parent folder would have to be, so the folder below it cannot be
  // created.
  std::ofstream(site.root() + "/taken") << "a file where the folder should be";
  const std::string folder = site.root() + "/taken/prints";
  boxes.setPrintFolder(folder);
  const std::string failed =
      "MsgBox|Printing Failed|Nothing was printed.\r\n(The folder " + folder + " could not be created.)";
  // At once, from the preview's print button, and through the printer dialog.
  host::settings().BypassPrintPreview = 1;
  boxes.answer(ui::vbOK);
  reports::PrintReceipt("at once");
  host::settings().BypassPrintPreview = 0;
  // Three answers for two prints: the failure box of the first, then the printer dialog and the
  // failure box of the second.
  boxes.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
  printReceipt("previewed", [](reports::frmPrint& f) { f.Picture3_Click(); });
  printReceipt("through the dialog", [](reports::frmPrint& f) { f.Picture4_Click(); });
  std::vector<std::string> boxesShown;
  // Print entries and the printer dialog are passed over, so that only what the user was told is
  // compared.
  for (const std::string& b : shown())
    if (b.rfind("MsgBox", 0) == 0) boxesShown.push_back(b);
  EXPECT_EQ(boxesShown, (std::vector<std::string>{failed, failed, failed}));
  for (const ui::ShownBox& b : boxes.transcript())
    if (b.kind == "Print") {
      EXPECT_EQ(b.answer, "") << "no file is named as written";
    }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(Printouts, InstalledTemplatesNameThePicturesAsInstalledAndTheHierarchyPageItsTitleOnce) {
  const std::regex picture(R"re(src="([^"]+)")re");
  for (const char* name : {"trxrpt.htm", "tblpnt.htm", "tblrpt.htm", "rptpnt.htm", "hipnt.htm"}) {
    std::ifstream in(std::filesystem::path(REPORTS_TEMPLATES) / name);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A template that cannot be opened reads as empty and would otherwise pass the loop below
    // without a single check.
    ASSERT_FALSE(text.empty()) << name;
    // Group 1 holds the picture's name without its quotes. The expression demands at least one
    // character there, so front() has something to read.
    for (std::sregex_iterator it(text.begin(), text.end(), picture), end; it != end; ++it)
      if ((*it)[1].str().front() != '*') {  // a tag: the item's own picture
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(REPORTS_TEMPLATES) / (*it)[1].str()))
            << name << " shows " << (*it)[1] << ", which is not installed under that name";
      }
    if (std::string(name) == "hipnt.htm") {
      // The hierarchy text opens with its own heading: the title names the page and the file only.
      EXPECT_EQ(text.find("*$%%"), text.find("<title>*$%%</title>") + 7);
      // The search starts one character past the first tag and must find no second one.
      EXPECT_EQ(text.find("*$%%", text.find("*$%%") + 1), std::string::npos);
    }
  }
}

}  // namespace
