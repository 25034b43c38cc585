// Inside the desktop backends: how the thread that sleeps in poll() is
// woken from other threads and from the signal handler, and SIGINT,
// SIGTERM, SIGHUP and SIGQUIT noted rather than left to end the program, so
// that the next wait answers them as the window's close button.
#pragma once

// An eventfd made on the first call and kept for the life of the process,
// so that a thread or a signal that wakes the sleeper never writes to a
// descriptor closed under it; -1 when none could be made.
int DesktopWakeFd();
void DesktopWake();  // safe from any thread and from a signal handler
void DesktopDrainWake();

enum class SignalTakeover {
  // SIGINT and SIGTERM only where a handler is in place (SDL's, which
  // would lose them); SIGHUP and SIGQUIT, whichever is asked, only where
  // nothing handles them.
  WhereHandled,
  UnlessIgnored,  // SIGINT and SIGTERM wherever the program was not started with them ignored
};
void DesktopTakeOverQuitSignals(SignalTakeover which);
bool DesktopTakeQuitSignal();  // whether one of them came since the last call
// A function the signal handler calls after noting one of them; it must be
// safe in a signal handler. One at a time: a new one replaces it.
void DesktopOnQuitSignal(void (*hook)());
// Whether one came that no wait has taken yet; it stays to be taken.
bool DesktopQuitSignalPending();
