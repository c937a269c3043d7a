#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "dao/dao.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/picturecatalog.h"
#include "ui/screen.h"
#include "ui/sight.h"
#include "vb/links.h"

namespace ui {
namespace {

// What a picture box or image says in place of a picture it does not show.
std::string refusalText(const std::string& why) {
  return "Picture not shown: " + why;
}

// A picture box: its picture at the top left, then what was drawn on it.
class PictureWidget : public QFrame {
 public:
  // The title in bold capitals of the fore colour, right-aligned, as large as the box allows; a
  // caption too long for the box gives its main part ("[Complex] Part Request - Note" -> "Part
  // Request").
  void drawTitle(QPainter& p) {
    QString text = title().toUpper();
    const QRect room = contentsRect();
    QFont f = font();
    f.setBold(true);
    const int largest = std::clamp(room.height() * 3 / 4, 8, 24);
    const auto fits = [&](const QString& t, int size) {
      f.setPixelSize(size);
      return QFontMetrics(f).horizontalAdvance(t) <= room.width();
    };
    if (!fits(text, 8)) {
      QString main = text.section(" - ", 0, 0);
      if (main.startsWith('[') && main.contains("] ")) main = main.section("] ", 1);
      text = main.trimmed();
    }
    int size = largest;
    while (size > 8 && !fits(text, size)) --size;
    f.setPixelSize(size);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(room, Qt::AlignRight | Qt::AlignVCenter, text);
  }

  explicit PictureWidget(QWidget* parent) : QFrame(parent) {}
  QPixmap picture;
  QPixmap canvas;
  bool autoSize = false;
  std::function<QString()> title;  // "@title": the window's caption, while no picture is set
  std::string refusal;             // why the picture is not shown, said in its place

  QPainter* beginDrawing() {
    if (canvas.size() != size()) {
      QPixmap next(size().expandedTo(QSize(1, 1)));
      next.fill(Qt::transparent);
      if (!canvas.isNull()) QPainter(&next).drawPixmap(0, 0, canvas);
      canvas = next;
    }
    return new QPainter(&canvas);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    QPainter p(this);
    if (!picture.isNull())
      p.drawPixmap(contentsRect().topLeft(), picture);
    else if (!refusal.empty())
      p.drawText(contentsRect().adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                 QString::fromStdString(refusalText(refusal)));
    else if (title)
      drawTitle(p);
    if (!canvas.isNull()) p.drawPixmap(0, 0, canvas);
    p.end();
    drawFocusFrame(*this);
  }
};

// A line between two points of its container; it covers their bounding box and lets the mouse
// through.
class LineWidget : public QWidget {
 public:
  explicit LineWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  QPoint from, to;
  QColor colour = Qt::black;
  int penWidth = 1;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(colour, penWidth));
    p.drawLine(from, to);
  }
};

class ShapeWidget : public QWidget {
 public:
  explicit ShapeWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  int shape = 0;
  QColor back = Qt::white, border = Qt::black, fill = Qt::black;
  bool opaque = false, filled = false;
  int penWidth = 1;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, shape >= 2);
    const int half = penWidth / 2;
    QRect r = rect().adjusted(half, half, -half - 1, -half - 1);
    if (shape == 1 || shape == 3 || shape == 5) {  // square forms keep the shorter side, centred
      const int side = std::min(r.width(), r.height());
      r = QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    QPainterPath path;
    if (shape == 2 || shape == 3)
      path.addEllipse(r);
    else if (shape >= 4)
      path.addRoundedRect(r, r.width() / 8.0, r.height() / 8.0);
    else
      path.addRect(r);
    if (opaque) p.fillPath(path, back);
    if (filled) p.fillPath(path, fill);
    p.setPen(QPen(border, penWidth));
    p.drawPath(path);
  }
};

PictureWidget* pictureOf(QWidget* w) {
  return static_cast<PictureWidget*>(w);
}
LineWidget* lineOf(QWidget* w) {
  return static_cast<LineWidget*>(w);
}
ShapeWidget* shapeOf(QWidget* w) {
  return static_cast<ShapeWidget*>(w);
}

