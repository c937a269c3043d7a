/*
 * Tells from a Variant's type tag whether it counts as a number and reads it as a double; text is
 * never parsed, so the string "12" gives 0.
 */
#include "vb/variant.h"

namespace vb {

bool Variant::isNumeric() const {
  switch (type()) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
      return true;
    // Date ends here too, although numeric() returns its serial.
    default:
      return false;
  }
}

double Variant::numeric() const {
  switch (type()) {
    case VarType::Boolean:
      return asBool() ? -1.0 : 0.0;
    case VarType::Byte:
      return asByte();
    case VarType::Integer:
      return asInteger();
    case VarType::Long:
      return asLong();
    case VarType::Single:
      return asSingle();
    case VarType::Double:
      return asDouble();
    case VarType::Currency:
      // Cast before dividing, or integer division would drop the decimals: scaled 12345 gives
      // 1.2345, not 1.
      return static_cast<double>(asCurrency().scaled) / 10000.0;
    case VarType::Date:
      return asDate().serial;
    default:
      return 0.0;
  }
}

}  // namespace vb
