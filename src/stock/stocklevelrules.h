// The rules that the stock levels editor and its edit dialog apply to a row's levels, in their
// fixed order: refusals ("Violation") and questions ("Confirmation Required", No the default).
// The quantity boxes use the transaction windows' key filter and selection (stock/transwindows.h).
// Both windows name their boxes alike: Text2 reorder point, Text3 reorder quantity, Text4
// maximum quantity; the first rule that refuses (or a question answered No) puts the focus there.
#pragma once

#include <string>

#include "stock/transwindows.h"
#include "ui/control.h"
#include "ui/form.h"

namespace stock {

struct LevelValues {
  double onHand = 0, reorderPoint = 0, reorderQuantity = 0, maximum = 0;
};

// Whether the box holds a number as typing could leave it, or still the text its opener put there
// (shared::enteredNumber: a stored level, "DEL" of a row marked for removal); otherwise the
// "Violation" refusal with the focus on the box, and false.
bool levelTyped(ui::Form& w, const char* box);

// The numbers of the four boxes by the leading-number rule (an empty box reads as 0).
LevelValues levelValuesOf(ui::Form& w, const char* onHandBox);

// True when the levels pass. `oneLineOnHandQuestion`: the edit dialog asks the on-hand question
// in one line, the editor in two.
bool stockLevelsAccepted(ui::Form& w, const LevelValues& v, bool oneLineOnHandQuestion);

// The key filter of the name boxes: letters a to z typed in upper case, "|" dropped.
void filterNameKey(ui::EventArgs& e);

}  // namespace stock
