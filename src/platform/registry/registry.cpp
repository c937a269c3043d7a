/*
 * Keeps registry-style keys and typed values in one settings file. Two kinds of entry carry
 * everything: a marker under "keys/" says that a key exists, and an entry under "values/" holds
 * one value as tagged text. Each operation opens the file afresh, and a write needs the key's
 * marker, so CreateRegistryKey has to come before the first write to a key. SaveRegistrySetting
 * and GetRegistryValue pass their data through the one shared state(), so a caller must take its
 * result before the next read replaces it.
 */
#include "registry/registry.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include "vb/convert.h"

namespace registry {

namespace {

std::string& storeOverride() {
  static std::string path;
  return path;
}

// Key paths and value names match without regard to case; "\" separates key levels. Each
// level and each value name is percent-encoded so that no character of a name can reach the
// store's own syntax.
QString encodePart(const QString& part) {
  return QString::fromLatin1(part.toLower().toUtf8().toPercentEncoding());
}

// Empty levels are dropped, so "Software\My App" and "\Software\My App\" both become
// "software/my%20app".
QString keyGroup(const std::string& path) {
  QStringList parts;
  for (const QString& p : QString::fromStdString(path).split('\\', Qt::SkipEmptyParts))
    parts << encodePart(p);
  return parts.join('/');
}

QString keyMarker(const std::string& path) {
  return "keys/" + keyGroup(path);
}

// Values live in a tree apart from the markers, so a value with the same name as a subkey does not
// overwrite that subkey's marker.
QString valueEntry(const std::string& path, const std::string& name) {
  return "values/" + keyGroup(path) + "/" + encodePart(QString::fromStdString(name));
}

// Stored form of a value: its type, ":", its data ("sz:12", "dword:12", "binary:0a0b").
struct Stored {
  std::int32_t type = REG_NONE;
  std::string data;
};

const char* typeTag(std::int32_t type) {
  switch (type) {
    case REG_SZ:
      return "sz";
    case REG_EXPAND_SZ:
      return "expand_sz";
    case REG_BINARY:
      return "binary";
    case REG_DWORD:
      return "dword";
    default:
      return "none";
  }
}

Stored parseStored(const QString& text) {
  Stored s;
  // The split is at the first colon, so "sz:a:b" keeps "a:b" as its data. An unknown tag leaves
  // the type at REG_NONE, which QueryRegistryValue answers with UNSUPPORTED_TYPE.
  const qsizetype colon = text.indexOf(':');
  const QString tag = colon < 0 ? text : text.left(colon);
  s.data = colon < 0 ? std::string() : text.mid(colon + 1).toStdString();
  for (std::int32_t t : {REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD})
    if (tag == typeTag(t)) s.type = t;
  return s;
}

std::int32_t writeStored(const std::string& path, const std::string& name, std::int32_t type,
                         const std::string& data) {
  QSettings store(QString::fromStdString(storeFile()), QSettings::IniFormat);
  if (!store.value(keyMarker(path)).toBool()) return ERROR_FILE_NOT_FOUND;
  store.setValue(valueEntry(path, name), QString(typeTag(type)) + ":" + QString::fromStdString(data));
  // The status is read only after the sync, because a failure to write the file shows up there.
  store.sync();
  return store.status() == QSettings::NoError ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

}  // namespace

RegistryState& state() {
  static RegistryState s;
  return s;
}

std::string storeFile() {
  // Setting an empty path brings back the default location.
  if (!storeOverride().empty()) return storeOverride();
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath("Kelvast/registry.conf")
      .toStdString();
}

void setStoreFile(const std::string& path) {
  storeOverride() = path;
}

std::int32_t openKey(std::uint32_t root, const std::string& subkey, Key& key) {
  // Set before the root is checked, so a failed open leaves a key that later calls refuse with
  // ERROR_INVALID_HANDLE.
  key = Key{subkey, false};
  if (root != HKEY_CURRENT_USER) return ERROR_FILE_NOT_FOUND;
  QSettings store(QString::fromStdString(storeFile()), QSettings::IniFormat);
  key.open = store.value(keyMarker(subkey)).toBool();
  return key.open ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

void CreateRegistryKey(const std::string& subkey, std::uint32_t root) {
  if (root != HKEY_CURRENT_USER) return;
  const QString file = QString::fromStdString(storeFile());
  QDir().mkpath(QFileInfo(file).absolutePath());
  QSettings store(file, QSettings::IniFormat);
  // Every level of the path exists once its deepest level does.
  std::string path;
  for (const QString& part : QString::fromStdString(subkey).split('\\', Qt::SkipEmptyParts)) {
    // "Software\App" marks "Software" first and then "Software\App".
    path += (path.empty() ? "" : "\\") + part.toStdString();
    store.setValue(keyMarker(path), true);
  }
  store.sync();
}

std::int32_t QueryRegistryValue(const Key& key, const std::string& valueName, vb::Variant& result) {
  if (!key.open) return ERROR_INVALID_HANDLE;
  QSettings store(QString::fromStdString(storeFile()), QSettings::IniFormat);
  const QVariant raw = store.value(valueEntry(key.path, valueName));
  if (!raw.isValid()) return ERROR_FILE_NOT_FOUND;
  const Stored s = parseStored(raw.toString());
  switch (s.type) {
    case REG_SZ:
      result = vb::Variant(s.data);
      return ERROR_SUCCESS;
    case REG_DWORD: {
      bool ok = false;
      const qlonglong n = QString::fromStdString(s.data).toLongLong(&ok);
      if (!ok) return ERROR_FILE_NOT_FOUND;
      // Going through the unsigned type keeps the low 32 bits: "dword:4294967295" and "dword:-1"
      // both read as -1.
      result = vb::Variant(static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(n))));
      return ERROR_SUCCESS;
    }
    default:
      return UNSUPPORTED_TYPE;
  }
}

void GetRegistryValue(const std::string& subkey, const std::string& valueName) {
  RegistryState& st = state();
  // Emptied first, so a missing key or an unreadable value leaves Empty rather than the result of
  // an earlier read; the status code itself is dropped.
  st.RegReadRaw = vb::Variant();
  Key key;
  if (openKey(HKEY_CURRENT_USER, subkey, key) == ERROR_SUCCESS)
    QueryRegistryValue(key, valueName, st.RegReadRaw);
  st.RegReadValue = st.RegReadRaw;
}

std::int32_t SetRegistryValueEx(const Key& key, const std::string& valueName, std::int32_t type,
                                const vb::Variant& value) {
  if (!key.open) return ERROR_INVALID_HANDLE;
  try {
    if (type == REG_SZ) return writeStored(key.path, valueName, REG_SZ, vb::CStr(value));
    if (type == REG_DWORD)
      return writeStored(key.path, valueName, REG_DWORD, std::to_string(vb::CLng(value)));
  } catch (const std::exception&) {
    // A value that cannot become text or a number writes nothing.
    return ERROR_SUCCESS;
  }
  return ERROR_SUCCESS;
}

void SetRegistryValue(const std::string& subkey, const std::string& valueName, const vb::Variant& value,
                      std::int32_t type) {
  Key key;
  if (openKey(HKEY_CURRENT_USER, subkey, key) == ERROR_SUCCESS)
    SetRegistryValueEx(key, valueName, type, value);
}

void SaveRegistrySetting() {
  const RegistryState& st = state();
  const std::string subkey = "Software\\" + st.RegKeyName;
  CreateRegistryKey(subkey, HKEY_CURRENT_USER);
  SetRegistryValue(subkey, st.RegValueName, vb::Variant(st.RegValue), REG_SZ);
}

// The data is stored as given, with no conversion or check against the type, so this is the way to
// store types that SetRegistryValueEx ignores, such as REG_BINARY.
std::int32_t writeRaw(const std::string& subkey, const std::string& valueName, std::int32_t type,
                      const std::string& data) {
  CreateRegistryKey(subkey, HKEY_CURRENT_USER);
  return writeStored(subkey, valueName, type, data);
}

}  // namespace registry
