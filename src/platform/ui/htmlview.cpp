#include "ui/htmlview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include "ui/dialogs.h"

namespace ui {
namespace {
QTextBrowser* browserOf(QWidget* w) {
  return static_cast<QTextBrowser*>(w);
}
}  // namespace

HtmlView::HtmlView(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new QTextBrowser(parent)) {
  browserOf(widget())->setOpenLinks(false);
}

bool HtmlView::Navigate(const std::string& path, const std::string& baseFolder) {
  QString p = QString::fromStdString(path);
  if (p.startsWith("file:", Qt::CaseInsensitive)) p = QUrl(p).toLocalFile();
  QFile f(p);
  if (!f.open(QIODevice::ReadOnly)) return false;
  auto* b = browserOf(widget());
  // Relative pictures and style sheets of the page resolve against its folder.
  const QString base = baseFolder.empty()
                           ? QFileInfo(p).absoluteFilePath()
                           : QDir(QString::fromStdString(baseFolder)).absoluteFilePath("page.htm");
  b->document()->setBaseUrl(QUrl::fromLocalFile(base));
  b->setHtml(QString::fromUtf8(f.readAll()));
  location_ = QUrl::fromLocalFile(QFileInfo(p).absoluteFilePath()).toString().toStdString();
  raise("DocumentComplete");
  return true;
}

void HtmlView::setHtml(const std::string& html) {
  browserOf(widget())->setHtml(QString::fromStdString(html));
  location_.clear();
}

std::string HtmlView::plainText() const {
  return browserOf(widget())->toPlainText().toStdString();
}

std::string HtmlView::PrintPage(const std::string& title, bool withDialog) {
  auto* b = browserOf(widget());
  return PrintDocument(*b->document(), title.empty() ? b->documentTitle().toStdString() : title, withDialog);
}

}  // namespace ui
