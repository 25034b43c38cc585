// Starts a program and prints its process id and the milliseconds from the
// start to the first top-level window that the X server maps, then leaves
// the program running.
//
//   map_time PROGRAM [ARGUMENTS...]    prints "PID MILLISECONDS"
// The program's own output goes to map_time's standard error, so that
// $(map_time ...) ends when map_time does, not when the program does.
// Exits 1 when no window is mapped within 10 s (the program is ended then).
#include <X11/Xlib.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

double Seconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: map_time PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "map_time: no X display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start = Seconds();
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    close(ConnectionNumber(display));
    dup2(STDERR_FILENO, STDOUT_FILENO);
    execv(argv[1], argv + 1);
    _exit(127);
  }

  const int fd = ConnectionNumber(display);
  while (Seconds() - start < 10.0) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) {
        std::printf("%d %.1f\n", static_cast<int>(child), (Seconds() - start) * 1000.0);
        return 0;
      }
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "map_time: the program ended before it mapped a window\n");
      return 1;
    }
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(fd, &ready);
    timeval wait{0, 10000};
    select(fd + 1, &ready, nullptr, nullptr, &wait);
  }
  std::fprintf(stderr, "map_time: no window within 10 s\n");
  kill(child, SIGTERM);
  return 1;
}
