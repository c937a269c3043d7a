// Message boxes, dialogs, the clipboard, printing and the chart, as tests script and read them.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>
#include <filesystem>
#include <tuple>

#include "platform/platform.h"
#include "support.h"
#include "support/pdfimages.h"
#include "ui/chart.h"
#include "ui/commondialog.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/htmlview.h"
#include "ui/picturecatalog.h"
#include "ui/stockpictures.h"

namespace {

using ServiceTest = ControlTest;

// Answers are queued before the calls that use them. Each box takes the next answer of its kind
// and adds an entry to the transcript, so the entries stand in the order the boxes came up.
TEST_F(ServiceTest, ScriptedMessageBoxRoundTrip) {
  script.answer(ui::vbRetry).answerInput("42");
  EXPECT_EQ(
      ui::MsgBox("Could not update database.", ui::vbRetryCancel + ui::vbCritical, "VM132 : Update Failed"),
      ui::vbRetry);
  EXPECT_EQ(ui::InputBox("How many?", "Count"), "42");
  // Nothing left in the queue means that both boxes took their scripted answer and neither fell
  // back to a default.
  EXPECT_EQ(script.pending(), 0u);
  ASSERT_EQ(script.transcript().size(), 2u);
  const ui::ShownBox& box = script.transcript()[0];
  EXPECT_EQ(box.kind, "MsgBox");
  EXPECT_EQ(box.title, "VM132 : Update Failed");
  EXPECT_EQ(box.prompt, "Could not update database.");
  EXPECT_EQ(box.style, ui::vbRetryCancel + ui::vbCritical);
  EXPECT_EQ(script.transcript()[1].kind, "InputBox");
  EXPECT_EQ(script.transcript()[1].answer, "42");
}

TEST_F(ServiceTest, AnUnexpectedBoxIsCountedAndGetsItsDefaultButton) {
  // Declared after the fixture's own script, so it is the innermost one until the test ends, and
  // its transcript holds just the boxes of this test.
  ui::BoxScript inner;  // the innermost script answers; this one has no answers
  std::vector<std::string> reported;
  inner.onUnexpected([&](const ui::ShownBox& b) { reported.push_back(b.prompt); });
  // With no answer queued the box takes its default button: vbDefaultButton2 picks the second of
  // Yes and No, hence vbNo.
  EXPECT_EQ(ui::MsgBox("Delete?", ui::vbYesNo + ui::vbDefaultButton2), ui::vbNo);
  // An answer for an InputBox does not fit a MsgBox, so the box below still counts as unexpected.
  // Its style names no default button, which makes it the first one, OK.
  inner.answerInput("x");
  EXPECT_EQ(ui::MsgBox("Sure?", ui::vbOKCancel), ui::vbOK);  // the next answer is of another kind
  EXPECT_EQ(inner.unexpectedBoxes(), 2);
  EXPECT_EQ(reported, (std::vector<std::string>{"Delete?", "Sure?"}));
  EXPECT_EQ(inner.transcript()[0].title, "Tallimar");  // no title: the program's name
}

TEST_F(ServiceTest, DialogsTakeScriptedAnswersOrAreCancelled) {
  // One queue serves all four dialogs, so the chain must follow the order of the calls below. The
  // cancellation falls to FileSave, which then returns an empty name.
  script.answerFile("/tmp/in.xlsx").cancelDialog().answerFolder("/srv/backup").answerColor(0xC0C0C0);
  EXPECT_EQ(ui::FileOpen("Import", "Excel Files (*.xlsx)|*.xlsx"), "/tmp/in.xlsx");
  EXPECT_EQ(ui::FileSave("Export"), "");
  EXPECT_EQ(ui::ChooseFolder("Backup Folder"), "/srv/backup");
  // ChooseColor returns whether a colour was chosen and writes the choice into its argument; the
  // start value 255 differs from the answer, so the change can be seen.
  std::int32_t colour = 255;
  EXPECT_TRUE(ui::ChooseColor(colour));
  EXPECT_EQ(colour, 0xC0C0C0);
  std::vector<std::string> kinds;
  // The cancelled FileSave is in the list too: a dialog is recorded when it is shown, whatever its
  // answer.
  for (const auto& b : script.transcript()) kinds.push_back(b.kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"FileOpen", "FileSave", "Folder", "Color"}));
  EXPECT_EQ(script.transcript()[0].prompt, "Excel Files (*.xlsx)|*.xlsx");
}

