// The view under a list box: entries one line of the list's font high, laid out as wide as the
// list scrolls sideways, and a viewport that is painted whole when it scrolls.
#pragma once

#include <QFontMetricsF>
#include <QListView>
#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

namespace ui::detail {

// Widths of lines in one font, quickly: a line of Latin letters is measured from the widths of
// its letters, each measured once; any other line is laid out whole. A line is never measured
// narrower than it is drawn (pairs of letters drawn closer than their widths only make it wider).
class LineWidths {
 public:
  explicit LineWidths(const QFont& font);
  // The width of `utf8` followed by `blanks` blanks.
  double width(std::string_view utf8, std::size_t blanks);
  // No line of `bytes` bytes is wider than this: a line no wider than one measured already needs
  // no measuring (in a fixed-pitch font, every line as long as the longest).
  double mostFor(std::size_t bytes) const { return static_cast<double>(bytes) * widestLetter_; }

 private:
  static constexpr char32_t kTable = 0x250;  // Latin-1 and Latin Extended-A and B
  QFontMetricsF metrics_;
  double widestLetter_;
  std::array<double, kTable> letters_{};  // negative: not measured yet
};

class ListView : public QListView {
 public:
  explicit ListView(QWidget* parent);

  // The width the entries are laid out across, asked before each layout: 0, the list's own width
  // (a longer entry is cut at the edge); any other, that width, or more where an entry needs more.
  std::function<int()> scrollWidth;
  // The list's font or style changed: its entries are measured again.
  std::function<void()> measuresChanged;
  // The width that entry `row` needs as the view draws it (its check box and margins included),
  // and the width of its text alone in the view's font.
  int entryWidth(int row) const;
  double textWidth(int row) const;
  // Lays the entries out again before they are next shown (a text changed in place).
  void relayout() { scheduleDelayedItemsLayout(); }

  void doItemsLayout() override;

 protected:
  void changeEvent(QEvent* event) override;
};

}  // namespace ui::detail
