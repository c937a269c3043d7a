/*
 * Checks how the retry limit is read from the Keys table of the host settings database. Each case
 * builds a new g_sdat.mdb or removes it, presets the limit in the shared context, calls
 * GetRetryCount and then looks at the limit, the host log and the message boxes. Readable values
 * replace the limit without a report; an unusable value or a missing file leaves it alone and
 * gives one log line and one box.
 */
#include "dao/dao.h"
#include "host/retry.h"
#include "retry_fixture.h"

namespace {

using host::ctx;

class RetryCountTest : public HostLogFixture {
 protected:
  // A host settings database g_sdat.mdb with a Keys table; `value` nullopt: no Retry_Count row.
  void makeSettings(const std::optional<vb::Variant>& value) {
    const std::string path = folder() + "/g_sdat.mdb";
    // The cases of a test share one folder, so the previous case's database has to go before a new
    // one is created.
    std::filesystem::remove(path);
    dao::Database db = dao::CreateDatabase(path, databasePasswordOf(dao::connectString()));
    dao::TableDef keys{"Keys", {textField("Key", 50), textField("Value", 255)}, {}};
    db.CreateTable(keys);
    dao::Recordset rs = db.OpenRecordset("Keys");
    // The "Other" row comes first, so a read that ignored the key would return 9 instead of the
    // limit.
    for (const auto& [key, v] : {std::pair{vb::Variant("Other"), std::optional<vb::Variant>("9")},
                                 std::pair{vb::Variant("Retry_Count"), value}}) {
      if (!v) continue;
      rs.AddNew();
      rs["Key"] = key;
      rs["Value"] = *v;
      rs.Update();
    }
    rs.Close();
    db.Close();
    // The context takes the folder, not the path of the file.
    ctx().HostSDatPath = folder();
  }
};

TEST_F(RetryCountTest, ReadsTheLimitFromTheHostSettings) {
  struct Case {
    std::optional<vb::Variant> value;
    std::int16_t limit;
  };
  // Without a row the limit is 50. Negative numbers and Null give 0, and halves round to the even
  // neighbour: 2.5 becomes 2, 3.5 becomes 4.
  const std::vector<Case> cases{{std::nullopt, 50},      {vb::Variant("0"), 0},   {vb::Variant("1"), 1},
                                {vb::Variant("3"), 3},   {vb::Variant("-5"), 0},  {vb::Variant::null(), 0},
                                {vb::Variant("2.5"), 2}, {vb::Variant("3.5"), 4}, {vb::Variant(" 7 "), 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? (c.value->isNull() ? "Null" : c.value->asString()) : "no row");
    makeSettings(c.value);
    // No case expects -1, so a call that left the limit untouched would fail.
    ctx().RetryLimit = -1;
    auto& boxes = expectBoxes(0);
    host::GetRetryCount();
    EXPECT_EQ(ctx().RetryLimit, c.limit);
    EXPECT_TRUE(boxes.transcript().empty());
  }
  EXPECT_TRUE(logTexts().empty());
}

TEST_F(RetryCountTest, ABadValueOrMissingFileReportsVM003AndKeepsTheLimit) {
  struct Case {
    const char* name;
    std::optional<vb::Variant> value;  // nullopt: no g_sdat.mdb at all
    std::int16_t before;
    int boxes;
  };
  // The routine retries against the limit in force before it, so a limit of 2 means 2 attempts.
  for (const Case& c : std::vector<Case>{{"40000", vb::Variant("40000"), 0, 1},
                                         {"abc", vb::Variant("abc"), 2, 1},
                                         {"12abc", vb::Variant("12abc"), 0, 1},
                                         {"missing file", std::nullopt, 0, 1}}) {
    SCOPED_TRACE(c.name);
    // Each case expects exactly one line, so the line of the case before must not remain.
    std::filesystem::remove(std::filesystem::path(folder()) / hostlib::LogFileName);
    if (c.value)
      makeSettings(c.value);
    else
      std::filesystem::remove(folder() + "/g_sdat.mdb");
    ctx().RetryLimit = c.before;
    auto& boxes = expectBoxes(c.boxes);
    host::GetRetryCount();
    EXPECT_EQ(ctx().RetryLimit, c.before);
    // A limit of 0 still means one attempt, hence the lower bound of 1. 40000 fails because it
    // does not fit the 16-bit limit.
    EXPECT_EQ(ctx().RetryCount, std::max<int>(1, c.before));
    EXPECT_EQ(logTexts(), std::vector<std::string>{"ERROR: VM003 : Retrieval Error (Tallimar)"});
    ASSERT_EQ(boxes.transcript().size(), 1u);
    EXPECT_EQ(boxes.transcript()[0].title, "VM003 : Retrieval Error");
    // Compares only the beginning, since the error text in the brackets differs from case to case.
    EXPECT_EQ(boxes.transcript()[0].prompt.rfind("Could not retrieve key from Console.\r\n(", 0), 0u);
  }
}

}  // namespace
