/*
 * Paints the closed box itself so that a long entry can be shown shortened. Only the style
 * option's text is changed, so currentText() still gives the whole entry.
 */
#include "ui/combowidget.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace ui {

QString ComboWidget::shownText() const {
  const QString text = currentText();
  if (isEditable()) return text;
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const int room =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
  // The label is drawn a pixel or two inside the field.
  if (fontMetrics().horizontalAdvance(text) + 4 <= room) return text;
  const qsizetype colon = text.indexOf(": ");
  // The cut is at the first ": "; text without one, or starting with one, is shown whole.
  return colon > 0 ? text.left(colon) : text;
}

void ComboWidget::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  if (currentIndex() < 0 && !placeholderText().isEmpty()) {
    // The style draws the label in the ButtonText colour, so the placeholder's colour is put
    // there.
    option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
    option.currentText = placeholderText();
  } else {
    option.currentText = shownText();
  }
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace ui
