/*
 * Maps error numbers to fixed texts and carries number and text together in one exception, so that
 * a handler for std::runtime_error still gets the text from what().
 */
#include "vb/error.h"

namespace vb {

std::string errorDescription(int number) {
  switch (number) {
    case InvalidProcedureCall:
      return "Invalid procedure call or argument";
    case Overflow:
      return "Overflow";
    case SubscriptOutOfRange:
      return "Subscript out of range";
    case DivisionByZero:
      return "Division by zero";
    case TypeMismatch:
      return "Type mismatch";
    case FileNotFound:
      return "File not found";
    case PathFileAccessError:
      return "Path/File access error";
    case PathNotFound:
      return "Path not found";
    case InvalidUseOfNull:
      return "Invalid use of Null";
    case DuplicateKey:
      return "This key is already associated with an element of this collection";
    default:
      // The parameter is a plain int, so numbers outside the enumeration can arrive; they get this
      // general text and do not fail.
      return "Application-defined or object-defined error";
  }
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, errorDescription(number)) {}

RuntimeError::RuntimeError(int number, const std::string& description)
    : std::runtime_error(description), number_(number) {}

}  // namespace vb