// A picture file, or "@name" for a picture of the catalogue.
// A picture file named as the system stores it ("\" separators, keys upper-cased): the path is
// matched to the files that exist without regard to case, as the data files are.
// A path the data layer refuses (a link on the way not followed, two folders whose names differ
// only in case) gives no picture, and `refusal` why.
QPixmap loadPicture(const std::string& path, std::string* refusal = nullptr) {
  if (path.starts_with('@')) return CatalogPicture(path.substr(1));
  if (path.empty()) return QPixmap();
  try {
    // Read from the file judged, held meanwhile.
    std::optional<vb::RefusedLink> refused;
    const vb::HeldPlace file = vb::heldFileOf(dao::resolvePath(path), refused);
    if (file.folder) return QPixmap(QString::fromStdString(file.held()));
    if (refused && refusal != nullptr) *refusal = vb::refusalReason(*refused);
    return QPixmap();
  } catch (const dao::Error& e) {
    if (refusal != nullptr) *refusal = dao::linkRefusal(path).value_or(e.Description());
    return QPixmap();
  }
}

// A picture box or image given the picture at `path`, or in its place why it is refused; false
// when the file gives no picture.
template <class Shown>
bool loadInto(Shown& control, const std::string& path) {
  std::string refusal;
  const QPixmap p = loadPicture(path, &refusal);
  if (!refusal.empty())
    control.showRefusal(refusal);
  else
    control.setPicture(p);
  return path.empty() || !p.isNull();
}

}  // namespace

QPixmap LoadPicture(const std::string& path) {
  return loadPicture(path);
}

// ---- PictureBox