// The common dialog control: the file name's pattern or the filter's lists the files; a
// cancelled dialog keeps the name and colour as they were set, which is how windows notice it.
TEST_F(ServiceTest, CommonDialogKeepsItsPresetWhenCancelled) {
  ui::CommonDialog& cd = holder().commonDialog("CD1");
  struct Case {
    const char* fileName;
    const char* filter;
    const char* shown;
  };
  // A filter without "|" is only a label, and the patterns come from the file name: "*.BMP;*.JPG"
  // gives four patterns, each in the case given and then in the other, because file names here are
  // case-sensitive. "*.*" becomes "*", so that names without a dot are listed, and an empty filter
  // is labelled "Files". In the last row the filter brings its own patterns, so "report.xls" plays
  // no part, and its pairs are joined with Qt's ";;".
  const Case cases[] = {
      {"*.MDB", "ARCHIVE DATABASE", "ARCHIVE DATABASE (*.MDB *.mdb)"},
      {"*.BMP;*.JPG", "IMAGE FILES", "IMAGE FILES (*.BMP *.bmp *.JPG *.jpg)"},
      {"*.csv", "CSV File (*.csv)", "CSV File (*.csv *.CSV)"},
      {"*.*", "", "Files (*)"},
      {"report.xls", "Excel (*.xls)|*.xls|All|*.*", "Excel (*.xls *.XLS);;All (*)"},
  };
  // The same control serves every case, so both properties are set each time; otherwise a case
  // would be judged with the values of the one before.
  for (const Case& c : cases) {
    cd.setFileName(c.fileName);
    cd.setFilter(c.filter);
    EXPECT_EQ(cd.dialogFilter(), c.shown) << c.fileName;
  }
  // The loop left "report.xls" behind. The pattern is set again so that the cancelled ShowOpen
  // below can be told by a name that has not changed.
  cd.setFileName("*.MDB");
  cd.setDialogTitle("Select Archive:");
  // In the order of the Show calls: open cancelled, save answered, first colour cancelled, second
  // colour answered.
  script.cancelDialog().answerFile("/data/XACT_ARCHIVE_1.MDB").cancelDialog().answerColor(0x00FF00);
  cd.ShowOpen();
  EXPECT_EQ(cd.FileName(), "*.MDB");
  cd.ShowSave();
  EXPECT_EQ(cd.FileName(), "/data/XACT_ARCHIVE_1.MDB");
  // Red is in the lowest byte: 0x14 is 20, 0x0A is 10 and 0x1E is 30.
  cd.setColor(0x1E0A14);  // RGB(20, 10, 30)
  cd.ShowColor();
  EXPECT_EQ(cd.Color(), 0x1E0A14);
  cd.ShowColor();
  EXPECT_EQ(cd.Color(), 0x00FF00);
  // Two of the four dialogs were cancelled and are recorded all the same.
  ASSERT_EQ(script.transcript().size(), 4u);
  EXPECT_EQ(script.transcript()[0].kind, "FileOpen");
  EXPECT_EQ(script.transcript()[0].title, "Select Archive:");
  EXPECT_EQ(script.transcript()[1].kind, "FileSave");
}

