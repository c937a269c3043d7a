// The low-quantity view: every stock location at which an item has reached its reorder point (the
// rows of LowItemsF), with the item's usage state, the shortfall and the quantity still on order
// from the purchasing add-in, in the report output window. The body of the main
// window's Command41 button.
#pragma once

#include <cstdint>
#include <string>

namespace alerts {

void ShowLowQuantityView();

// The colours that mark rows and cells (platform colour numbers).
inline constexpr std::int32_t ConsumeOnlyColour = 0xFFFF00;  // RGB (0, 255, 255)
inline constexpr std::int32_t InactiveColour = 0xCFCFCF;     // RGB (207, 207, 207)
inline constexpr std::int32_t YellowColour = 0x00FFFF;       // RGB (255, 255, 0)
inline constexpr std::int32_t RedColour = 0x0000FF;          // RGB (255, 0, 0)

}  // namespace alerts
