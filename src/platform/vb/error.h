// Errors the runtime raises: a number and a description, as callers record them
// (source: number: description) in their error reports.
#pragma once

#include <stdexcept>
#include <string>

namespace vb {

enum ErrorNumber : int {
  InvalidProcedureCall = 5,  // "Invalid procedure call or argument"
  Overflow = 6,              // "Overflow"
  SubscriptOutOfRange = 9,   // "Subscript out of range"
  DivisionByZero = 11,       // "Division by zero"
  TypeMismatch = 13,         // "Type mismatch"
  FileNotFound = 53,         // "File not found"
  PathFileAccessError = 75,  // "Path/File access error"
  PathNotFound = 76,         // "Path not found"
  InvalidUseOfNull = 94,     // "Invalid use of Null"
  DuplicateKey = 457,        // "This key is already associated with an element of this collection"
};

class RuntimeError : public std::runtime_error {
 public:
  // The standard description of the number.
  explicit RuntimeError(int number);
  RuntimeError(int number, const std::string& description);

  int number() const { return number_; }
  std::string description() const { return what(); }
  // The source the runtime reports for its own errors.
  static constexpr const char* source() { return "Tallimar"; }

 private:
  int number_;
};

// The runtime's description of an error number ("Application-defined or object-defined error"
// for numbers it does not know).
std::string errorDescription(int number);

}  // namespace vb