// Every drawing of the catalogue draws something at the size asked for; a button takes a
// catalogue picture by "@name".
TEST_F(ServiceTest, PictureFilesAreFoundWhateverTheCaseOfTheirStoredPath) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("Pics"));
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(dir.path() + "/Pics/Pump.png"));
  // Stored paths are upper-cased and may use "\".
  const std::string stored = QString(dir.path() + "\\PICS\\PUMP.PNG").toStdString();
  // The size of 4 x 3 shows that Pics/Pump.png itself was found, although neither the folder nor
  // the file is spelled this way on disk.
  EXPECT_EQ(ui::LoadPicture(stored).size(), QSize(4, 3));
  EXPECT_TRUE(ui::LoadPicture(QString(dir.path() + "/PICS/NONE.PNG").toStdString()).isNull());
  // Behind a link: shown where root, the folder's owner or the running account made it, not where
  // another account put it into a folder it does not own.
  if (::geteuid() != 0) return;
  // From here on the test gives files to other accounts, which takes root; under another account
  // it has ended above with the checks on case alone.
  const std::string shared = dir.path().toStdString() + "/shared";
  // The folder belongs to 64101 in both passes, so only the link's maker differs: the owner's link
  // is followed, the one made by 64102 is not.
  for (const auto& [maker, shown] : {std::pair{64101u, true}, std::pair{64102u, false}}) {
    std::filesystem::create_directories(shared);
    ASSERT_EQ(::chown(shared.c_str(), 64101, 64101), 0);
    const std::string link = shared + "/Manuals";
    // A relative target is resolved from the folder that holds the link, so "../Pics" leads from
    // shared to the Pics folder beside it.
    std::filesystem::create_symlink("../Pics", link);
    // lchown changes the link itself. chown would follow it and give away the Pics folder, leaving
    // the link with root as its maker.
    ASSERT_EQ(::lchown(link.c_str(), maker, maker), 0);
    // The path is also in the wrong case and uses "\", so the link has to be noticed after the
    // names have been matched to those on disk.
    EXPECT_EQ(ui::LoadPicture(shared + "\\MANUALS\\PUMP.PNG").isNull(), !shown) << maker;
    // Removes the link, not the folder it leads to, so that the next pass can create it again with
    // another maker.
    std::filesystem::remove(link);
  }
  // Nor in a folder that another member of the group may have put in place of another's.
  ASSERT_EQ(::chmod(shared.c_str(), 02775), 0);
  // The link below has the same maker as its folder, which would be enough by itself. What counts
  // against it is the parent: shared is group-writable without the sticky bit, so a member of the
  // group can rename or replace entries that belong to others.
  std::filesystem::create_directories(shared + "/hers");
  ASSERT_EQ(::chown((shared + "/hers").c_str(), 64102, 64102), 0);
  // The link is one level deeper than before, so it takes two steps up to reach Pics.
  std::filesystem::create_symlink("../../Pics", shared + "/hers/Manuals");
  ASSERT_EQ(::lchown((shared + "/hers/Manuals").c_str(), 64102, 64102), 0);
  // Spelled exactly as on disk, so the refusal can only come from the link and not from the
  // matching of case.
  const std::string refused = shared + "/hers/Manuals/Pump.png";
  EXPECT_TRUE(ui::LoadPicture(refused).isNull());
  // A picture box and an image say why in its place, a page in place of the picture, until a
  // picture is shown again.
  ui::Image& shown = holder().image("Image1(0)");
  ui::PictureBox& box = holder().picture("Picture1");
  EXPECT_FALSE(shown.LoadPicture(refused));
  EXPECT_FALSE(box.LoadPicture(refused));
  // The message gives the resolved path of the folder, and the temporary folder may itself lie
  // behind a link, hence canonical. The link's own part is appended as text, since resolving it
  // would turn it into Pics.
  const std::string why = "'" + std::filesystem::canonical(shared).string() +
                          "/hers/Manuals' is a symbolic link that uid 64102 made";
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // reason begins with the expected text and leaves the rest of it open.
  EXPECT_EQ(shown.Refusal().rfind(why, 0), 0u) << shown.Refusal();
  EXPECT_EQ(static_cast<QLabel*>(shown.widget())->text().toStdString(),
            "Picture not shown: " + shown.Refusal());
  EXPECT_EQ(box.Refusal(), shown.Refusal());
  // The reason also names the remedy: the sticky bit keeps members of the group from renaming or
  // removing each other's entries in the folder.
  EXPECT_NE(box.Refusal().find("chmod +t"), std::string::npos) << box.Refusal();
  // A picture that loads clears both the stored reason and the text shown in its place; a reason
  // left over would describe the wrong picture.
  EXPECT_TRUE(shown.LoadPicture(stored));
  EXPECT_TRUE(box.LoadPicture(stored));
  EXPECT_EQ(shown.Refusal(), "");
  EXPECT_EQ(box.Refusal(), "");
  EXPECT_TRUE(static_cast<QLabel*>(shown.widget())->text().isEmpty());
  ui::HtmlView& web = holder().html("Web1");
  web.setHtml("");
  const QString page = dir.filePath("page.htm");
  QFile f(page);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(("<p><img src=\"" + refused + "\" alt=\"PUMP\"></p>").c_str());
  // Closing writes out the buffered text, which must be on disk before Navigate reads the page.
  f.close();
  ASSERT_TRUE(web.Navigate(page.toStdString()));
  // In a page the alt text comes first and the reason follows in brackets, so the reader still
  // learns which picture is meant.
  EXPECT_NE(web.plainText().find("PUMP (Picture not shown: " + why), std::string::npos) << web.plainText();
}

