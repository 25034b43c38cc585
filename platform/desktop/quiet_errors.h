// Inside the desktop backends: standard error sent to /dev/null for as long
// as one of these lives, for libraries that print a screenful (or a line)
// about what the program handles itself: a missing sound card, a frame
// drawn without decorations.
#pragma once
#include <fcntl.h>
#include <unistd.h>

class QuietErrors {
 public:
  QuietErrors() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietErrors() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  int saved_;
};
