// Numbers in files, SQL, exports, settings and designs have one form: "." as the decimal point and
// no grouping, whatever the user's locale says. The runtime's own conversions (vb/convert.h,
// vb/format.h) never ask the locale. The C library does: printf's %f, %g and %e, strtod and atof,
// and the libraries built on them (the workbook writer) follow LC_NUMERIC, which Qt takes from the
// environment (LANG, LC_ALL, LC_NUMERIC) when the application object is made, so that under
// de_DE.UTF-8 they write and read "22,4". These keep the C library to the C form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vb {

// Sets the process's LC_NUMERIC back to "C". Every program calls it right after it makes its
// application object (Qt's advice for programs that use the C library's number functions).
void useCNumbers();

// While it lives, the C library's numbers in the calling thread are in the C form whatever the
// process's locale (a later setlocale included); its other categories are the process's.
class CNumbersScope {
 public:
  CNumbersScope();
  ~CNumbersScope();
  CNumbersScope(const CNumbersScope&) = delete;
  CNumbersScope& operator=(const CNumbersScope&) = delete;

 private:
  void* previous_;
  void* own_;
};

// A number as printf's "%.*g" writes it in the C locale ("46361.5", "1e+20"), without asking
// the locale.
std::string cNumberText(double value, int significant = 17);

// A whole text read as strtod reads it in the C locale: an optional sign, digits with one ".",
// an optional exponent. nullopt for anything else, for an infinite value and for "inf" or "nan".
std::optional<double> cNumber(std::string_view text);

}  // namespace vb
