// The state key of an item: the image key under which every item tree shows an item's usage
// state and whether it is a consignment item ("ACTIVE", "CACTIVE", "INACTIVE", "CINACTIVE",
// "CONSUME", "CCONSUME").
#pragma once

#include <string>

namespace relations {

// The key of an item row's Active and Consigned (compared trimmed, whatever their letter case);
// "ACTIVE" for any other pair.
std::string ItemStateKeyOf(const std::string& active, const std::string& consigned);

// The key of the item's gItems row; "ACTIVE" without a row or when it cannot be read.
std::string GetItemStateKey(const std::string& item);

}  // namespace relations
