/*
 * Exercises a one-based collection kept in order, and the conversions between colour texts, colour
 * numbers and red-green-blue triples. The collection test is one running script, so its checks
 * depend on the Adds and Removes above them. The colour test takes each table row from text to
 * number, to the triple and back.
 */
#include <gtest/gtest.h>

#include "platform/vb/raises.h"
#include "vb/collection.h"
#include "vb/colour.h"

namespace vb {
namespace {

TEST(Collection, OneBasedWithKeys) {
  Collection c;
  c.Add("path");
  c.Add(std::int16_t{-1}, "flag");
  c.Add(std::string("first"), "", 1);
  // Zero leaves the "before" place unset and 1 puts the value after the first item, so the order
  // is now "first", 2.5, "path", -1.
  c.Add(2.5, "after", 0, 1);
  EXPECT_EQ(c.Count(), 4);
  EXPECT_EQ(c.Item(1), Variant("first"));
  EXPECT_EQ(c.Item(2), Variant(2.5));
  EXPECT_EQ(c.Item(3), Variant("path"));
  EXPECT_EQ(c.Item("FLAG"), Variant(std::int16_t{-1}));
  EXPECT_EQ(errorOf([&] { c.Item(0); }), SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { c.Item(5); }), SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { c.Item("none"); }), InvalidProcedureCall);
  EXPECT_EQ(errorOf([&] { c.Add(1, "Flag"); }), DuplicateKey);
  EXPECT_EQ(errorOf([&] { c.Add(1, "", 9); }), InvalidProcedureCall);
  c.Remove("flag");
  c.Remove(1);
  // Four items less two removals: the refused Adds above left nothing behind.
  EXPECT_EQ(c.Count(), 2);
  EXPECT_EQ(c.Item(1), Variant(2.5));
  EXPECT_FALSE(c.contains("flag"));
  std::vector<Variant> seen(c.begin(), c.end());
  EXPECT_EQ(seen, (std::vector<Variant>{2.5, "path"}));
}

TEST(Colour, NumbersLiteralsAndRgb) {
  const struct {
    const char* text;
    // Red sits in the lowest byte, so green 192 gives 192 * 256 = 49152, while "#FF0000" names red
    // first and becomes 255.
    ColourNumber number;
    Rgb rgb;
  } cases[] = {
      {"&HC000&", 49152, {0, 192, 0}},
      {"&HFFFF&", 65535, {255, 255, 0}},
      {"&HFF&", 255, {255, 0, 0}},
      {"16711680", 16711680, {0, 0, 255}},
      {"16777215", 16777215, {255, 255, 255}},
      {"&H00E0E0E0&", 0xE0E0E0, {224, 224, 224}},
      {"#EBEBEB", 0xEBEBEB, {235, 235, 235}},
      {"#FF0000", 255, {255, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseColour(c.text), c.number) << c.text;
    EXPECT_EQ(toRgb(c.number), c.rgb) << c.text;
    EXPECT_EQ(fromRgb(c.rgb), c.number) << c.text;
  }
  EXPECT_EQ(colourLiteral(49152), "&HC000&");
  EXPECT_EQ(colourLiteral(255), "&HFF&");
  EXPECT_EQ(colourLiteral(0), "&H0&");
  EXPECT_EQ(RGB(213, 248, 0), 0x00F8D5);
  EXPECT_EQ(htmlColour(RGB(213, 248, 0)), "#D5F800");
  EXPECT_FALSE(parseColour("green").has_value());
  EXPECT_FALSE(parseColour("#GG0000").has_value());
}

}  // namespace
}  // namespace vb
