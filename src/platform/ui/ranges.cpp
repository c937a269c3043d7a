/*
 * Puts range controls, a progress bar and a timer over Qt objects and turns Qt signals into named
 * events. Property names a class does not know pass up to its base. RangeControl works straight on
 * the slider widget that ScrollBar and Slider build for it, so Qt holds the value and bounds,
 * while ProgressBar keeps its own doubles and redraws from them. Timer has no widget, and each
 * change of its settings starts it afresh.
 */
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <cmath>

#include "ui/carrying.h"
#include "ui/controls.h"

namespace ui {
namespace {

// Unchecked cast, valid because the ScrollBar and Slider constructors hand RangeControl a
// QScrollBar or a RangeSlider.
QAbstractSlider* barOf(QWidget* w) {
  return static_cast<QAbstractSlider*>(w);
}
// A slider that draws its selected range as a band along the track.
class RangeSlider : public QSlider {
 public:
  using QSlider::QSlider;
  // In slider values, not pixels; Slider's setters check both against the bounds at the time of
  // the call.
  int selStart = 0, selLength = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QSlider::paintEvent(event);
    if (selLength <= 0 || orientation() != Qt::Horizontal) return;
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    // A handle's centre travels the groove width less one handle, so x adds half a handle back:
    // with a groove at 0 of 110 pixels, a handle of 10 and a range of 0 to 10, value 3 lands on 5
    // + 30 = 35.
    const int span = groove.width() - handle.width();
    auto x = [&](int v) {
      return groove.left() + handle.width() / 2 +
             QStyle::sliderPositionFromValue(minimum(), maximum(), v, span, opt.upsideDown);
    };
    QPainter painter(this);
    const QRect band(QPoint(x(selStart), groove.center().y() - 2),
                     QPoint(x(selStart + selLength), groove.center().y() + 2));
    painter.fillRect(band, palette().color(QPalette::Highlight));
  }
};

QSlider* sliderOf(QWidget* w) {
  return static_cast<QSlider*>(w);
}
RangeSlider* rangeOf(QWidget* w) {
  return static_cast<RangeSlider*>(w);
}

}  // namespace

// ---- RangeControl

int RangeControl::Value() const {
  return barOf(widget())->value();
}
void RangeControl::setValue(int value) {
  // Qt then clamps to the current bounds, so Max has to be set before a larger Value: on a 0 to 10
  // slider, 50 ends as 10.
  barOf(widget())->setValue(limit(value));
}
int RangeControl::Min() const {
  return barOf(widget())->minimum();
}
void RangeControl::setMin(int value) {
  barOf(widget())->setMinimum(limit(value));
}
int RangeControl::Max() const {
  return barOf(widget())->maximum();
}
void RangeControl::setMax(int value) {
  barOf(widget())->setMaximum(limit(value));
}
void RangeControl::setSmallChange(int value) {
  barOf(widget())->setSingleStep(value);
}
void RangeControl::setLargeChange(int value) {
  barOf(widget())->setPageStep(value);
}
bool RangeControl::setProperty(std::string_view name, std::string_view value) {
  const int n = propertyInt(value);
  if (name == "Min")
    setMin(n);
  else if (name == "Max")
    setMax(n);
  else if (name == "Value")
    setValue(n);
  else if (name == "SmallChange")
    setSmallChange(n);
  else if (name == "LargeChange")
    setLargeChange(n);
  else
    return Control::setProperty(name, value);
  return true;
}

// ---- ScrollBar

ScrollBar::ScrollBar(Form& form, std::string name, QWidget* parent, bool vertical)
    : RangeControl(form, std::move(name), new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parent)),
      vertical_(vertical) {
  auto* bar = barOf(widget());
  bar->setRange(0, 32767);
  // While the thumb is dragged only Scroll is raised, and sliderReleased then raises one Change
  // for the whole drag. Changes made with the slider not held down raise Change at once.
  QObject::connect(bar, &QAbstractSlider::valueChanged, context(), [this, bar] {
    if (!bar->isSliderDown()) raise("Change");
  });
  QObject::connect(bar, &QAbstractSlider::sliderMoved, context(), [this] { raise("Scroll"); });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, context(), [this] { raise("Change"); });
}

// ---- ProgressBar

