// The search area's shared state, reached through search::searchState().
#pragma once

#include <cstdint>
#include <string>

namespace search {

struct SearchState {
  // The answer of the item-number prompt: the trimmed text on Enter, "" on Escape.
  std::string SearchItemText;
  // The image browser: thumbnails of this opening loaded; the thumbnail clicked last.
  std::uint8_t ImagesLoaded = 0;
  std::int16_t SelectedImageIndex = 0;
};

SearchState& searchState();
// Back to the fresh-process state (tests).
void resetSearchState();

}  // namespace search
