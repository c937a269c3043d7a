#include "ui/htmlview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

#include "dao/dao.h"
#include "vb/links.h"

namespace ui {
namespace {
QTextBrowser* browserOf(QWidget* w) {
  return static_cast<QTextBrowser*>(w);
}

// The value of an attribute of a tag ("" when it has none), as written (entities kept).
QString attribute(const QString& tag, const char* name) {
  const QRegularExpression re(QString(R"re(\s%1\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re").arg(name),
                              QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(tag);
  if (!m.hasMatch()) return {};
  for (int i = 1; i <= 3; ++i)
    if (m.capturedStart(i) >= 0) return m.captured(i);
  return {};
}

QString unescaped(QString text) {
  text.replace("&quot;", "\"").replace("&#39;", "'").replace("&lt;", "<").replace("&gt;", ">");
  return text.replace("&amp;", "&");
}

// A source that names something other than a file (data:, http:, qrc:); "C:\\" is a drive.
bool namesNoFile(const QString& source) {
  return !source.startsWith("file:", Qt::CaseInsensitive) && QUrl(source).scheme().size() > 1;
}

// The picture file a page's source names: a file URL or a path, relative ones in `base`, matched
// to the files that exist without regard to case ("\\" separators too, as paths are stored);
// "" when it names no readable picture, with `refusal` saying why where a link on the way is not
// followed.
QString pictureFile(QString path, const QString& base, std::string& refusal) {
  if (path.isEmpty()) return {};
  if (path.startsWith("file:", Qt::CaseInsensitive)) path = QUrl(path).toLocalFile();
  path.replace('\\', '/');
  if (QDir::isRelativePath(path)) path = QDir(base).filePath(path);
  QString found;
  try {
    found = QString::fromStdString(dao::resolvePath(path.toStdString()));
  } catch (const dao::Error& e) {
    refusal = dao::linkRefusal(path.toStdString()).value_or(e.Description());
    return {};
  }
  return QImageReader(found).canRead() ? QFileInfo(found).absoluteFilePath() : QString();
}

// Every picture of the page named by its full file URL, so that every copy of the document (the
// one a print lays out too) finds it wherever the program runs; a picture that is not found shows
// its alt text instead of a placeholder, and one behind a link that is not followed says why.
QString withPicturesFound(const QString& html, const QString& base) {
  static const QRegularExpression img(R"(<img\b[^>]*>)", QRegularExpression::CaseInsensitiveOption);
  QString out;
  qsizetype from = 0;
  for (auto it = img.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString tag = m.captured(0);
    out += html.mid(from, m.capturedStart(0) - from);
    from = m.capturedEnd(0);
    const QString source = unescaped(attribute(tag, "src")).trimmed();
    if (namesNoFile(source)) {
      out += tag;
      continue;
    }
    std::string refusal;
    const QString file = pictureFile(source, base, refusal);
    if (file.isEmpty()) {
      out += attribute(tag, "alt");
      if (!refusal.empty())
        out += " (Picture not shown: " + QString::fromStdString(refusal).toHtmlEscaped() + ")";
      continue;
    }
    const QString url = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded).replace("&", "&amp;");
    QString rest = tag.mid(4);  // the tag without "<img"
    static const QRegularExpression src(R"re(\ssrc\s*=\s*(?:"[^"]*"|'[^']*'|[^\s>]+))re",
                                        QRegularExpression::CaseInsensitiveOption);
    rest.remove(src);
    out += "<img src=\"" + url + "\"" + rest;
  }
  return out + html.mid(from);
}

}  // namespace

HtmlView::HtmlView(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new QTextBrowser(parent)) {
  browserOf(widget())->setOpenLinks(false);
}

bool HtmlView::Navigate(const std::string& path, const std::string& baseFolder) {
  QString p = QString::fromStdString(path);
  if (p.startsWith("file:", Qt::CaseInsensitive)) p = QUrl(p).toLocalFile();
  // A page behind a link that is not followed is not shown; the page judged is the page read.
  vb::HeldPlace page;
  try {
    std::optional<vb::RefusedLink> refused;
    page = vb::heldFileOf(dao::resolvePath(p.toStdString()), refused);
  } catch (const dao::Error&) {
    return false;
  }
  if (!page.folder) return false;
  QFile f(QString::fromStdString(page.held()));
  if (!f.open(QIODevice::ReadOnly)) return false;
  auto* b = browserOf(widget());
  // Relative pictures and style sheets of the page resolve against its folder.
  const QString base = baseFolder.empty() ? QFileInfo(p).absolutePath()
                                          : QDir(QString::fromStdString(baseFolder)).absolutePath();
  b->document()->setBaseUrl(QUrl::fromLocalFile(QDir(base).filePath("page.htm")));
  b->setHtml(withPicturesFound(QString::fromUtf8(f.readAll()), base));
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

PrintResult HtmlView::PrintPage(const std::string& title, bool withDialog) {
  auto* b = browserOf(widget());
  // A view that was given no page (one made anew after its window was closed) prints nothing.
  if (location_.empty() && b->document()->isEmpty())
    return {PrintResult::Failed, "", "There was no page to print."};
  return PrintDocument(*b->document(), title.empty() ? b->documentTitle().toStdString() : title, withDialog);
}

}  // namespace ui
