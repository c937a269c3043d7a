// The moment inside a refused compaction when this process has given its shared lock up: another
// process that lets the file go just then removes the lock file. Every flock() of this test
// executable passes through here, so a test can act in that moment as that other process.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <utility>

#include "dao/engine.h"
#include "fixture.h"

namespace daotest {
namespace {
std::function<void()> onRefusedExclusive;  // runs once, at the next refused LOCK_EX | LOCK_NB
}  // namespace
}  // namespace daotest

extern "C" int flock(int fd, int operation) {
  using Real = int (*)(int, int);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "flock"));
  const int rc = real(fd, operation);
  if (rc != 0 && operation == (LOCK_EX | LOCK_NB) && daotest::onRefusedExclusive) {
    const int saved = errno;
    std::exchange(daotest::onRefusedExclusive, {})();
    errno = saved;
  }
  return rc;
}

namespace daotest {
namespace {

using LockWindow = DaoTest;

// Whether another process could now take the file for itself (a compaction or restore of its own).
bool anotherCanTakeItAlone(const std::string& file) {
  return errorOf([&] { dao::detail::unlock(dao::detail::lockExclusive(file, "test"), file); }) == 0;
}

TEST_F(LockWindow, ARefusedCompactionLeavesTheFileShownInUse) {
  const std::string pwd = dao::connectString().substr(dao::connectString().find('=') + 1);
  const std::string file = path("gTalm.mdb");
  const std::string lock = dao::detail::lockPath(file);
  create("gTalm.mdb", {{"T", {text("x", 10)}, {}}}).Execute("INSERT INTO T (x) VALUES ('a')");
  struct Case {
    const char* name;
    bool held;  // a Database of this process has the file open meanwhile
    std::function<void()> compact;
  };
  const Case cases[] = {
      {"copy, file open", true, [&] { dao::CompactDatabase(file, path("copy1.mdb"), pwd); }},
      {"copy", false, [&] { dao::CompactDatabase(file, path("copy2.mdb"), pwd); }},
      {"in place", false, [&] { dao::CompactInPlace(file, path("temp.mdb"), pwd); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dao::Database db = dao::OpenDatabase(file);
    if (!c.held) db.Close();
    // Another process has the file open, and lets it go while the compaction is being refused.
    const int other = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_SH), 0);
    onRefusedExclusive = [&] { dao::detail::unlock(other, file); };
    EXPECT_EQ(errorOf(c.compact), 3045);
    EXPECT_FALSE(onRefusedExclusive);
    EXPECT_FALSE(std::filesystem::exists(path("temp.mdb")));

    // This process's use of the file is known to the others.
    dao::Database again = dao::OpenDatabase(file);
    EXPECT_EQ(column(again, "T", "x"), std::vector<std::string>{"a"});
    EXPECT_FALSE(anotherCanTakeItAlone(file));
    again.Close();
    db.Close();
    dao::detail::Engine::instance().detachUnused();
    EXPECT_TRUE(anotherCanTakeItAlone(file));
  }
}

}  // namespace
}  // namespace daotest
