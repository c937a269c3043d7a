/*
 * Keeps the caller key in a static that starts at the built-in default and can be replaced, checks
 * given keys against it, and holds the hooks through which the program serves the host class.
 */
#include "host/identity.h"

#include <cstdlib>

namespace host {

namespace {

std::string& callerKeySetting() {
  static std::string key = defaultCallerKey();
  return key;
}

}  // namespace

ProgramVersion programVersion() {
  return {};
}

std::string legalNotice() {
  return "Copyright (C) 2020 Varnoth Systems. All rights reserved.";
}

const std::string& callerKey() {
  return callerKeySetting();
}
void setCallerKey(const std::string& key) {
  callerKeySetting() = key;
}
std::string defaultCallerKey() {
  return "VT62KX";
}
// Exact, and in constant time: every character is compared whatever the first difference.
bool acceptsCallerKey(const std::string& key) {
  // An empty stored key has its own branch because the loop takes i modulo its size.
  const std::string& expected = callerKey();
  if (expected.empty()) return key.empty();
  unsigned difference = key.size() == expected.size() ? 0 : 1;
  for (std::size_t i = 0; i < key.size(); ++i)
    difference |=
        static_cast<unsigned char>(key[i]) ^ static_cast<unsigned char>(expected[i % expected.size()]);
  return difference == 0;
}
std::string invalidKeyText() {
  return "Invalid Key - Contact varnoth.example for additional information.";
}

ClsMainServices& services() {
  static ClsMainServices s;
  return s;
}

void endProcess() {
  // std::_Exit never returns and runs no destructors, so the call below needs a set entry.
  if (!services().endProcess) std::_Exit(0);
  services().endProcess();
}

}  // namespace host