// A file or folder chosen in a dialog behind a link that is not followed (planted into a shared
// folder by another member of its group, or in a folder of hers put in another's place) is no
// choice: a box says why and the dialog answers as cancelled. The folder owner's link is chosen.
TEST_F(ServiceTest, AChoiceBehindALinkThatIsNotFollowedIsNoChoice) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving folders and links to other accounts takes root";
  QTemporaryDir dir;
  // Resolved once at the start, because the messages checked below contain the resolved path and
  // are compared as text.
  const std::string root = std::filesystem::canonical(dir.path().toStdString()).string(),
                    shared = root + "/shared";
  for (const auto& [folder, owner] : {std::pair{shared, 64101u}, std::pair{shared + "/hers", 64102u}}) {
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), owner, owner), 0);
    // Sets the mode outright, as the mode from create_directories depends on the umask. Both
    // folders need to be group-writable without the sticky bit for the cases below.
    ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
  }
  // Each link leads to root, a folder that exists, so a refusal is due to who made the link and
  // where it lies, not to a missing target.
  const auto link = [&](const std::string& name, uid_t maker) {
    std::filesystem::create_symlink(root, shared + name);
    ASSERT_EQ(::lchown((shared + name).c_str(), maker, maker), 0);
  };
  // The first link's maker does not own shared; the second's maker owns hers, but hers can itself
  // be replaced within shared; the third's maker owns shared.
  link("/planted", 64102);
  link("/hers/out", 64102);
  link("/owners", 64101);
  // A refused choice uses two answers, the path for the dialog and OK for the box that explains.
  // The last choice is accepted and needs only the path.
  script.answerFile(shared + "/planted/in.xlsx").answer(ui::vbOK);
  script.answerFile(shared + "/hers/out/out.csv").answer(ui::vbOK);
  script.answerFolder(shared + "/hers/out").answer(ui::vbOK);
  script.answerFolder(shared + "/owners");
  EXPECT_EQ(ui::FileOpen("Import", "Excel Files (*.xlsx)|*.xlsx"), "");
  EXPECT_EQ(ui::FileSave("Export"), "");
  EXPECT_EQ(ui::ChooseFolder("Backup Folder"), "");
  EXPECT_EQ(ui::ChooseFolder("Backup Folder"), shared + "/owners");
  const std::vector<ui::ShownBox>& shown = script.transcript();
  // Three refused choices with a dialog and a box each, and one accepted dialog: 3 * 2 + 1 = 7.
  ASSERT_EQ(shown.size(), 7u);
  // Dialogs are at 0, 2, 4 and 6, so the boxes that explain are at 1, 3 and 5.
  for (const auto& [at, name, why] :
       {std::tuple{1, "/planted", "a link is followed only when root, the folder's owner"},
        std::tuple{3, "/hers/out", "that folder belongs to uid 64102"},
        std::tuple{5, "/hers/out", "that folder belongs to uid 64102"}}) {
    EXPECT_EQ(shown[at].title, "Link Not Followed");
    EXPECT_NE(shown[at].prompt.find(": '" + shared + name + "' is a symbolic link that uid 64102 made"),
              std::string::npos)
        << shown[at].prompt;
    EXPECT_NE(shown[at].prompt.find(why), std::string::npos) << shown[at].prompt;
  }
}

