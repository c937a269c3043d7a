// Test entry point: one QApplication for the whole executable (windows are driven headless).
// A box, modal window, dialog or DoEvents reached inside an open data attempt fails the test that
// reached it, with the stack that led there where the sanitizers can print it.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/windowopeners.h"
#include "host/startup.h"
#include "ui/waitguard.h"
#include "vb/cnumbers.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Before each test: the program's end, left without a hook (a fixture may clear the hooks), fails
// the test that reaches it; ending the process would stop the run with status 0.
class ProgramEndGuard : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    if (!host::startup().Hooks.EndProgram)
      host::startup().Hooks.EndProgram = [] { ADD_FAILURE() << "the program would end here"; };
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  vb::useCNumbers();
  app::installWindowOpeners();
  ui::setWaitInAttemptHandler([](const std::string& what) {
    ADD_FAILURE() << what;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_print_stack_trace();
#endif
  });
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramEndGuard);
  return RUN_ALL_TESTS();
}
