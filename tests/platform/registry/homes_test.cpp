// Per-user files of test runs: CTest runs test executables side by side, and each run through the
// runner (cmake/RunTest.cmake) has per-user folders of its own, made fresh and removed after it. Two
// runs at the same time write one registry value each and each reads back its own.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "registry/registry.h"
#include "vb/convert.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool inside(const std::string& path, const std::string& folder) {
  return !folder.empty() && path.rfind(folder + "/", 0) == 0;
}

bool waitFor(const std::string& file) {
  for (int i = 0; i < 6000 && !fs::exists(file); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(file);
}

// One run's side, started by the runner with PROBE_DIR and PROBE_TAG ("a" or "b"): it writes its
// tag as a registry value, waits until the other run has written its own, reads the value back
// and writes what it found to PROBE_DIR/<tag>.out.
TEST(PerUserFoldersRun, DISABLED_WritesAndReadsItsOwnValue) {
  const std::string dir = env("PROBE_DIR"), tag = env("PROBE_TAG"), other = tag == "a" ? "b" : "a";
  ASSERT_FALSE(dir.empty());
  const std::string home = env("HOME"), store = registry::storeFile();
  const bool fresh = !fs::exists(store);
  registry::RegistryState& r = registry::state();
  r.RegKeyName = "KelvastConsole";
  r.RegValueName = "Probe";
  r.RegValue = tag;
  registry::SaveRegistrySetting();
  std::ofstream(dir + "/" + tag + ".written").close();
  const bool met = waitFor(dir + "/" + other + ".written");
  registry::GetRegistryValue("Software\\KelvastConsole", "Probe");
  std::ofstream out(dir + "/" + tag + ".out");
  out << "home=" << home << "\nfresh=" << fresh << "\nmet=" << met << "\nread=" << vb::CStr(r.RegReadValue)
      << "\n";
  bool within = inside(store, home);
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                           "XDG_RUNTIME_DIR", "TALLIMAR_EXPORT_DIR"})
    within = within && inside(env(name), home);
  for (const auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericCacheLocation,
                              QStandardPaths::GenericDataLocation, QStandardPaths::DocumentsLocation})
    within = within && inside(QStandardPaths::writableLocation(location).toStdString(), home);
  out << "within=" << within << "\n";
}

std::map<std::string, std::string> probe(const std::string& file) {
  std::map<std::string, std::string> values;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (const auto eq = line.find('='); eq != std::string::npos)
      values[line.substr(0, eq)] = line.substr(eq + 1);
  return values;
}

TEST(PerUserFolders, RunsSideBySideNeverShareThem) {
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString(), homes = root + "/homes";
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  auto start = [&](const std::string& tag) {
    std::vector<std::string> args{TALLIMAR_CMAKE,
                                  "-DREPORT=" + root + "/" + tag + ".xml",
                                  "-DHOMES=" + homes,
                                  "-P",
                                  TALLIMAR_RUN_TEST,
                                  "--",
                                  self,
                                  "--gtest_also_run_disabled_tests",
                                  "--gtest_filter=PerUserFoldersRun.*"};
    std::vector<std::string> environment{"PROBE_DIR=" + root, "PROBE_TAG=" + tag};
    for (char** e = environ; *e != nullptr; ++e)
      if (std::string(*e).rfind("PROBE_", 0) != 0) environment.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    for (std::string& e : environment) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
    return pid;
  };
  const pid_t a = start("a"), b = start("b");
  for (const pid_t pid : {a, b}) {
    int status = -1;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto runA = probe(root + "/a.out"), runB = probe(root + "/b.out");
  for (const auto& [tag, run] : {std::pair{"a", runA}, std::pair{"b", runB}}) {
    EXPECT_EQ(run.at("met"), "1") << tag;  // the two ran at the same time
    EXPECT_EQ(run.at("read"), tag);
    EXPECT_EQ(run.at("fresh"), "1") << tag;
    EXPECT_EQ(run.at("within"), "1") << tag;
    EXPECT_TRUE(inside(run.at("home"), homes)) << tag;
    EXPECT_NE(run.at("home"), env("HOME")) << tag;
  }
  EXPECT_NE(runA.at("home"), runB.at("home"));
  EXPECT_TRUE(fs::is_empty(homes));  // removed after each run
}

}  // namespace
