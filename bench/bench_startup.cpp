// Start-up on the generated site (support/benchsite.h): the program started as the host starts
// it, from the process's start until its main window is shown filled (`tallimar --site DIR
// --smoke` ends there), measured from outside the process; the counter "process_cpu_ms" is the
// started process's own CPU time (user and system) a start.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/benchsite.h"

extern char** environ;

namespace {

void BM_StartUpToFilledMainWindow(benchmark::State& state) {
  const std::string root = benchsite::site().root;
  ::setenv("TALLIMAR_SHORT_DATE", "M/d/yyyy", 0);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::vector<std::string> args = {TALLIMAR_PROGRAM, "--site", root, "--smoke"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  double cpuMs = 0;
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, TALLIMAR_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("the program could not be started");
      return;
    }
    int status = 0;
    struct rusage used {};
    ::wait4(pid, &status, 0, &used);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program did not start");
    cpuMs += (used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1000.0 +
             (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1000.0;
  }
  state.counters["process_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartUpToFilledMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return benchsite::runBenchmarks(argc, argv);
}
