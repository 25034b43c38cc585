#include "platform/desktop/desktop_wake.h"

#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace {

std::atomic<int> wakeFd{-1};
std::atomic<bool> quitSignalled{false};
std::atomic<void (*)()> quitHook{nullptr};

void OnSignal(int) {
  quitSignalled = true;
  DesktopWake();
  if (void (*hook)() = quitHook.load()) hook();
}

// SIGHUP (the session ends, the terminal closes) and SIGQUIT are the same
// close as SIGINT and SIGTERM, and would otherwise end the process in the
// middle of a burst; they are taken only where nothing handles them.
struct CloseSignal {
  int signal;
  bool onlyWhereDefault;
};
constexpr CloseSignal kCloseSignals[] = {
    {SIGINT, false},
    {SIGTERM, false},
    {SIGHUP, true},
    {SIGQUIT, true},
};

// An ignored signal (nohup) is always left alone.
void TakeOver(CloseSignal close, SignalTakeover which) {
  struct sigaction now {};
  if (sigaction(close.signal, nullptr, &now) != 0 || now.sa_handler == SIG_IGN ||
      now.sa_handler == OnSignal)
    return;
  const bool siginfo = (now.sa_flags & SA_SIGINFO) != 0;
  const bool isDefault = !siginfo && now.sa_handler == SIG_DFL;
  const bool wanted = close.onlyWhereDefault
                          ? isDefault
                          : which == SignalTakeover::UnlessIgnored || (!siginfo && !isDefault);
  if (!wanted) return;
  struct sigaction ours {};
  ours.sa_handler = OnSignal;
  // Reads of the connection go on after it: the wake is what ends a sleep.
  ours.sa_flags = SA_RESTART;
  sigemptyset(&ours.sa_mask);
  sigaction(close.signal, &ours, nullptr);
}

}  // namespace

int DesktopWakeFd() {
  if (wakeFd.load() < 0) {
    const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    int none = -1;
    if (fd >= 0 && !wakeFd.compare_exchange_strong(none, fd)) close(fd);
  }
  return wakeFd.load();
}

void DesktopWake() {
  const int fd = wakeFd.load();
  const uint64_t one = 1;
  // A counter that is full wakes the sleeper all the same: a failure is no loss.
  if (fd < 0 || write(fd, &one, sizeof one) < 0) return;
}

void DesktopDrainWake() {
  uint64_t count = 0;
  while (read(wakeFd.load(), &count, sizeof count) == static_cast<ssize_t>(sizeof count)) {
  }
}

void DesktopTakeOverQuitSignals(SignalTakeover which) {
  for (const CloseSignal close : kCloseSignals) TakeOver(close, which);
}

bool DesktopTakeQuitSignal() { return quitSignalled.exchange(false); }

void DesktopOnQuitSignal(void (*hook)()) { quitHook = hook; }

bool DesktopQuitSignalPending() { return quitSignalled.load(); }
