// The two engines behind Format: numeric masks and date masks, one section each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vb/format.h"
#include "vb/variant.h"

namespace vb {

// Splits a mask at ";" outside quotes and "\" escapes.
std::vector<std::string> maskSections(std::string_view mask);
// True when the mask holds a digit placeholder ("0" or "#") outside quotes and escapes.
bool isNumericMask(std::string_view mask);
// A number under a numeric mask of up to four sections (Null is handled by the caller), its
// decimal mark and group separator written as `marks` gives them.
std::string formatNumberMask(double value, std::string_view mask, const NumberMarks& marks = {});
// A date under a date mask, or the named date and time formats ("Short Date", ...); empty
// when `named` is not one of those names.
std::string formatDateMask(DateTime d, std::string_view mask);
std::string namedDateMask(std::string_view name);

}  // namespace vb
