#include "ui/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <optional>

#include "dao/dao.h"
#include "platform/platform.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "ui/script.h"
#include "ui/stacking.h"
#include "ui/waitguard.h"
#include "vb/links.h"

namespace ui {
namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// "Desc (*.a)|*.a|All (*.*)|*.*" to Qt's "Desc (*.a);;All (*.*)".
QString qtFilter(const std::string& filter) {
  const QString f = qs(filter);
  if (!f.contains('|')) return f;
  const QStringList parts = f.split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = QString(parts[i + 1]).replace(';', ' ');
    out << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
  }
  return out.join(";;");
}

// A scripted or headless dialog: the answer, or nullopt to show the real one.
std::optional<std::string> scriptedPath(const char* kind, ScriptedAnswer::Type type, const std::string& title,
                                        const std::string& prompt, const std::string& start = "") {
  reportWaitInAttempt(std::string(kind) + " dialog \"" + title + "\"");
  if (BoxScript::State* s = script::current()) {
    ScriptedAnswer a{type, 0, "", 0};
    std::size_t at = 0;
    const bool ok =
        script::take({type, ScriptedAnswer::Cancel}, ShownBox{kind, title, prompt, 0, "", start}, a, at);
    const std::string r = ok && a.type == type ? a.text : "";
    s->transcript[at].answer = r;
    return r;
  }
  if (script::headless() && !script::driven()) return std::string();
  return std::nullopt;
}

}  // namespace

namespace {

// A file dialog over the window that raised it, in front: the chosen path, "" when cancelled. It
// opens where the start path names, found as the disk names it (a stored path is upper-cased).
std::string chooseFile(const std::string& title, const QString& start, const std::string& filter,
                       QFileDialog::FileMode mode, QFileDialog::AcceptMode accept) {
  QString found = start;
  try {
    if (!start.isEmpty()) found = qs(dao::resolvePath(start.toStdString()));
  } catch (const dao::Error&) {
  }
  QFileDialog dialog(raisingWindow(), qs(title), found, filter.empty() ? QString() : qtFilter(filter));
  dialog.setFileMode(mode);
  dialog.setAcceptMode(accept);
  // The path chosen as the user saw it: the link rule judges its links, not the dialog.
  dialog.setOption(QFileDialog::DontResolveSymlinks);
  if (mode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly);
  if (execInFront(dialog) != QDialog::Accepted) return "";
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? "" : chosen.front().toStdString();
}

void showLinkRefusal(const std::string& file, const std::string& reason) {
  MsgBox("The Tallimar cannot open " + file + ": " + reason, vbExclamation, "Link Not Followed");
}

// A chosen path with a link on its way that the link rule does not follow is no choice: a box
// says why, and "" is answered as for a cancel.
std::string judged(const std::string& chosen) {
  if (chosen.empty()) return chosen;
  const std::optional<vb::RefusedLink> link = vb::refusedLink(chosen);
  if (!link) return chosen;
  showLinkRefusal(chosen, vb::refusalReason(*link));
  return "";
}

}  // namespace

bool ShowLinkRefusal(const std::string& path) {
  if (path.empty()) return false;
  const std::optional<std::string> reason = dao::linkRefusal(path);
  if (!reason) return false;
  std::string shown = path;
  std::replace(shown.begin(), shown.end(), '\\', '/');
  showLinkRefusal(shown, *reason);
  return true;
}

std::string FileOpen(const std::string& title, const std::string& filter, const std::string& folder) {
  if (auto r = scriptedPath("FileOpen", ScriptedAnswer::File, title, filter)) return judged(*r);
  return judged(chooseFile(title, qs(folder), filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen));
}

std::string FileSave(const std::string& title, const std::string& filter, const std::string& folder,
                     const std::string& fileName) {
  const QString start = folder.empty() ? qs(fileName) : QDir(qs(folder)).filePath(qs(fileName));
  if (auto r = scriptedPath("FileSave", ScriptedAnswer::File, title, filter, start.toStdString()))
    return judged(*r);
  return judged(chooseFile(title, start, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave));
}

std::string ChooseFolder(const std::string& title, const std::string& folder) {
  if (auto r = scriptedPath("Folder", ScriptedAnswer::Folder, title, folder)) return judged(*r);
  return judged(chooseFile(title, qs(folder), "", QFileDialog::Directory, QFileDialog::AcceptOpen));
}

bool ChooseColor(std::int32_t& colour, const std::string& title) {
  reportWaitInAttempt("Color dialog \"" + title + "\"");
  if (BoxScript::State* s = script::current()) {
    ScriptedAnswer a{ScriptedAnswer::Colour, 0, "", 0};
    std::size_t at = 0;
    const bool ok = script::take({ScriptedAnswer::Colour, ScriptedAnswer::Cancel},
                                 ShownBox{"Color", title, std::to_string(colour), 0, "", ""}, a, at) &&
                    a.type == ScriptedAnswer::Colour;
    if (ok) colour = a.colour;
    s->transcript[at].answer = ok ? std::to_string(colour) : "";
    return ok;
  }
  if (script::headless() && !script::driven()) return false;
  QColorDialog dialog(toQColor(colour), raisingWindow());
  dialog.setWindowTitle(qs(title));
  if (execInFront(dialog) != QDialog::Accepted) return false;
  const QColor c = dialog.selectedColor();
  if (!c.isValid()) return false;
  colour = fromQColor(c);
  return true;
}