PictureBox::PictureBox(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new PictureWidget(parent)) {
  setBorderStyle(1);
}
const QPixmap& PictureBox::Picture() const {
  return pictureOf(widget())->picture;
}
void PictureBox::setPicture(const QPixmap& picture) {
  auto* w = pictureOf(widget());
  w->picture = picture;
  w->refusal.clear();
  if (w->autoSize && !picture.isNull()) {
    const int frame = 2 * w->frameWidth();
    setWidth(fromPixelsX(picture.width() + frame));
    setHeight(fromPixelsY(picture.height() + frame));
  }
  w->update();
}
bool PictureBox::LoadPicture(const std::string& path) {
  return loadInto(*this, path);
}
void PictureBox::showRefusal(const std::string& why) {
  auto* w = pictureOf(widget());
  w->picture = QPixmap();
  w->refusal = why;
  w->update();
}
const std::string& PictureBox::Refusal() const {
  return pictureOf(widget())->refusal;
}
void PictureBox::setAutoSize(bool on) {
  pictureOf(widget())->autoSize = on;
  if (on) setPicture(Picture());
}
void PictureBox::setBorderStyle(int style) {
  pictureOf(widget())->setFrameStyle(style == 0 ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
}
void PictureBox::Cls() {
  pictureOf(widget())->canvas = QPixmap();
  widget()->update();
}
void PictureBox::DrawLine(double x1, double y1, double x2, double y2, std::int32_t colour, bool filledBox) {
  std::unique_ptr<QPainter> p(pictureOf(widget())->beginDrawing());
  const QPoint a(toPixelsX(x1), toPixelsY(y1)), b(toPixelsX(x2), toPixelsY(y2));
  if (filledBox)
    p->fillRect(QRect(a, b).normalized(), toQColor(colour));
  else {
    p->setPen(toQColor(colour));
    p->drawLine(a, b);
  }
  p.reset();
  widget()->update();
}
void PictureBox::DrawText(double x, double y, const std::string& text, std::int32_t colour) {
  std::unique_ptr<QPainter> p(pictureOf(widget())->beginDrawing());
  p->setFont(widget()->font());
  p->setPen(toQColor(colour));
  const QFontMetrics fm(widget()->font());
  p->drawText(QPoint(toPixelsX(x), toPixelsY(y) + fm.ascent()), QString::fromStdString(text));
  p.reset();
  widget()->update();
}
bool PictureBox::setProperty(std::string_view name, std::string_view value) {
  if (name == "Picture" && value == "@title")  // the window's caption as its title picture
    pictureOf(widget())->title = [this] { return QString::fromStdString(form().Caption()); };
  else if (name == "Picture" && value.starts_with('@'))  // a catalogue picture, centred on the box
    setPicture(CatalogFace(std::string(value.substr(1)), widget()->contentsRect().size()));
  else if (name == "Picture")
    LoadPicture(std::string(value));
  else if (name == "AutoSize")
    setAutoSize(propertyBool(value));
  else if (name == "BorderStyle")
    setBorderStyle(propertyInt(value));
  else
    return Control::setProperty(name, value);
  return true;
}

// ---- Image

Image::Image(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new FocusLabel(parent)) {
  static_cast<QLabel*>(widget())->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
void Image::setPicture(const QPixmap& picture) {
  picture_ = picture;
  refusal_.clear();
  if (!stretch_ && !picture.isNull()) {  // an image that does not stretch takes its picture's size
    setWidth(fromPixelsX(picture.width()));
    setHeight(fromPixelsY(picture.height()));
  }
  refresh();
}
bool Image::LoadPicture(const std::string& path) {
  return loadInto(*this, path);
}
void Image::showRefusal(const std::string& why) {
  picture_ = QPixmap();
  refusal_ = why;
  refresh();
}
void Image::setStretch(bool on) {
  stretch_ = on;
  refresh();
}
void Image::refresh() {
  auto* l = static_cast<QLabel*>(widget());
  l->setScaledContents(stretch_);
  if (refusal_.empty()) {
    l->setPixmap(picture_);
    return;
  }
  l->setWordWrap(true);
  l->setText(QString::fromStdString(refusalText(refusal_)));
}
bool Image::setProperty(std::string_view name, std::string_view value) {
  if (name == "Picture")
    LoadPicture(std::string(value));
  else if (name == "Stretch")
    setStretch(propertyBool(value));
  else
    return Control::setProperty(name, value);
  return true;
}

// ---- Line

Line::Line(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new LineWidget(parent)) {}
void Line::setPoints(double x1, double y1, double x2, double y2) {
  x2_ = x2;
  y2_ = y2;
  Move(x1, y1, Width(), Height());
}
void Line::applyGeometry() {
  // Stored Left/Top are X1/Y1; the widget spans the bounding box of both ends.
  const QPoint a(toPixelsX(X1()), toPixelsY(Y1())), b(toPixelsX(x2_), toPixelsY(y2_));
  const QRect box = QRect(a, b).normalized().adjusted(-width_, -width_, width_, width_);
  auto* w = lineOf(widget());
  w->setGeometry(box);
  w->from = a - box.topLeft();
  w->to = b - box.topLeft();
  w->update();
}
void Line::setBorderColor(std::int32_t colour) {
  colour_ = colour;
  lineOf(widget())->colour = toQColor(colour);
  widget()->update();
}
void Line::setBorderWidth(int pixels) {
  width_ = std::max(1, pixels);
  lineOf(widget())->penWidth = width_;
  applyGeometry();
}
bool Line::setProperty(std::string_view name, std::string_view value) {
  if (name == "BorderColor")
    setBorderColor(propertyInt(value));
  else if (name == "BorderWidth")
    setBorderWidth(propertyInt(value));
  else
    return Control::setProperty(name, value);
  return true;
}

// ---- Shape

Shape::Shape(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new ShapeWidget(parent)) {}
int Shape::ShapeKind() const {
  return shapeOf(widget())->shape;
}
void Shape::setShape(int shape) {
  shapeOf(widget())->shape = shape;
  widget()->update();
}
void Shape::setBackColor(std::int32_t colour) {
  shapeOf(widget())->back = toQColor(colour);
  widget()->update();
}
void Shape::setBorderColor(std::int32_t colour) {
  shapeOf(widget())->border = toQColor(colour);
  widget()->update();
}
void Shape::setFillColor(std::int32_t colour) {
  shapeOf(widget())->fill = toQColor(colour);
  widget()->update();
}
void Shape::setFillStyle(int style) {
  shapeOf(widget())->filled = style == 0;
  widget()->update();
}
void Shape::setBackStyle(int style) {
  shapeOf(widget())->opaque = style != 0;
  widget()->update();
}
void Shape::setBorderWidth(int pixels) {
  shapeOf(widget())->penWidth = std::max(1, pixels);
  widget()->update();
}
bool Shape::setProperty(std::string_view name, std::string_view value) {
  const int n = propertyInt(value);
  if (name == "Shape")
    setShape(n);
  else if (name == "BackColor")
    setBackColor(n);
  else if (name == "BorderColor")
    setBorderColor(n);
  else if (name == "FillColor")
    setFillColor(n);
  else if (name == "FillStyle")
    setFillStyle(n);
  else if (name == "BackStyle")
    setBackStyle(n);
  else if (name == "BorderWidth")
    setBorderWidth(n);
  else
    return Control::setProperty(name, value);
  return true;
}

}  // namespace ui
