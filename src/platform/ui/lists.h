// Combo boxes and list boxes: entries with an item number each (ItemData) and a key text each
// (ItemKey), the selected entry (ListIndex, -1 for none), sorted lists (entries compared without
// regard to case).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/listlines.h"

namespace ui {

enum ComboStyle : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

// A combo box: editable (Style 0) or pick-only (Style 2). Click is raised when the user picks
// an entry and whenever code sets ListIndex to an entry, also the entry already selected.
class ComboBox : public Control {
 public:
  ComboBox(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::ComboBox; }

  int Style() const { return style_; }
  void setStyle(int style);
  bool Sorted() const { return sorted_; }
  void setSorted(bool on) { sorted_ = on; }

  // Adds an entry (at the end, at `index`, or in its place when Sorted); NewIndex tells where.
  void AddItem(const std::string& text, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const;
  std::string List(int index) const;  // "" outside the list
  void setList(int index, const std::string& text);
  std::int32_t ItemData(int index) const;
  void setItemData(int index, std::int32_t value);
  // A text kept with an entry wherever it moves (what the entry stands for); "" when none is set.
  std::string ItemKey(int index) const;
  void setItemKey(int index, const std::string& key);
  int NewIndex() const { return newIndex_; }
  int ListIndex() const { return index_; }
  void setListIndex(int index);  // an index outside -1..ListCount-1 is refused
  // The edit text (editable) or the selected entry (pick-only).
  std::string Text() const;
  // Editable: sets the edit text (ListIndex: the entry with that text, letter case aside, or -1).
  // Pick-only: selects the entry with that text, letter case aside (raising Click); a text that
  // is no entry changes nothing.
  void setText(const std::string& text);
  // The opened list: its width and height in pixels (0 keeps the box's own width).
  void setDropDownWidth(int pixels);
  void setDropDownHeight(int pixels);
  int DropDownWidth() const { return dropWidth_; }
  int DropDownHeight() const { return dropHeight_; }
  // What the closed box shows: the edit text, or the chosen entry; of a pick-only box whose
  // chosen entry does not fit it, the entry's key (the text before its ": ").
  std::string ShownText() const;
  // A locked box shows its selection or its text but takes no choice, key or text from the mouse
  // or the keyboard.
  bool Locked() const override { return locked_; }
  void setLocked(bool locked);

  void setCaptionText(const std::string& text) override;
  bool setProperty(std::string_view name, std::string_view value) override;

 private:
  int insertPosition(const std::string& text, int index) const;
  template <class F>
  void quietly(F&& change);
  int style_ = vbComboDropdown;
  bool sorted_ = false;
  int index_ = -1, newIndex_ = -1, dropWidth_ = 0, dropHeight_ = 0, skipActivated_ = -2;
  bool quiet_ = false;
  bool locked_ = false;
};

// A list box. Click is raised on every change of the selection, by the user, the keyboard or
// code; a right press selects nothing (it raises MouseDown only). Style 1 shows a check box per entry
// (Selected reads the tick; ItemCheck on a change). MultiSelect 1 or 2 lets several entries be selected
// (Selected, SelCount). With IntegralHeight (on unless a layout table says "IntegralHeight=0") the list is as
// high as the whole entries that fit in the height it is given, and Height reports that. A layout
// table's "ScrollsSideways=1" lets its entries be scrolled sideways.
class ListBox : public Control {
 public:
  ListBox(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::ListBox; }

  bool Sorted() const { return sorted_; }
  void setSorted(bool on) { sorted_ = on; }
  int MultiSelect() const { return multiSelect_; }
  void setMultiSelect(int mode);
  int Style() const { return style_; }
  void setStyle(int style);

  void AddItem(const std::string& text, int index = -1);
  // Adds entries in the order given, each as AddItem adds it; an unsorted list appends them in
  // one step (NewIndex: the last).
  void AddItems(const std::vector<std::string>& texts);
  void AddItems(std::vector<std::string>&& texts);
  // The same, each entry with the key of the same position.
  void AddItems(std::vector<std::string>&& texts, std::vector<std::string>&& keys);
  // The same for lines kept compactly (a report's lines).
  void AddItems(ListLines&& lines);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const;
  std::string List(int index) const;
  void setList(int index, const std::string& text);
  std::int32_t ItemData(int index) const;
  void setItemData(int index, std::int32_t value);
  // A text kept with an entry wherever it moves (what the entry stands for); "" when none is set.
  std::string ItemKey(int index) const;
  void setItemKey(int index, const std::string& key);
  int NewIndex() const { return newIndex_; }
  int ListIndex() const;
  void setListIndex(int index);
  bool Selected(int index) const;
  void setSelected(int index, bool on);
  int SelCount() const;
  int TopIndex() const;
  void setTopIndex(int index);
  // The selected entry's text; setting it selects the first entry equal without regard to case
  // (nothing changes when there is none).
  std::string Text() const;
  void setText(const std::string& text);
  // Entries in order (for tests and copying).
  std::vector<std::string> items() const;
  // Colours of one entry (platform colour numbers), for lists that colour their lines.
  void setItemColors(int index, std::int32_t fore, std::int32_t back);
  std::int32_t ItemForeColor(int index) const;
  // Sideways scrolling. A list that scrolls sideways is laid out as wide as its widest entry as the
  // list draws it (its check box and margins included), or as the width given, whichever is more,
  // whatever entries come later and whatever its font: a horizontal scroll bar reaches the end of
  // every entry wider than the list. A list that does not scroll sideways cuts such an entry at its
  // edge, as the platform's lists do.
  bool ScrollsSideways() const { return sideways_ || extent_ > 0; }
  void setScrollsSideways(bool on);
  // The width given in pixels (0: none; any other turns sideways scrolling on), and the width the
  // entries can be scrolled across now (0: the list's own width).
  void setHorizontalExtent(int pixels);
  int HorizontalExtent() const;
  double Height() const override;

  bool setProperty(std::string_view name, std::string_view value) override;

 protected:
  void applyGeometry() override;
  void fontChanged() override { applyGeometry(); }

 private:
  class Entries;
  int insertPosition(const std::string& text, int index) const;
  void appendLines(ListLines&& lines, std::vector<std::string>&& keys);
  int scrollWidth() const;
  Entries* entries_ = nullptr;  // owned by the widget
  bool sorted_ = false, integralHeight_ = true, sideways_ = false;
  int multiSelect_ = 0, style_ = 0, newIndex_ = -1, extent_ = 0;
  bool quiet_ = false;
};

}  // namespace ui
