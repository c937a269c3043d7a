// The parts of a workbook's zip package, read and written as they are stored.
#pragma once

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace workbooktest {

// The bytes of a part of a zip package ("" when it has none).
inline std::string partOf(const std::string& path, const char* name) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
  if (!z) return "";
  std::string out;
  if (zip_file_t* f = zip_fopen(z, name, 0)) {
    char buf[4096];
    for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;)
      out.append(buf, static_cast<std::size_t>(n));
    zip_fclose(f);
  }
  zip_discard(z);
  return out;
}

// The names of the package's parts, in their order.
inline std::vector<std::string> partNames(const std::string& path) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
  std::vector<std::string> names;
  if (!z) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) names.push_back(zip_get_name(z, i, 0));
  zip_discard(z);
  return names;
}

// A new package at `path` holding the parts.
inline bool writePackage(const std::string& path,
                         const std::vector<std::pair<std::string, std::string>>& parts) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) return false;
  for (const auto& [name, bytes] : parts)
    if (zip_file_add(z, name.c_str(), zip_source_buffer(z, bytes.data(), bytes.size(), 0), ZIP_FL_OVERWRITE) <
        0) {
      zip_discard(z);
      return false;
    }
  return zip_close(z) == 0;
}

}  // namespace workbooktest