ProgressBar::ProgressBar(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new QProgressBar(parent)) {
  static_cast<QProgressBar*>(widget())->setTextVisible(false);
  refresh();
}
void ProgressBar::setValue(double value) {
  // Values out of range are dropped, not clamped, and leave the old value showing.
  if (value < min_ || value > max_) return;
  value_ = value;
  refresh();
}
void ProgressBar::setMin(double value) {
  // Keeps min_ below max_, since refresh divides by their difference; a value left below the new
  // minimum is pulled up to it.
  if (value >= max_) return;
  min_ = value;
  value_ = std::max(value_, min_);
  refresh();
}
void ProgressBar::setMax(double value) {
  if (value <= min_) return;
  max_ = value;
  value_ = std::min(value_, max_);
  refresh();
}
void ProgressBar::refresh() {
  // Qt's bar counts whole steps; a thousand steps over the range keeps fractions visible.
  auto* bar = static_cast<QProgressBar*>(widget());
  bar->setRange(0, 1000);
  // A range of 0 to 200 with value 50 gives 0.25 * 1000 = 250.
  bar->setValue(static_cast<int>(std::lround((value_ - min_) / (max_ - min_) * 1000.0)));
}
bool ProgressBar::setProperty(std::string_view name, std::string_view value) {
  const double n = propertyInt(value);
  if (name == "Min")
    setMin(n);
  else if (name == "Max")
    setMax(n);
  else if (name == "Value")
    setValue(n);
  else
    return Control::setProperty(name, value);
  return true;
}

// ---- Slider

Slider::Slider(Form& form, std::string name, QWidget* parent)
    : RangeControl(form, std::move(name), new RangeSlider(Qt::Horizontal, parent)) {
  auto* s = sliderOf(widget());
  s->setRange(0, 10);
  s->setTickPosition(QSlider::TicksBelow);
  // Unlike in ScrollBar, Change comes during a drag too, at each new value, beside Scroll.
  QObject::connect(s, &QSlider::valueChanged, context(), [this] { raise("Change"); });
  QObject::connect(s, &QSlider::sliderMoved, context(), [this] { raise("Scroll"); });
}
void Slider::setTickFrequency(int value) {
  sliderOf(widget())->setTickInterval(value);
}
int Slider::SelStart() const {
  return rangeOf(widget())->selStart;
}
void Slider::setSelStart(int value) {
  if (value < Min() || value > Max()) return;
  rangeOf(widget())->selStart = value;
  // The length is cut so the end stays within Max: with Max 10 and length 5, a start of 7 leaves
  // 3. Qt knows nothing of these fields, so the repaint has to be asked for.
  rangeOf(widget())->selLength = std::min(SelLength(), Max() - value);
  widget()->update();
}
int Slider::SelLength() const {
  return rangeOf(widget())->selLength;
}
void Slider::setSelLength(int value) {
  // Too long a selection is refused, not cut, and is measured from the current start; set Max and
  // SelStart before it.
  if (value < 0 || SelStart() + value > Max()) return;
  rangeOf(widget())->selLength = value;
  widget()->update();
}
bool Slider::setProperty(std::string_view name, std::string_view value) {
  if (name == "TickFrequency")
    setTickFrequency(propertyInt(value));
  else if (name == "SelStart")
    setSelStart(propertyInt(value));
  else if (name == "SelLength")
    setSelLength(propertyInt(value));
  else if (name == "SelectRange" || name == "TickStyle") {
    // the range shows whenever it is not empty; ticks are drawn below
  } else if (name == "Orientation")
    sliderOf(widget())->setOrientation(propertyInt(value) == 1 ? Qt::Vertical : Qt::Horizontal);
  else
    return RangeControl::setProperty(name, value);
  return true;
}

// ---- Timer

Timer::Timer(Form& form, std::string name) : Control(form, std::move(name), nullptr), timer_(new QTimer) {
  QObject::connect(timer_, &QTimer::timeout, context(), [this] { fire(); });
}
Timer::~Timer() {
  // The QTimer was made without a parent, so Qt does not free it.
  delete timer_;
}
void Timer::setInterval(int milliseconds) {
  interval_ = std::max(0, milliseconds);
  restart();
}
void Timer::setEnabled(bool enabled) {
  enabled_ = enabled;
  restart();
}
void Timer::restart() {
  // Any change drops the running countdown and the captured context, then starts a full interval
  // if enabled. An interval of 0 keeps the timer off even while enabled_ is true.
  timer_->stop();
  carried_.reset();
  if (enabled_ && interval_ > 0) {
    carried_ = detail::captureContext();
    timer_->start(interval_);
  }
}
// Its event runs in the context it was started in, whatever its window carries.
void Timer::fire() {
  detail::chooseEventContext(carried_);
  raise("Timer");
  detail::takeEventContext();
}
bool Timer::setProperty(std::string_view name, std::string_view value) {
  if (name == "Interval")
    setInterval(propertyInt(value));
  else if (name == "Enabled")
    setEnabled(propertyBool(value));
  else
    return Control::setProperty(name, value);
  return true;
}

}  // namespace ui
