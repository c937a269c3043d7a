#include "ui/htmlview.h"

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

bool HtmlView::Navigate(const std::string& path) {
  QString p = QString::fromStdString(path);
  if (p.startsWith("file:", Qt::CaseInsensitive)) p = QUrl(p).toLocalFile();
  QFile f(p);
  if (!f.open(QIODevice::ReadOnly)) return false;
  auto* b = browserOf(widget());
  // Relative pictures and style sheets of the page resolve against its folder.
  b->document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(p).absoluteFilePath()));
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

std::string HtmlView::PrintPage(const std::string& title) {
  auto* b = browserOf(widget());
  return PrintDocument(*b->document(), title.empty() ? b->documentTitle().toStdString() : title);
}

}  // namespace ui
