#include "reports/generator/rowsort.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "vb/convert.h"

namespace reports {

namespace {

// The distinct values of one column, read row by row, then ranked in the column's order.
class SortColumn {
 public:
  explicit SortColumn(dao::Field field) : field_(field) {}
  SortColumn(SortColumn&&) = default;

  // The current row's value: its index among the column's texts, -1 for Null.
  int read() {
    std::string_view text;
    std::string converted;
    if (!field_.viewText(text)) {
      const vb::Variant value = field_.Value();
      if (value.isNull() || value.isEmpty()) return -1;
      converted = vb::CStr(value);
      text = converted;
    }
    // Rows come grouped by their first table, so a value often repeats the row before.
    if (last_ >= 0 && texts_[static_cast<size_t>(last_)] == text) return last_;
    if (const auto it = index_.find(text); it != index_.end()) return last_ = it->second;
    // A value seen again later gets a second index (ranked alike); the lookup stays small, for
    // the columns of few values (warehouses, stock locations) that it serves.
    last_ = static_cast<int>(texts_.size());
    texts_.emplace_back(text);
    if (index_.size() < kLookupLimit) index_.emplace(texts_.back(), last_);
    return last_;
  }

  // Ranks the values read: Null before every text, texts that sort as equal share one rank. The
  // texts are trimmed then, as they are shown.
  void rank() {
    std::vector<std::string> keys;
    keys.reserve(texts_.size());
    for (const std::string& t : texts_) keys.push_back(dao::textSortKey(t));
    std::vector<size_t> order(texts_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    ranks_.assign(texts_.size(), 0);
    int rank = 0;
    for (size_t k = 0; k < order.size(); ++k) {
      if (k > 0 && keys[order[k]] != keys[order[k - 1]]) ++rank;
      ranks_[order[k]] = rank;
    }
    // The texts are only shown from here on: trimmed once.
    for (std::string& t : texts_) {
      t.erase(0, std::min(t.size(), t.find_first_not_of(' ')));
      t.erase(t.find_last_not_of(' ') + 1);
    }
  }

  int rankOf(int value) const { return value < 0 ? -1 : ranks_[static_cast<size_t>(value)]; }

  // A value as the reports show it: trimmed, "" for Null.
  const std::string& shown(int value) const {
    static const std::string none;
    return value < 0 ? none : texts_[static_cast<size_t>(value)];
  }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  dao::Field field_;
  static constexpr size_t kLookupLimit = 4096;
  std::unordered_map<std::string, int, Hash, std::equal_to<>> index_;
  std::vector<std::string> texts_;
  std::vector<int> ranks_;
  int last_ = -1;
};

}  // namespace

void groupRows(dao::Recordset& rs, const std::vector<const char*>& sorted,
               const std::vector<const char*>& distinct, const std::function<void()>& eachRow,
               const std::function<void(const RowGroup&)>& eachGroup) {
  std::vector<SortColumn> columns;
  for (const auto* names : {&sorted, &distinct})
    for (const char* name : *names) columns.emplace_back(rs[name]);
  const size_t width = columns.size(), keyWidth = sorted.size();
  if (width > kMaxColumns) throw std::logic_error("groupRows: too many columns");
  // Each row with its values and, once ranked, their ranks, side by side for the sort.
  struct Entry {
    std::array<int, kMaxColumns> rank{}, value{};
    std::uint32_t row = 0;
  };
  std::vector<Entry> entries;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Entry& e = entries.emplace_back();
    e.row = static_cast<std::uint32_t>(entries.size() - 1);
    for (size_t c = 0; c < width; ++c) e.value[c] = columns[c].read();
    if (eachRow) eachRow();
  }
  for (SortColumn& c : columns) c.rank();
  for (Entry& e : entries)
    for (size_t c = 0; c < width; ++c) e.rank[c] = columns[c].rankOf(e.value[c]);
  const auto sameIn = [](const Entry& a, const Entry& b, size_t from, size_t to) {
    return std::equal(a.rank.begin() + static_cast<std::ptrdiff_t>(from),
                      a.rank.begin() + static_cast<std::ptrdiff_t>(to),
                      b.rank.begin() + static_cast<std::ptrdiff_t>(from));
  };
  std::stable_sort(entries.begin(), entries.end(), [keyWidth](const Entry& a, const Entry& b) {
    return std::lexicographical_compare(
        a.rank.begin(), a.rank.begin() + static_cast<std::ptrdiff_t>(keyWidth), b.rank.begin(),
        b.rank.begin() + static_cast<std::ptrdiff_t>(keyWidth));
  });
  RowGroup group;
  group.texts.resize(width);
  std::vector<const Entry*> tie, open;  // rows equal in the sorted columns; those left for later groups
  for (size_t r = 0; r < entries.size();) {
    size_t end = r + 1;
    while (end < entries.size() && sameIn(entries[r], entries[end], 0, keyWidth)) ++end;
    if (end == r + 1 || keyWidth == width) {
      // One group: the common case.
      const Entry& first = entries[r];
      group.rows.clear();
      for (size_t k = r; k < end; ++k) group.rows.push_back(entries[k].row);
      for (size_t c = 0; c < width; ++c) group.texts[c] = &columns[c].shown(first.value[c]);
      eachGroup(group);
      r = end;
      continue;
    }
    tie.clear();
    for (size_t k = r; k < end; ++k) tie.push_back(&entries[k]);
    r = end;
    // Rows equal in the sorted columns part by the distinct ones, each group where its first row is.
    while (!tie.empty()) {
      const Entry& first = *tie.front();
      group.rows.clear();
      open.clear();
      for (const Entry* e : tie) {
        if (sameIn(first, *e, keyWidth, width))
          group.rows.push_back(e->row);
        else
          open.push_back(e);
      }
      for (size_t c = 0; c < width; ++c) group.texts[c] = &columns[c].shown(first.value[c]);
      eachGroup(group);
      tie.swap(open);
    }
  }
}

}  // namespace reports