std::string ClipboardText() {
  return QGuiApplication::clipboard()->text().toStdString();
}
void setClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(qs(text));
}
QPixmap ClipboardPicture() {
  return QGuiApplication::clipboard()->pixmap();
}
void setClipboardPicture(const QPixmap& picture) {
  QGuiApplication::clipboard()->setPixmap(picture);
}
void ClipboardClear() {
  QGuiApplication::clipboard()->clear();
}

std::string DefaultPrinterName() {
  return QPrinterInfo::defaultPrinterName().toStdString();
}

namespace {

PrintResult printed() {
  return {PrintResult::Printer, "", ""};
}

PrintResult failed(std::string file, std::string error) {
  return {PrintResult::Failed, std::move(file), std::move(error)};
}

// Why a file written at `file` would go through a link on its way that the link rule does not
// follow; none when it would not.
std::optional<std::string> refusalOfNew(const std::string& file) {
  const std::optional<vb::RefusedLink> link = vb::refusedLink(file);
  if (!link) return std::nullopt;
  return "The file " + file + " is not written: " + vb::refusalReason(*link);
}

// The path at which a file for `file` is written: the one its links reach, as judged by
// refusalOfNew.
std::string newFileAt(const std::string& file) {
  const vb::LinkWalk walk = vb::walkLinks(file);
  return walk.reached.empty() || walk.refused ? file : walk.reached;
}

// A printer that ended in its error state took nothing.
PrintResult printerOutcome(const QPrinter& printer) {
  if (printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted)
    return printed();
  const QString name =
      printer.printerName().isEmpty() ? QString("The printer") : "The printer " + printer.printerName();
  return failed("", (name + " did not take the printout.").toStdString());
}

// A PDF file written by a printer set to one: written when it exists and holds something.
PrintResult fileOutcome(const QString& path) {
  const QFileInfo written(path);
  if (written.exists() && written.size() > 0) return {PrintResult::File, path.toStdString(), ""};
  return failed(path.toStdString(), ("The file " + path + " could not be written.").toStdString());
}

}  // namespace

PrintResult PrintDocument(QTextDocument& document, const std::string& title, bool withDialog) {
  BoxScript::State* s = script::current();
  if (withDialog) reportWaitInAttempt("print dialog \"" + title + "\"");
  if (withDialog && s != nullptr) {
    ScriptedAnswer a{ScriptedAnswer::Msg, 0, "", 0};
    std::size_t at = 0;
    const bool print = script::take({ScriptedAnswer::Msg, ScriptedAnswer::Cancel},
                                    ShownBox{"PrintDialog", title, title, 0, "", ""}, a, at) &&
                       a.type == ScriptedAnswer::Msg && a.result == vbOK;
    s->transcript[at].answer = print ? "1" : "2";
    if (!print) return {PrintResult::Cancelled, "", ""};
  } else if (withDialog) {
    if (script::headless()) return {PrintResult::Cancelled, "", ""};
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(qs(title));
    QPrintDialog dialog(&printer, raisingWindow());
    if (execInFront(dialog) != QDialog::Accepted) return {PrintResult::Cancelled, "", ""};
    if (printer.outputFormat() == QPrinter::PdfFormat) {
      const std::string file = printer.outputFileName().toStdString();
      if (const std::optional<std::string> why = refusalOfNew(file)) return failed(file, *why);
      printer.setOutputFileName(qs(newFileAt(file)));
    }
    document.print(&printer);
    if (printer.outputFormat() == QPrinter::PdfFormat) return fileOutcome(printer.outputFileName());
    return printerOutcome(printer);
  }
  const bool toPdf = s != nullptr || DefaultPrinterName().empty();
  if (!toPdf) {
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(qs(title));
    document.print(&printer);
    return printerOutcome(printer);
  }
  // A print the user asked for goes where exports go, for the user to find.
  const QString folder = qs(s && !s->printFolder.empty() ? s->printFolder : platform::ExportsFolder());
  QString base = qs(title).trimmed();
  base.replace(QRegularExpression(R"([^A-Za-z0-9 _.-])"), "_");
  if (base.isEmpty()) base = "print";
  // Within the file system's 255 bytes, whatever the title's length.
  const QString path = qs(platform::newFilePath(folder.toStdString(), base.toStdString(), "", ".pdf"));
  PrintResult result;
  if (!QDir().mkpath(folder)) {
    result = failed(path.toStdString(), ("The folder " + folder + " could not be created.").toStdString());
  } else if (const std::optional<std::string> why = refusalOfNew(path.toStdString())) {
    result = failed(path.toStdString(), *why);
  } else {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(qs(newFileAt(path.toStdString())));
    printer.setDocName(qs(title));
    document.print(&printer);
    result = fileOutcome(path);
  }
  if (s != nullptr)
    s->transcript.push_back(ShownBox{"Print", "", title, 0, result.wrote() ? result.file : "", ""});
  return result;
}

}  // namespace ui