TEST_F(ServiceTest, DrawnPicturesDrawAndButtonsTakeThem) {
  const std::vector<std::string> names = ui::drawnMeanings();
  // Ten pictures to a row with the number of rows rounded up: 23 names would give (23 + 9) / 10 =
  // 3 rows, a sheet of 320 x 96 pixels.
  QImage sheet(32 * 10, 32 * static_cast<int>((names.size() + 9) / 10), QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  int at = 0;
  for (const std::string& name : names) {
    const QImage picture = ui::DrawnPicture(name, QSize(32, 32)).toImage();
    EXPECT_EQ(picture.size(), QSize(32, 32)) << name;
    // Counts the pixels that are not fully transparent. A picture of the right size may still be
    // empty, so more than 20 of its 1,024 pixels must be drawn.
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) inked += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(inked, 20) << name;
    // Column from the remainder, row from the quotient: picture 23 goes to x = 96, y = 64.
    painter.drawImage((at % 10) * 32, (at / 10) * 32, picture);
    ++at;
  }
  painter.end();
  // The variable holds the path of the file to write, for looking over the drawings by eye;
  // without it the sheet is dropped.
  if (qEnvironmentVariableIsSet("TALLIMAR_PICTURE_SHEET"))
    sheet.save(qEnvironmentVariable("TALLIMAR_PICTURE_SHEET"));
  EXPECT_TRUE(ui::DrawnPicture("nonesuch", QSize(24, 24)).isNull());
  ui::CommandButton& b = holder().button("Command1");
  ASSERT_TRUE(b.setProperty("Picture", "@save"));
  EXPECT_FALSE(static_cast<QPushButton*>(b.widget())->icon().isNull());
}

// The catalogue gives the theme's picture first and its own drawing where the theme has none; every
// meaning it lists has a picture, square or of the size asked for.
TEST_F(ServiceTest, CatalogueTakesTheThemeFirstAndDrawsTheRest) {
  // Pixmaps are compared as images because QImage's comparison goes by content.
  const auto same = [](const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); };
  // Relies on the icon theme the tests run with: a theme without a printer would give the drawing
  // and fail here.
  EXPECT_FALSE(same(ui::CatalogPicture("print", 24), ui::DrawnPicture("print", QSize(24, 24))))
      << "the theme has a printer";
  EXPECT_TRUE(same(ui::CatalogPicture("item", QSize(17, 16)), ui::DrawnPicture("item", QSize(17, 16))))
      << "the theme has no item tree part";
  EXPECT_TRUE(
      same(ui::CatalogPicture("attachment-some", 24), ui::DrawnPicture("attachment-some", QSize(24, 24))));
  // A single number stands for a square, so 24 must come out as 24 x 24 whether the picture is the
  // theme's or drawn.
  for (const std::string& meaning : ui::catalogMeanings()) {
    const QPixmap picture = ui::CatalogPicture(meaning, 24);
    EXPECT_FALSE(picture.isNull()) << meaning;
    EXPECT_EQ(picture.size(), QSize(24, 24)) << meaning;
  }
  EXPECT_EQ(ui::CatalogPicture("print", QSize(30, 20)).size(), QSize(30, 20));
  EXPECT_EQ(ui::CatalogPicture("operational", QSize(24, 24)).size(), QSize(24, 24)) << "scaled to the size";
  EXPECT_TRUE(ui::CatalogPicture("nonesuch", 24).isNull());
}

TEST_F(ServiceTest, ClipboardHoldsTextAndPictures) {
  ui::setClipboardText("AB-100\tDrive belt");
  EXPECT_EQ(ui::ClipboardText(), "AB-100\tDrive belt");
  QPixmap logo(20, 10);
  logo.fill(Qt::red);
  ui::setClipboardPicture(logo);
  EXPECT_EQ(ui::ClipboardPicture().size(), QSize(20, 10));
}

