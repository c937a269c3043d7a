// The installed BoxScript, as boxes and dialogs of the layer consult it. Internal.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/msgbox.h"

class QDialog;

namespace ui {

struct ScriptedAnswer {
  enum Type { Msg, Input, File, Folder, Colour, Cancel } type;
  int result = 0;
  std::string text;
  std::int32_t colour = 0;
};

struct BoxScript::State {
  std::deque<ScriptedAnswer> answers;
  std::vector<ShownBox> transcript;
  int unexpected = 0;
  std::function<void(const ShownBox&)> report;
  std::string printFolder;
  State* previous = nullptr;
  int installed = 0;  // when it was installed, against a BoxDriver's
};

namespace script {

// The innermost installed script, or nullptr (also while a BoxDriver installed after it answers).
BoxScript::State* current();
// Takes the next answer when it is one of `types`; otherwise counts an unexpected box. The box
// is recorded either way (its `answer` filled in by the caller through the returned index).
bool take(std::initializer_list<ScriptedAnswer::Type> types, const ShownBox& box, ScriptedAnswer& out,
          std::size_t& recorded);
// A headless screen where nothing may wait for a user.
bool headless();
// Whether a BoxDriver answers the boxes shown now; drive hands it a box shown (ui/msgbox.h).
bool driven();
void drive(QDialog& box);

}  // namespace script
}  // namespace ui
