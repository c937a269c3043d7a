// The parts of a workbook's zip package, read and written as they are stored, and stored again in
// another order: a package's parts may come in any order, and each writer has its own.
#pragma once

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace workbooktest {

// The bytes of a file ("" when there is none).
inline std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

// An order of a package's parts: those named in `first` lead, in that order, those in `last` end
// it, and the others keep their order between them; `reversed` turns the stored order round.
struct PartOrder {
  const char* what;
  std::vector<std::string> first, last;
  bool reversed = false;
};

// Orders in which writers store a workbook's parts: as the layer's own writer stores them, the
// sheet first, the styles before the sheet with the sheet last, and every part the other way round.
inline const std::vector<PartOrder>& partOrders() {
  static const std::vector<PartOrder> orders = {
      {"as written", {}, {}},
      {"the sheet first", {"xl/worksheets/sheet1.xml"}, {}},
      {"the styles before the sheet, the sheet last",
       {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
        "xl/styles.xml"},
       {"xl/worksheets/sheet1.xml"}},
      {"reversed", {}, {}, true},
  };
  return orders;
}

// Stores the package at `path` again with its parts in `order`; false when it cannot.
inline bool storeInOrder(const std::string& path, const PartOrder& order) {
  std::vector<std::string> names = partNames(path);
  if (names.empty()) return false;
  if (order.reversed) std::reverse(names.begin(), names.end());
  const auto rank = [&](const std::string& name) {
    const auto lead = std::find(order.first.begin(), order.first.end(), name);
    if (lead != order.first.end()) return static_cast<int>(lead - order.first.begin()) - 1000;
    const auto end = std::find(order.last.begin(), order.last.end(), name);
    return end == order.last.end() ? 0 : 1000 + static_cast<int>(end - order.last.begin());
  };
  std::stable_sort(names.begin(), names.end(),
                   [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
  std::vector<std::pair<std::string, std::string>> parts;
  for (const std::string& name : names) parts.emplace_back(name, partOf(path, name.c_str()));
  return writePackage(path, parts);
}

}  // namespace workbooktest
