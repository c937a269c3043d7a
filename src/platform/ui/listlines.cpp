/*
 * Packs each line's text, cut of its trailing blanks, into shared character blocks and finds it
 * again through a small record of block, offset, length and blank count. Adding, inserting and
 * replacing all pass through store, which writes only behind the text already in the last block or
 * into a new one. Removing a line drops its record alone; its characters stay in their block.
 */
#include "ui/listlines.h"

#include <algorithm>
#include <cstring>

namespace ui {

ListLines::Line ListLines::store(std::string_view text, std::size_t blanks) {
  const std::size_t stem = text.find_last_not_of(' ') + 1;  // npos + 1 == 0: only blanks
  // For "ab  " with blanks 3, stem is 2 and the count becomes 3 + 2 = 5.
  blanks += text.size() - stem;
  text = text.substr(0, stem);
  Line line;
  line.blanks = static_cast<std::uint32_t>(blanks);
  line.length = static_cast<std::uint32_t>(text.size());
  if (text.empty()) return line;
  // used_ starts at kBlock, so the first text that is not blank finds no room and makes the first
  // block; a list of blank lines makes none.
  if (text.size() > kBlock - used_) {
    // A line longer than a block gets a block of its own; the next line starts a new one.
    const std::size_t size = std::max(kBlock, text.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    used_ = size == kBlock ? 0 : kBlock;
    if (size != kBlock) {
      std::memcpy(blocks_.back().get(), text.data(), text.size());
      line.block = static_cast<std::uint32_t>(blocks_.size() - 1);
      return line;
    }
  }
  std::memcpy(blocks_.back().get() + used_, text.data(), text.size());
  line.block = static_cast<std::uint32_t>(blocks_.size() - 1);
  line.offset = static_cast<std::uint32_t>(used_);
  used_ += text.size();
  return line;
}

void ListLines::add(std::string_view text, std::size_t blanks) {
  lines_.push_back(store(text, blanks));
}

void ListLines::insert(std::size_t at, std::string_view text) {
  const Line line = store(text, 0);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
}

void ListLines::set(std::size_t at, std::string_view text) {
  // The old text stays in its block, unused, until the lines are cleared.
  lines_[at] = store(text, 0);
}

void ListLines::erase(std::size_t at) {
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
}

void ListLines::truncate(std::size_t count) {
  if (count < lines_.size()) lines_.resize(count);
}

void ListLines::clear() {
  std::vector<Line>().swap(lines_);
  std::vector<std::unique_ptr<char[]>>().swap(blocks_);
  used_ = kBlock;
}

void ListLines::append(ListLines&& more) {
  if (lines_.empty()) {
    *this = std::move(more);
    return;
  }
  lines_.reserve(lines_.size() + more.size());
  // stem points into the blocks of more, so the text must be copied here before more is cleared.
  for (std::size_t i = 0; i < more.size(); ++i) add(more.stem(i), more.blanks(i));
  more.clear();
}

std::string_view ListLines::stem(std::size_t at) const {
  const Line& line = lines_[at];
  if (line.length == 0) return {};
  return {blocks_[line.block].get() + line.offset, line.length};
}

std::string ListLines::text(std::size_t at) const {
  const std::string_view s = stem(at);
  std::string out;
  out.reserve(s.size() + lines_[at].blanks);
  out.append(s).append(lines_[at].blanks, ' ');
  return out;
}

}  // namespace ui
