// The texts of a list box, kept compactly: a report shows a million lines, most of them padded
// with blanks to a fixed width. Each line keeps its text without its trailing blanks, side by side
// with the others in large blocks, and the number of those blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class ListLines {
 public:
  ListLines() = default;
  ListLines(ListLines&&) noexcept = default;
  ListLines& operator=(ListLines&&) noexcept = default;

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }

  // Adds `text` followed by `blanks` blanks.
  void add(std::string_view text, std::size_t blanks = 0);
  void insert(std::size_t at, std::string_view text);
  void set(std::size_t at, std::string_view text);
  void erase(std::size_t at);
  // Keeps the first `count` lines.
  void truncate(std::size_t count);
  void clear();
  // Takes the lines of `more` after these.
  void append(ListLines&& more);

  // A line whole, its blanks included.
  std::string text(std::size_t at) const;
  // A line without its trailing blanks, and their number.
  std::string_view stem(std::size_t at) const;
  std::size_t blanks(std::size_t at) const { return lines_[at].blanks; }

 private:
  struct Line {
    std::uint32_t block = 0, offset = 0, length = 0, blanks = 0;
  };
  Line store(std::string_view text, std::size_t blanks);

  static constexpr std::size_t kBlock = 256 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = kBlock;  // of the last block
  std::vector<Line> lines_;
};

}  // namespace ui
