// Per-user values kept the way the platform's user registry keeps them: keys below
// HKEY_CURRENT_USER ("Software\KelvastConsole"), each holding named values of a type
// (text, 32-bit number, ...). Stored in one file in the user's configuration folder
// ($XDG_CONFIG_HOME/Kelvast/registry.conf), so the host console and the add-ins of one user
// share them.
//
// Writers set RegKeyName, RegValueName and RegValue in state() and call SaveRegistrySetting();
// readers call GetRegistryValue(subkey, name) and read state().RegReadValue.
#pragma once

#include <cstdint>
#include <string>

#include "vb/variant.h"

namespace registry {

// Root keys and value types, numbered as the platform numbers them.
constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;
enum ValueType : std::int32_t {
  REG_NONE = 0,
  REG_SZ = 1,
  REG_EXPAND_SZ = 2,
  REG_BINARY = 3,
  REG_DWORD = 4,
};
// Status codes of the registry calls.
enum Status : std::int32_t {
  ERROR_SUCCESS = 0,
  ERROR_FILE_NOT_FOUND = 2,  // key or value missing
  ERROR_ACCESS_DENIED = 5,   // the store cannot be written
  ERROR_INVALID_HANDLE = 6,  // key not open
  UNSUPPORTED_TYPE = -1,     // a value of a type the reader does not read
};

// The module's shared values.
struct RegistryState {
  std::string RegKeyName;    // subkey below "Software\" for the next write
  std::string RegValueName;  // value name for the next write
  std::string RegValue;      // text to write
  vb::Variant RegReadRaw;    // buffer the read fills
  vb::Variant RegReadValue;  // result of the last GetRegistryValue: text, number or Empty
};
RegistryState& state();

// An open key: a path below a root. Keys opened on a missing path are not open.
struct Key {
  std::string path;  // "Software\KelvastConsole"
  bool open = false;
};

// Opens root\subkey (HKEY_CURRENT_USER only); ERROR_FILE_NOT_FOUND when the key does not exist.
std::int32_t openKey(std::uint32_t root, const std::string& subkey, Key& key);

// Creates (or opens) root\subkey, then closes it.
void CreateRegistryKey(const std::string& subkey, std::uint32_t root);
// Reads HKEY_CURRENT_USER\subkey\valueName into RegReadValue (Empty when nothing was read).
void GetRegistryValue(const std::string& subkey, const std::string& valueName);
// Reads one REG_SZ or REG_DWORD value into result; other types give UNSUPPORTED_TYPE and leave
// result untouched, as does a missing value.
std::int32_t QueryRegistryValue(const Key& key, const std::string& valueName, vb::Variant& result);
// Writes one value below HKEY_CURRENT_USER\subkey (the key must exist).
void SetRegistryValue(const std::string& subkey, const std::string& valueName, const vb::Variant& value,
                      std::int32_t type);
// Writes one REG_SZ or REG_DWORD value; any other type writes nothing and answers 0.
std::int32_t SetRegistryValueEx(const Key& key, const std::string& valueName, std::int32_t type,
                                const vb::Variant& value);
// Creates "Software\" + RegKeyName and writes RegValue there as REG_SZ under RegValueName.
void SaveRegistrySetting();

// Stores a value of any type as another program would (tests and tools).
std::int32_t writeRaw(const std::string& subkey, const std::string& valueName, std::int32_t type,
                      const std::string& data);

// The file that holds the user's keys; setStoreFile points the layer at another one (tests).
std::string storeFile();
void setStoreFile(const std::string& path);

}  // namespace registry
