#include "vb/strings.h"

#include <gtest/gtest.h>

#include "platform/vb/raises.h"

namespace vb {
namespace {

TEST(Strings, TrimRemovesBlanksOnly) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(LTrim("  a "), "a ");
  EXPECT_EQ(RTrim("  a "), "  a");
  EXPECT_EQ(Trim("   "), "");
}

TEST(Strings, CountCharactersNotBytes) {
  const std::string s = "Größe €5";  // 8 characters, 11 bytes
  EXPECT_EQ(Len(s), 8);
  EXPECT_EQ(Len("Stock location: " + s + " and more"), 33);  // long plain runs around the others
  EXPECT_EQ(Len(std::string(181, ' ')), 181);
  EXPECT_EQ(Left(s, 3), "Grö");
  EXPECT_EQ(Right(s, 2), "€5");
  EXPECT_EQ(Mid(s, 3, 3), "öße");
  EXPECT_EQ(Mid(s, 7), "€5");
  EXPECT_EQ(Mid(s, 20), "");
  EXPECT_EQ(Left(s, 50), s);
  EXPECT_EQ(InStr(s, "€"), 7);
  EXPECT_EQ(InStr(4, s, "e"), 5);
  EXPECT_EQ(UCase(s), "GRÖßE €5");  // one character for one: ß has no single upper case
  EXPECT_EQ(UCase("ärger"), "ÄRGER");
  EXPECT_EQ(LCase("ÉCOLE"), "école");
  EXPECT_EQ(UCase("ab-1 z`"), "AB-1 Z`");  // plain ASCII takes a shorter way
  EXPECT_EQ(LCase("AB-1 Z@"), "ab-1 z@");
  EXPECT_EQ(StrReverse("aé€"), "€éa");
}

TEST(Strings, SearchAndReplace) {
  const struct {
    long start;
    const char* s;
    const char* find;
    CompareMethod compare;
    long at;
  } cases[] = {
      {1, "ABCabc", "abc", CompareMethod::Binary, 4}, {1, "ABCabc", "abc", CompareMethod::Text, 1},
      {2, "ABCabc", "abc", CompareMethod::Text, 4},   {1, "abc", "x", CompareMethod::Binary, 0},
      {2, "abc", "", CompareMethod::Binary, 2},       {1, "", "", CompareMethod::Binary, 0},
      {9, "abc", "a", CompareMethod::Binary, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(InStr(c.start, c.s, c.find, c.compare), c.at) << c.s << " " << c.find;
  EXPECT_EQ(InStrRev("a\\b\\c", "\\"), 4);
  EXPECT_EQ(Replace("it's Bob's", "'", "`"), "it`s Bob`s");
  EXPECT_EQ(Replace("aXbxc", "x", "-", 1, -1, CompareMethod::Text), "a-b-c");
  EXPECT_EQ(Replace("aaaa", "a", "b", 1, 2), "bbaa");
  EXPECT_EQ(Replace("abcabc", "b", "", 3), "cac");
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
  EXPECT_EQ(errorOf([] { InStr(0, "abc", "a"); }), InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { Mid("abc", 0); }), InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { Left("abc", -1); }), InvalidProcedureCall);
}

// Names match as UCase makes them, every letter: a name and its upper-cased form are one name,
// whatever the script; letters UCase keeps apart stay apart.
TEST(Strings, NamesMatchForEveryLetterAsUCaseMakesThem) {
  const char* const names[] = {"jörg",  "müller",  "Dépôt site", "straße",     "garçon", "ørsted", "åsa",
                               "склад", "αποθήκη", "οδός",       "倉庫 ärmel", "ǆungla", "Ölfass", "ıspanak"};
  for (const char* name : names) {
    EXPECT_TRUE(equalsText(name, UCase(name))) << name;
    EXPECT_TRUE(equalsText(UCase(name), name)) << name;
    EXPECT_TRUE(equalsText(LCase(name), UCase(name))) << name;
  }
  const std::pair<const char*, const char*> apart[] = {
      {"straße", "STRASSE"},  // UCase keeps ß
      {"jörg", "JORG"},      {"Dépôt", "DEPOT"}, {"склад", "СКЛАДЫ"},
      {"倉庫", "倉"},        {"é", "é"},  // composed and decomposed: other characters
      {"été", "ètè"},                     // bytes of another encoding match only themselves
  };
  for (const auto& [a, b] : apart) EXPECT_FALSE(equalsText(a, b)) << a << " " << b;
  EXPECT_TRUE(equalsText("été", "éTé"));
  EXPECT_TRUE(equalsText("", ""));
  EXPECT_FALSE(equalsText("a", ""));
  EXPECT_FALSE(equalsText("@[", "`{"));  // ASCII signs a case bit apart are not letters
}

TEST(Strings, CutToBytesEndsAtACharacter) {
  const std::string s = "aé€𝄞";  // 1 + 2 + 3 + 4 bytes
  const std::pair<std::size_t, const char*> cases[] = {
      {0, ""}, {1, "a"}, {2, "a"}, {3, "aé"}, {5, "aé"}, {6, "aé€"}, {9, "aé€"}, {10, "aé€𝄞"}, {99, "aé€𝄞"}};
  for (const auto& [bytes, cut] : cases) EXPECT_EQ(cutToBytes(s, bytes), cut) << bytes;
}

TEST(Strings, CompareSplitJoinAndCharacters) {
  EXPECT_EQ(StrComp("abc", "ABC"), 1);
  EXPECT_EQ(StrComp("abc", "ABC", CompareMethod::Text), 0);
  EXPECT_EQ(StrComp("a", "b"), -1);
  EXPECT_TRUE(equalsText("Ölfass", "ÖLFASS"));
  EXPECT_FALSE(equalsText("Ölfass", "OLFASS"));
  EXPECT_EQ(Split("a,b,,c", ","), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_TRUE(Split("", ",").empty());
  EXPECT_EQ(Join({"a", "b", "c"}, ", "), "a, b, c");
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(repeatChar(3, "€x"), "€€€");
  EXPECT_EQ(Chr(65), "A");
  EXPECT_EQ(Chr(0x20AC), "€");
  EXPECT_EQ(Asc("€"), 0x20AC);
  EXPECT_EQ(errorOf([] { Asc(""); }), InvalidProcedureCall);
}

// Names of files made beside another keep within 255 bytes: a name that fits stays as it is; a
// longer one is cut at a whole character and made unique by a hash of the whole name, the same in
// every program.
TEST(Strings, FileNamesBesideAnotherKeepWithinTheLimit) {
  const std::string fits(250, 'a'), over(251, 'a'), accented = std::string(1, 'x') + [] {
    std::string s;
    for (int i = 0; i < 127; ++i) s += "\xC3\xB6";  // ö: 254 bytes with the x
    return s;
  }();
  EXPECT_EQ(fileNameWithin(".", "Checkouts.xlsx", ".ldb"), ".Checkouts.xlsx.ldb");
  EXPECT_EQ(fileNameWithin(".", fits, ".ldb"), "." + fits + ".ldb");
  for (const std::string& name : {over, std::string(255, 'a'), accented, "y" + accented, "b" + fits}) {
    const std::string made = fileNameWithin(".", name, ".ldb");
    EXPECT_LE(made.size(), kFileNameLimit);
    EXPECT_GE(made.size(), kFileNameLimit - 1);  // cut no shorter than a character needs
    EXPECT_TRUE(made.ends_with(".ldb"));
    EXPECT_EQ(made, fileNameWithin(".", name, ".ldb"));
    EXPECT_EQ(toCodePoints(made).find(U'\uFFFD'), std::u32string::npos) << "a character was split";
  }
  // Names that begin alike (past the cut) still make two names.
  EXPECT_NE(fileNameWithin(".", over, ".ldb"), fileNameWithin(".", over + "b", ".ldb"));
  EXPECT_NE(fileNameWithin(".", std::string(300, 'a') + "1", ".ldb"),
            fileNameWithin(".", std::string(300, 'a') + "2", ".ldb"));
}

}  // namespace
}  // namespace vb
