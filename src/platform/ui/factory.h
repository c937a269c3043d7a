// Makes a control of a kind (internal to the layer).
#pragma once

#include <memory>
#include <string>

#include "ui/control.h"

namespace ui {

std::unique_ptr<Control> makeControl(Form& form, Kind kind, const std::string& name, QWidget* parent,
                                     bool multiLine);

}  // namespace ui
