// Makes the control of a layout table's row.
#include "ui/factory.h"

#include "ui/chart.h"
#include "ui/commondialog.h"
#include "ui/controls.h"
#include "ui/datacontrol.h"
#include "ui/grid.h"
#include "ui/htmlview.h"
#include "ui/lists.h"
#include "ui/tree.h"

namespace ui {

// The caller owns the control returned. `multiLine` matters to a text box alone; the other kinds
// ignore it.
std::unique_ptr<Control> makeControl(Form& form, Kind kind, const std::string& name, QWidget* parent,
                                     bool multiLine) {
  // There is no default case, so a compiler that checks switches over enums can warn when a new
  // Kind has no case here.
  switch (kind) {
    case Kind::CommandButton:
      return std::make_unique<CommandButton>(form, name, parent);
    case Kind::Label:
      return std::make_unique<Label>(form, name, parent);
    case Kind::TextBox:
      return std::make_unique<TextBox>(form, name, parent, multiLine);
    case Kind::CheckBox:
      return std::make_unique<CheckBox>(form, name, parent);
    case Kind::OptionButton:
      return std::make_unique<OptionButton>(form, name, parent);
    case Kind::Frame:
      return std::make_unique<Frame>(form, name, parent);
    case Kind::ComboBox:
      return std::make_unique<ComboBox>(form, name, parent);
    case Kind::ListBox:
      return std::make_unique<ListBox>(form, name, parent);
    case Kind::PictureBox:
      return std::make_unique<PictureBox>(form, name, parent);
    case Kind::Image:
      return std::make_unique<Image>(form, name, parent);
    case Kind::Line:
      return std::make_unique<Line>(form, name, parent);
    case Kind::Shape:
      return std::make_unique<Shape>(form, name, parent);
    // Both scroll bar kinds share one class; the last argument tells them apart, false for
    // horizontal and true for vertical.
    case Kind::HScrollBar:
      return std::make_unique<ScrollBar>(form, name, parent, false);
    case Kind::VScrollBar:
      return std::make_unique<ScrollBar>(form, name, parent, true);
    case Kind::ProgressBar:
      return std::make_unique<ProgressBar>(form, name, parent);
    case Kind::Slider:
      return std::make_unique<Slider>(form, name, parent);
    // A timer takes no parent widget, and neither do the image list and the common dialog below.
    case Kind::Timer:
      return std::make_unique<Timer>(form, name);
    // DataControl::Refresh finds its grids by a cast to FlexGrid, so a class made here that does
    // not derive from it would no longer be filled.
    case Kind::Grid:
      return std::make_unique<FlexGrid>(form, name, parent);
    case Kind::TreeView:
      return std::make_unique<TreeView>(form, name, parent);
    case Kind::ImageList:
      return std::make_unique<ImageList>(form, name);
    case Kind::Chart:
      return std::make_unique<Chart>(form, name, parent);
    case Kind::HtmlView:
      return std::make_unique<HtmlView>(form, name, parent);
    case Kind::Data:
      return std::make_unique<DataControl>(form, name, parent);
    case Kind::CommonDialog:
      return std::make_unique<CommonDialog>(form, name);
  }
  // Reached only when `kind` holds a value that no case names; the caller then gets a null
  // pointer, not an exception.
  return nullptr;
}

}  // namespace ui
