/*
 * Checks the reorder point, reorder quantity and maximum of a stock row before they are accepted.
 * A caller tests each box with levelTyped, turns the boxes into numbers with levelValuesOf and
 * passes these to stockLevelsAccepted. The refusals there come before the two questions, so nobody
 * is asked to confirm levels that would be refused anyway. The first failed rule ends the check
 * with false and moves the focus to the box to correct.
 */
#include "stock/stocklevelrules.h"

#include <utility>

#include "host/retry.h"
#include "shared/typedtext.h"
#include "stock/enginestate.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace stock {

namespace {

// Counts characters of the formatted text, decimal point included: 99999999 becomes "99999999.0",
// ten characters, and passes; 100000000 needs eleven and is refused.
constexpr std::size_t kLevelWidth = 10;

void focus(ui::Form& w, const char* box) {
  host::ignoreErrors([&] { w.text(box).SetFocus(); });
}

// Returns false in every case, so a rule can show its message, set the focus and fail in one
// return statement.
bool refuse(ui::Form& w, const std::string& text, const char* box) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbCritical, "Violation");
  focus(w, box);
  return false;
}

// A question: false (and the focus in `box`) unless answered Yes.
bool confirmed(ui::Form& w, const std::string& text, const char* box) {
  // The second button, No, is the default, so pressing Enter at once does not confirm.
  if (ui::MsgBox(text, ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2, "Confirmation Required") ==
      ui::vbYes)
    return true;
  focus(w, box);
  return false;
}

}  // namespace

bool levelTyped(ui::Form& w, const char* box) {
  if (shared::enteredNumber(w.text(box))) return true;
  return shared::refuseEntry(w, box, shared::figureRefusal(w.text(box)), "Violation");
}

LevelValues levelValuesOf(ui::Form& w, const char* onHandBox) {
  // Val reads the leading number and stops at the first character that does not fit: "12 pcs"
  // gives 12, and "DEL" gives 0.
  return {vb::Val(w.text(onHandBox).Text()), vb::Val(w.text("Text2").Text()), vb::Val(w.text("Text3").Text()),
          vb::Val(w.text("Text4").Text())};
}

bool stockLevelsAccepted(ui::Form& w, const LevelValues& v, bool oneLineOnHandQuestion) {
  // A level is stored as its "0.0##" text in a column of ten characters.
  const std::pair<double, const char*> levels[] = {
      {v.reorderPoint, "Text2"}, {v.reorderQuantity, "Text3"}, {v.maximum, "Text4"}};
  for (const auto& [level, box] : levels)
    if (qtyText(level).size() > kLevelWidth)
      return refuse(w,
                    "This stock level has too many digits to be stored.\r\n"
                    "Stock levels must be less than 100000000.",
                    box);
  // The sum may equal the maximum: point 10 and quantity 20 pass with maximum 30 but are refused
  // with 25.
  if (v.reorderPoint + v.reorderQuantity > v.maximum)
    return refuse(w,
                  "Your reorder point + reorder quantity exceeds maximum quantity.\r\n"
                  "Either adjust your maximum quantity or reorder quantity.",
                  "Text3");
  // Negative quantities are refused here too, so the rules below see a quantity above zero.
  if (v.reorderQuantity <= 0)
    return refuse(w,
                  "Your reorder quantity is set to 0. This value must be set greater than zero. \r\n"
                  "(If you do not want to reorder this part, then set the USAGE STATE for this item to "
                  "CONSUME.)",
                  "Text3");
  // After the sum rule this can only apply with a negative reorder point: point -5, quantity 12
  // and maximum 10 give a sum of 7, which passes above, yet 12 exceeds 10.
  if (v.reorderQuantity > v.maximum)
    return refuse(w,
                  "Your reorder quantity is greater than the maximum level quantity.\r\n"
                  "Please change your reorder quantity, or set your maximum quantity to a higher number.",
                  "Text4");
  // The question comes only when on-hand is above the maximum; an equal quantity passes silently.
  // Yes goes on to the next rule, No ends the check.
  if (v.onHand > v.maximum &&
      !confirmed(w,
                 std::string("Your on-hand quantity is greater than your maximum quantity.") +
                     (oneLineOnHandQuestion ? " " : "\r\n") +
                     "This may be flagged as a violation on some management reports.\r\n\r\n"
                     "Do you want to continue?",
                 "Text4"))
    return false;
  if (v.reorderPoint <= 0 &&
      !confirmed(w,
                 "Your reorder point is set to 0. This may cause you to consume all of your inventory "
                 "without any notifications! It is highly recommended that you set this value greater "
                 "than zero.\r\n\r\nDo you want to leave it at zero (0)?",
                 "Text2"))
    return false;
  return true;
}

// Setting KeyAscii to 0 discards the key. The upper-case step subtracts 32, so "b" (98) becomes
// "B" (66); other kept characters pass unchanged.
void filterNameKey(ui::EventArgs& e) {
  if (!shared::keptCharacter(e.KeyAscii, "|"))
    e.KeyAscii = 0;
  else if (e.KeyAscii >= 'a' && e.KeyAscii <= 'z')
    e.KeyAscii -= 'a' - 'A';
}

}  // namespace stock
