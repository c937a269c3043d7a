#include "ui/textpdf.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <optional>

#include "vb/links.h"

namespace ui {

bool WriteMarkdownPdf(const std::string& markdown, const std::string& title, const std::string& file) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
  // Written in the folder its links reach, as the link rule follows them, held meanwhile; a file or
  // link at its name is replaced, never written through.
  std::optional<vb::RefusedLink> refused;
  const vb::HeldPlace place = vb::heldPlaceOf(file, refused);
  if (refused) return false;
  const QString path = QString::fromStdString(place.held());
  QFile::remove(path);
  QPdfWriter pdf(path);
  pdf.setTitle(QString::fromStdString(title));
  pdf.setCreator("Tallimar");
  pdf.setResolution(300);
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                QPageLayout::Millimeter));
  QTextDocument document;
  document.setDefaultFont(QFont("Liberation Sans", 10));
  document.setMarkdown(QString::fromStdString(markdown));
  // print() lays the document out on the writer's pages (its own painter, page numbers below).
  document.print(&pdf);
  return QFile(path).size() > 0;
}

}  // namespace ui