TEST_F(ServiceTest, AnHtmlPageIsShownAndPrintedToAPdfFile) {
  QTemporaryDir dir;
  const QString page = dir.filePath("trxrpt.htm");
  QFile f(page);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<html><head><title>Receipt</title></head><body><h1>CHECK-OUT</h1><p>AB-100</p></body></html>");
  f.close();
  script.setPrintFolder(dir.filePath("out").toStdString());
  ui::HtmlView& web = holder().html("Web1");
  // A view given no page prints nothing (no blank page) and says why.
  const ui::PrintResult nothing = web.PrintPage("Empty");
  EXPECT_EQ(nothing.outcome, ui::PrintResult::Failed);
  EXPECT_EQ(nothing.error, "There was no page to print.");
  EXPECT_TRUE(script.transcript().empty());
  int complete = 0;
  // Attached before Navigate, because the event has already been raised when Navigate returns; the
  // count is checked with no event loop in between.
  holder().on("Web1_DocumentComplete", [&] { ++complete; });
  ASSERT_TRUE(web.Navigate(page.toStdString()));
  EXPECT_EQ(complete, 1);
  EXPECT_NE(web.plainText().find("AB-100"), std::string::npos);
  // Called without a title, so the page's own <title> names the file: Receipt.pdf.
  const ui::PrintResult printed = web.PrintPage();
  ASSERT_EQ(printed.outcome, ui::PrintResult::File);
  const std::string pdf = printed.file;
  EXPECT_EQ(QFileInfo(QString::fromStdString(pdf)).fileName(), "Receipt.pdf");
  QFile out(QString::fromStdString(pdf));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_TRUE(out.read(5).startsWith("%PDF"));
  EXPECT_EQ(script.transcript().back().kind, "Print");
  // A title longer than a file name may be: the PDF file's name is cut to the limit, twice over.
  for (int n = 0; n < 2; ++n) {
    // The limit is 255 bytes with the suffix included. The first name keeps 251 letters before
    // ".pdf"; the second would be the same, so it takes "-2" and keeps 249. The length is measured
    // in UTF-8 bytes, not characters, as file systems count it.
    const ui::PrintResult longer = web.PrintPage(std::string(300, 'R') + " Übersicht");
    ASSERT_EQ(longer.outcome, ui::PrintResult::File) << longer.error;
    const QString name = QFileInfo(QString::fromStdString(longer.file)).fileName();
    EXPECT_EQ(name.toUtf8().size(), 255) << name.toStdString();
    EXPECT_TRUE(name.endsWith(n == 0 ? "RRR.pdf" : "RRR-2.pdf")) << name.toStdString();
  }
  EXPECT_FALSE(web.Navigate(dir.filePath("missing.htm").toStdString()));
}

TEST_F(ServiceTest, ThePrinterDialogCanBeCancelledAndRelativePicturesResolveAgainstABaseFolder) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("program"));
  const QString page = dir.filePath("tbltmp.htm");
  QFile f(page);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<html><body><img src=\"CMP.JPG\"><p>AB-100</p></body></html>");
  f.close();
  script.setPrintFolder(dir.filePath("out").toStdString());
  ui::HtmlView& web = holder().html("Web1");
  // The page lies in the temporary folder itself, so without the second argument CMP.JPG would be
  // looked for beside the page and not in program.
  ASSERT_TRUE(web.Navigate(page.toStdString(), dir.filePath("program").toStdString()));
  auto* browser = static_cast<QTextBrowser*>(web.widget());
  // The picture need not exist, as only the address is worked out. The base URL has to end in "/",
  // or resolving would replace "program" with the file name.
  EXPECT_EQ(browser->document()->baseUrl().resolved(QUrl("CMP.JPG")).toLocalFile(),
            dir.filePath("program/CMP.JPG"));
  // The second argument of PrintPage asks for the printer dialog first. Cancelling ends the print
  // there, so the transcript gets a PrintDialog entry but no Print entry.
  script.cancelDialog();
  EXPECT_EQ(web.PrintPage("Sheet", true).outcome, ui::PrintResult::Cancelled);
  script.answer(ui::vbOK);
  EXPECT_FALSE(web.PrintPage("Sheet", true).file.empty());
  ASSERT_EQ(script.transcript().size(), 3u);
  EXPECT_EQ(script.transcript()[0].kind, "PrintDialog");
  EXPECT_EQ(script.transcript()[0].answer, "2");
  EXPECT_EQ(script.transcript()[1].kind, "PrintDialog");
  EXPECT_EQ(script.transcript()[2].kind, "Print");
}

