// The program as a person starts it: a fresh demo site, then `tallimar --site DIR --smoke`, which
// ends once the start-up has shown the main window and prints its caption.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  ::pclose(p);
  return out;
}

// A path as one word of the shell: the clone's path may hold blanks and quotes.
std::string word(const fs::path& path) {
  std::string out = "'";
  for (const char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

TEST(DemoSite, StartsAndShowsTheMainWindow) {
  const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
  const fs::path program = build / "src/app/tallimar", demo = build / "tools/tallimar-demo/tallimar-demo";
  if (!fs::exists(program) || !fs::exists(demo)) GTEST_SKIP() << "the programs are not built";
  // A folder of this run's own: other checkouts run the same test at the same time.
  const fs::path site = fs::path(::testing::TempDir()) / ("tallimar-demo-site-" + std::to_string(::getpid()));
  fs::remove_all(site);
  ASSERT_NE(run(word(demo) + " " + word(site) + " 2>&1").find("demo site created"), std::string::npos);
  const std::string out =
      run("QT_QPA_PLATFORM=offscreen TALLIMAR_SHORT_DATE=M/d/yyyy ASAN_OPTIONS=detect_leaks=0 " +
          word(program) + " --site " + word(site) + " --smoke 2>&1");
  EXPECT_NE(out.find("main window shown: KELVAST\u2122 Tallimar"), std::string::npos) << out;
  fs::remove_all(site);
}

}  // namespace
