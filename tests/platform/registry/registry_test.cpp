/*
 * Runs the registry calls against a store file in a temporary folder that is new for each test.
 * Arguments and results travel through the shared registry::state(): save fills in key, value name
 * and text before the write, and read returns what the lookup left in RegReadValue. Value types
 * that save does not produce are put in place with writeRaw.
 */
#include "registry/registry.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

const std::string kKey = "Software\\KelvastConsole";

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder "sub" does not exist yet, so the first write has to create it along with the
    // file.
    registry::setStoreFile(dir_.filePath("sub/registry.conf").toStdString());
    registry::state() = {};
  }
  // Runs before dir_ is destroyed and its folder removed, so the path does not stay set after the
  // test.
  void TearDown() override { registry::setStoreFile(""); }

  static vb::Variant read(const std::string& name) {
    registry::GetRegistryValue(kKey, name);
    return registry::state().RegReadValue;
  }
  static void save(const std::string& name, const std::string& text) {
    auto& st = registry::state();
    // Without the "Software\\" that kKey carries: the save itself has to put the key there for
    // read to find it.
    st.RegKeyName = "KelvastConsole";
    st.RegValueName = name;
    st.RegValue = text;
    registry::SaveRegistrySetting();
  }

  QTemporaryDir dir_;
};

TEST_F(RegistryTest, FirstWriteCreatesKeyAndValueAndReadsBack) {
  EXPECT_TRUE(read("TL_FntSz").isEmpty());  // no key yet
  save("TL_FntSz", "12");
  EXPECT_EQ(read("TL_FntSz"), vb::Variant("12"));
  EXPECT_EQ(read("tl_fntsz"), vb::Variant("12"));  // names ignore case
  save("TL_FntSz", "");
  EXPECT_EQ(read("TL_FntSz"), vb::Variant(""));  // an empty text is a value, not a missing one
}

TEST_F(RegistryTest, MissingValueAfterPresentOneReadsEmpty) {
  save("TQ_TxMax", "1");
  EXPECT_EQ(read("TQ_TxMax"), vb::Variant("1"));
  // RegReadValue still holds "1" from the lookup before, so a failed lookup must clear it.
  EXPECT_TRUE(read("TQ_RepMax").isEmpty());
}

TEST_F(RegistryTest, ValueTypesOtherProgramsWrite) {
  ASSERT_EQ(registry::writeRaw(kKey, "Dw", registry::REG_DWORD, "4294967295"), registry::ERROR_SUCCESS);
  ASSERT_EQ(registry::writeRaw(kKey, "Ex", registry::REG_EXPAND_SZ, "%HOME%"), registry::ERROR_SUCCESS);
  ASSERT_EQ(registry::writeRaw(kKey, "Bin", registry::REG_BINARY, "0a0b"), registry::ERROR_SUCCESS);
  // 4294967295 has all 32 bits set, which as a signed number is -1.
  EXPECT_EQ(read("Dw"), vb::Variant(-1));  // a 32-bit number
  EXPECT_TRUE(read("Ex").isEmpty());
  EXPECT_TRUE(read("Bin").isEmpty());

  registry::Key key;
  ASSERT_EQ(registry::openKey(registry::HKEY_CURRENT_USER, kKey, key), registry::ERROR_SUCCESS);
  vb::Variant result("untouched");
  EXPECT_EQ(registry::QueryRegistryValue(key, "Bin", result), registry::UNSUPPORTED_TYPE);
  EXPECT_EQ(result, vb::Variant("untouched"));
  EXPECT_EQ(registry::QueryRegistryValue(key, "Nope", result), registry::ERROR_FILE_NOT_FOUND);
  // Only text and 32-bit numbers are written.
  EXPECT_EQ(registry::SetRegistryValueEx(key, "Dw", registry::REG_BINARY, vb::Variant("x")), 0);
  EXPECT_EQ(read("Dw"), vb::Variant(-1));
}

TEST_F(RegistryTest, WritingBelowAMissingKeyWritesNothing) {
  // Unlike save, this call does not create the key.
  registry::SetRegistryValue("Software\\Other", "A", vb::Variant("1"), registry::REG_SZ);
  registry::GetRegistryValue("Software\\Other", "A");
  EXPECT_TRUE(registry::state().RegReadValue.isEmpty());
}

}  // namespace
