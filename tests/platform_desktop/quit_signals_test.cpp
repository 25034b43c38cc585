// Which of the signals of a close the desktop backends take over, by what
// each was when they looked: one ignored when the program started (nohup,
// or a shell without job control starting it in the background) is never
// taken; SIGHUP and SIGQUIT only where nothing handles them; SIGINT and
// SIGTERM where a handler is in place, or also where none is when asked.
#include <gtest/gtest.h>
#include <signal.h>

#include <iterator>

#include "platform/desktop/desktop_wake.h"
#include "tests/support/table_cases.h"

namespace {

void SomeonesHandler(int) {}

enum class Before { Ignored, Default, Handled };

struct TakeoverCase : NamedCase {
  int signal;
  Before before;
  SignalTakeover which;
  bool taken;
};

constexpr auto kWhereHandled = SignalTakeover::WhereHandled;
constexpr auto kUnlessIgnored = SignalTakeover::UnlessIgnored;
// clang-format off
const TakeoverCase kCases[] = {
    {"IgnoredSigint",                 SIGINT,  Before::Ignored, kWhereHandled,  false},
    {"IgnoredSigintUnlessIgnored",    SIGINT,  Before::Ignored, kUnlessIgnored, false},
    {"IgnoredSigterm",                SIGTERM, Before::Ignored, kWhereHandled,  false},
    {"IgnoredSigtermUnlessIgnored",   SIGTERM, Before::Ignored, kUnlessIgnored, false},
    {"IgnoredSighup",                 SIGHUP,  Before::Ignored, kUnlessIgnored, false},
    {"IgnoredSigquit",                SIGQUIT, Before::Ignored, kWhereHandled,  false},
    {"DefaultSigint",                 SIGINT,  Before::Default, kWhereHandled,  false},
    {"DefaultSigintUnlessIgnored",    SIGINT,  Before::Default, kUnlessIgnored, true},
    {"DefaultSigtermUnlessIgnored",   SIGTERM, Before::Default, kUnlessIgnored, true},
    {"DefaultSighup",                 SIGHUP,  Before::Default, kWhereHandled,  true},
    {"DefaultSigquitUnlessIgnored",   SIGQUIT, Before::Default, kUnlessIgnored, true},
    {"HandledSigint",                 SIGINT,  Before::Handled, kWhereHandled,  true},
    {"HandledSigtermUnlessIgnored",   SIGTERM, Before::Handled, kUnlessIgnored, true},
    {"HandledSighup",                 SIGHUP,  Before::Handled, kWhereHandled,  false},
    {"HandledSigquitUnlessIgnored",   SIGQUIT, Before::Handled, kUnlessIgnored, false},
};
// clang-format on

class QuitSignals : public ::testing::TestWithParam<TakeoverCase> {
 protected:
  // Every signal of a close as the test found it, given back after each case.
  void SetUp() override {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], nullptr, &saved[i]);
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &saved[i], nullptr);
  }
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  struct sigaction saved[std::size(kSignals)]{};
};

TEST_P(QuitSignals, AreTakenOverOnlyWhereTheyShouldBe) {
  const TakeoverCase& c = GetParam();
  void (*const start)(int) = c.before == Before::Ignored   ? SIG_IGN
                             : c.before == Before::Default ? SIG_DFL
                                                           : SomeonesHandler;
  // Only the signal of the case is looked at; the others are left ignored.
  for (const int s : kSignals) signal(s, s == c.signal ? start : SIG_IGN);
  DesktopTakeOverQuitSignals(c.which);
  struct sigaction now {};
  ASSERT_EQ(sigaction(c.signal, nullptr, &now), 0);
  EXPECT_EQ(now.sa_handler != start, c.taken);
}

INSTANTIATE_TEST_SUITE_P(Starts, QuitSignals, ::testing::ValuesIn(kCases), CaseName<TakeoverCase>);

}  // namespace