TEST_F(ServiceTest, APrintWithoutAPrinterGoesWhereExportsGoAndCarriesThePagesPictures) {
  // The header picture beside the program, named relatively; an item's picture stored as the
  // system stores paths (upper-cased); a picture that is missing shows its alt text.
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("program"));
  QDir().mkpath(dir.filePath("pictures"));
  QImage header(60, 30, QImage::Format_RGB32);
  header.fill(Qt::darkBlue);
  ASSERT_TRUE(header.save(dir.filePath("program/CMP.JPG"), "JPG"));
  // The two pictures differ in size and colour, so the checks on the PDF also tell which comes
  // first.
  QImage part(40, 50, QImage::Format_RGB32);
  part.fill(Qt::darkGreen);
  ASSERT_TRUE(part.save(dir.filePath("pictures/Seal 7.png")));
  // The whole path is upper-cased, the temporary folder's name included, so every part of it has
  // to be matched without regard to case.
  const QString stored = dir.filePath("pictures/Seal 7.png").toUpper();
  const QString page = dir.filePath("tbltmp.htm");
  QFile f(page);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(("<html><head><title>Item Sheet</title></head><body><img src=\"CMP.JPG\" alt=\"\"><p>AB-100</p>"
           "<img src=\"" +
           stored +
           "\" alt=\"NO IMAGE\"><img src=\"/NOWHERE/X.JPG\" alt=\"/NOWHERE/X.JPG\">"
           "</body></html>")
              .toUtf8());
  f.close();
  // This test sets no print folder on the script, which leaves the export folder from the
  // environment to decide where the PDF goes.
  qputenv("TALLIMAR_EXPORT_DIR", dir.filePath("exports").toLocal8Bit());
  ui::HtmlView& web = holder().html("Web1");
  ASSERT_TRUE(web.Navigate(page.toStdString(), dir.filePath("program").toStdString()));
  holder().Show();
  web.widget()->grab();  // drawn on the screen first, as a preview is
  const std::string pdf = web.PrintPage().file;
  // Unset before the ASSERT below, which would leave the test on failure and let later tests print
  // into this folder.
  qunsetenv("TALLIMAR_EXPORT_DIR");
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(QFileInfo(QString::fromStdString(pdf)).absolutePath(),
            QDir(dir.filePath("exports")).absolutePath());
  const std::vector<QImage> printed = testsupport::pdfPictures(pdf);
  ASSERT_EQ(printed.size(), 2u) << "the two pictures found, no placeholder";
  EXPECT_TRUE(testsupport::samePicture(printed[0], header));
  EXPECT_TRUE(testsupport::samePicture(printed[1], part));
  // The missing picture adds no image to the PDF; its alt text stands in the page instead.
  EXPECT_NE(web.plainText().find("/NOWHERE/X.JPG"), std::string::npos);
}

TEST_F(ServiceTest, APrintThatCannotBeWrittenSaysWhyAndNamesNoFile) {
  QTemporaryDir dir;
  // A plain file sits where the print folder's parent should be, so the folder cannot be made.
  // This fails for root as well, which missing permissions would not.
  QFile taken(dir.filePath("taken"));
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.close();
  const QString folder = dir.filePath("taken/prints");
  script.setPrintFolder(folder.toStdString());
  ui::HtmlView& web = holder().html("Web1");
  web.setHtml("<p>AB-100</p>");
  const ui::PrintResult result = web.PrintPage("Sheet");
  EXPECT_EQ(result.outcome, ui::PrintResult::Failed);
  EXPECT_FALSE(result.wrote());
  EXPECT_EQ(result.error, "The folder " + folder.toStdString() + " could not be created.");
  // The attempt is recorded even though it failed, with an empty answer as there is no file to
  // name.
  ASSERT_EQ(script.transcript().size(), 1u);
  EXPECT_EQ(script.transcript()[0].kind, "Print");
  EXPECT_EQ(script.transcript()[0].answer, "");
}

TEST_F(ServiceTest, OpeningWithTheDesktopIsRecordedAndNeverRunsAProgram) {
  QTemporaryDir dir;
  const QString doc = dir.filePath("manual.pdf"), prog = dir.filePath("setup.exe");
  // Both files hold the same bytes, so only the name can tell the program from the document.
  for (const QString& p : {doc, prog}) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4");
  }
  EXPECT_TRUE(platform::ShellOpen(doc.toStdString()));
  EXPECT_FALSE(platform::ShellOpen(prog.toStdString()));
  // Only the document is recorded; the refused program leaves no entry.
  ASSERT_EQ(script.transcript().size(), 1u);
  EXPECT_EQ(script.transcript()[0].kind, "ShellOpen");
  EXPECT_EQ(script.transcript()[0].prompt, doc.toStdString());
}

