// The sibling add-ins of the host family, reached on the session bus. A sibling registers its
// class name as its bus name (any letter case: "pellory.clsmain", "Corvane.clsMain"), serves
// the object /clsMain and names its interface after the first part of its bus name
// ("pellory._clsMain"). Class names are matched against the names on the bus without regard to
// case; a sibling whose name is not there is absent.
//
// Usage:
//   if (auto s = siblings::Sibling::create("dravlin.clsmain")) folder = s->DLOC();
//
// A failing call throws siblings::Error.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vb/variant.h"

namespace siblings {

class Error : public std::runtime_error {
 public:
  Error(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
  int number() const { return number_; }
  static constexpr const char* source() { return "siblings"; }
  std::string text() const { return std::string(source()) + ": " + std::to_string(number_) + ": " + what(); }

 private:
  int number_;
};

enum ErrorNumber : int {
  CannotCreate = 429,  // no such sibling on the bus
  CallFailed = 440,    // the sibling's member failed or did not answer
};

constexpr const char* ObjectPath = "/clsMain";

// The interface a sibling registered under bus name `busName`: "<first part>._clsMain".
std::string interfaceFor(const std::string& busName);
// The name on the session bus (or activatable there) equal to the class name without regard
// to case; "" when there is none.
std::string findBusName(const std::string& className);

// The inter-add-in key that every add-in of the family compares in SetOverride (a setting;
// never logged or shown).
const std::string& addInKey();
void setAddInKey(const std::string& key);
std::string defaultAddInKey();
// SetOverride's key test: the key, upper-cased and trimmed, equals the inter-add-in key.
bool acceptsAddInKey(const std::string& key);

// One sibling's clsMain object.
class Sibling {
 public:
  // The sibling's object, created by its class name; nullopt when the sibling is absent.
  static std::optional<Sibling> create(const std::string& className);

  const std::string& busName() const { return busName_; }

  void SetOverride(const std::string& strSitePath, const std::string& strKey);
  std::string CLOC();
  std::string DLOC();
  // The e-mail add-in's SendMail: 19 texts, the body-is-a-file flag (argument 20) and up to five
  // attachments (arguments 21 to 25, passed only when given). "" when the message was sent.
  std::string SendMail(const std::vector<std::string>& texts, std::int16_t bodyIsFile,
                       const std::vector<std::string>& attachments = {});

  // Any member by name, for the members added later (screens, reorder requests). The result
  // is Empty for a procedure.
  vb::Variant call(const std::string& member, const std::vector<vb::Variant>& args = {});

 private:
  explicit Sibling(std::string busName) : busName_(std::move(busName)) {}
  std::string busName_;
};

}  // namespace siblings
