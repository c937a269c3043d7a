#include "shared/typedtext.h"

#include <gtest/gtest.h>

namespace {

// A number box's key filter judges a key by the text the box would hold with it (the selection
// replaced by the key): one decimal point in the number, digits, and the editing keys.
TEST(TypedTextTest, ANumberKeyIsJudgedByTheTextItWouldGive) {
  const struct {
    int key;
    const char* gives;  // the box's text with the key in place of the selection
    bool taken;
  } cases[] = {
      {'.', ".", true},      // typed over a selected "3.0"
      {'.', "3.", true},     // over its selected ".0"
      {'.', "12.", true},    // after "12"
      {'.', "3.0.", false},  // after "3.0": a second point
      {'.', ".3.0", false},  // before "3.0"
      {'5', "3.05", true},  {'0', "0", true},
      {'-', "-", false},  // over a selected "-2": no sign in a number box
      {'a', "a", false},    {',', "12,", false},
      {8, "3.0", true},   // Backspace
      {22, "3.0", true},  // Ctrl+V: the paste is checked when the window saves
      {'e', "1e", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shared::numberCharacter(c.key, c.gives), c.taken)
        << static_cast<char>(c.key) << " giving " << c.gives;
}

}  // namespace