TEST_F(ServiceTest, ChartKeepsValuesAndLabelsByRowAndColumn) {
  ui::Chart& m1 = holder().chart("m1");
  m1.setColumnCount(2);
  m1.setRowCount(3);
  // Row first, then column, both counted from 1. The chart has three rows and two columns here, so
  // row 9 below is outside even after the row count grows to 4.
  m1.setData(2, 1, 7.5);
  m1.setRowLabel(2, "MAIN/A1");
  m1.setRowCount(4);  // values survive a new row count
  EXPECT_DOUBLE_EQ(m1.Data(2, 1), 7.5);
  EXPECT_EQ(m1.RowLabel(2), "MAIN/A1");
  m1.setData(9, 1, 1);  // outside: ignored
  // Reading outside the grid gives 0 and does not fail, just as writing there is ignored.
  EXPECT_DOUBLE_EQ(m1.Data(9, 1), 0);
  int series = 0;
  holder().on("m1_SeriesSelected", [&](ui::EventArgs& e) { series = e.Series; });
  m1.selectSeries(2);
  EXPECT_EQ(series, 2);
  m1.rebuild();  // draws without fault
}

// The on-hand chart: a location over its maximum has a negative second series, which the value
// axis reaches; the breakdown chart: its legend at the bottom on a coloured backdrop, yellow
// point labels.
TEST_F(ServiceTest, ChartDrawsNegativeValuesAndItsLegendAsSet) {
  ui::Chart& m1 = holder().chart("m1");
  m1.setColumnCount(2);
  m1.setRowCount(1);
  // The axis keeps this maximum although the first value is 12. Only the lower end follows the
  // data, down to the -2 of the second series.
  m1.setValueMax(10);
  m1.setData(1, 1, 12);
  m1.setData(1, 2, -2);
  m1.setShowLegend(true);
  m1.setLegendPosition(ui::legendBottom);
  m1.setLegendColors(0, 0xB4B400);       // RGB(0, 180, 180)
  m1.setPointLabels(true, 7, 0x00FFFF);  // yellow
  m1.setAxisTitles("Transaction", "Total On-Hand Quantity");
  // The settings above are read back from the Qt chart only after this rebuild.
  m1.rebuild();
  QChart* chart = static_cast<QChartView*>(m1.widget())->chart();
  auto* value = static_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
  EXPECT_DOUBLE_EQ(value->min(), -2);
  EXPECT_DOUBLE_EQ(value->max(), 10);
  EXPECT_EQ(value->titleText(), "Total On-Hand Quantity");
  EXPECT_EQ(chart->legend()->alignment(), Qt::AlignBottom);
  EXPECT_EQ(chart->legend()->brush().color(), QColor(0, 180, 180));
  auto* bars = static_cast<QBarSeries*>(chart->series().front());
  // 0x00FFFF has red in its lowest byte, so it reads as red 255, green 255, blue 0.
  EXPECT_EQ(bars->barSets().front()->labelColor(), QColor(255, 255, 0));
  EXPECT_DOUBLE_EQ(bars->barSets().front()->labelFont().pointSizeF(), 7);
}

TEST_F(ServiceTest, ControlArrayElementsAreMadeAtRunTimeAndShareTheirHandlers) {
  std::vector<int> clicked;
  // The handler is bound to the array's name without an index and serves every element; e.Index
  // tells which one raised the event.
  holder().on("Image1_Click", [&](ui::EventArgs& e) { clicked.push_back(e.Index); });
  ui::Control& second = holder().LoadControl("Image1(2)", "Image1(0)");
  EXPECT_FALSE(second.Visible());  // new elements start hidden
  EXPECT_DOUBLE_EQ(second.Width(), 600);
  // Raised directly, so the event reaches the handler even though the new element is hidden.
  holder().fire("Image1(2)", "Click");
  holder().fire("Image1(0)", "Click");
  EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
  // The reference second must not be used from here on, as the form no longer has the element.
  holder().UnloadControl("Image1(2)");
  EXPECT_FALSE(holder().hasControl("Image1(2)"));
}

TEST_F(ServiceTest, APictureBoxKeepsWhatIsDrawnUntilCls) {
  ui::PictureBox& p = holder().picture("Picture1");
  // The last argument asks for a filled box: a plain line from corner to corner would miss pixel
  // (5, 5), as it falls only half as far as it runs. The colour 255 is pure red.
  p.DrawLine(0, 0, 600, 300, 255, true);
  const QImage drawn = p.widget()->grab().toImage();
  EXPECT_EQ(drawn.pixelColor(5, 5), QColor(255, 0, 0));
  // Each grab paints the widget anew, so the red seen before this came from what the box keeps,
  // and Cls has to clear that.
  p.Cls();
  EXPECT_NE(p.widget()->grab().toImage().pixelColor(5, 5), QColor(255, 0, 0));
}

}  // namespace
