// The Qt box of a ComboBox. A pick-only box whose chosen entry does not fit it shows the entry's
// key, the text before its ": " ("PMP-101" of "PMP-101: CHILLED WATER PUMP 1"), as the system's
// lists name their entries; the opened list shows the entries whole. Internal to the layer.
#pragma once

#include <QComboBox>

namespace ui {

class ComboWidget : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // What the closed box shows.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
