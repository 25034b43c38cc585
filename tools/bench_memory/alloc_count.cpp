// A counter of heap calls for any program, loaded with LD_PRELOAD:
//
//   VEDEDUDA_ALLOC_REPORT=FILE LD_PRELOAD=.../libvededuda_alloc_count.so PROGRAM
//
// Every malloc, calloc, realloc, aligned_alloc, posix_memalign, memalign and
// valloc is counted (operator new comes through malloc), and put down to the
// code that asked for it: the first frame of its call stack outside the C
// and C++ runtimes and this library. "Own" is a frame in the program's
// executable, "other" one in any other library (SDL2, X11, FreeType, ...),
// so a string the program grows through libstdc++ counts as its own, and
// an allocation inside SDL that the program's call led to does not.
//
// Each SIGUSR1 appends one line "own other" (the totals since the start)
// to FILE; the difference of two lines is what happened between the
// signals. With VEDEDUDA_ALLOC_TRACE=FILE2 set as well, every own
// allocation after the first SIGUSR1 appends the offsets of its first
// frames in the executable to FILE2, for addr2line.
//
// Limits: x86-64 glibc; frames are found with the unwinder, so code
// without unwind tables ends the walk there; nothing is freed or tracked.
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <unistd.h>
#include <unwind.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tests/support/replaced_allocator.h"

namespace {

struct Range {
  uintptr_t from;
  uintptr_t to;
};

constexpr int kMaxRanges = 64;
constexpr int kTraceFrames = 6;

// Address ranges of the runtimes (skipped) and of the executable.
Range runtime[kMaxRanges];
int runtimeCount = 0;
Range executable[8];
int executableCount = 0;
uintptr_t executableBase = 0;
bool ready = false;

std::atomic<long> own{0};
std::atomic<long> other{0};
int reportFd = -1;
int traceFd = -1;
std::atomic<bool> tracing{false};

__attribute__((tls_model("initial-exec"))) thread_local bool inside = false;

bool IsRuntime(const char* name) {
  static constexpr const char* kRuntimes[] = {"/libc.so",     "/libstdc++.so",
                                              "/libgcc_s.so", "/ld-linux",
                                              "/libm.so",     "libvededuda_alloc_count"};
  for (const char* r : kRuntimes)
    if (std::strstr(name, r) != nullptr) return true;
  return false;
}

int NoteObject(dl_phdr_info* info, size_t, void*) {
  const bool main = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
  const bool skip = !main && IsRuntime(info->dlpi_name);
  if (!main && !skip) return 0;
  if (main && executableCount == 0) executableBase = info->dlpi_addr;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& p = info->dlpi_phdr[i];
    if (p.p_type != PT_LOAD) continue;
    const Range r{info->dlpi_addr + p.p_vaddr, info->dlpi_addr + p.p_vaddr + p.p_memsz};
    if (main && executableCount < 8) executable[executableCount++] = r;
    if (skip && runtimeCount < kMaxRanges) runtime[runtimeCount++] = r;
  }
  return 0;
}

bool In(const Range* ranges, int count, uintptr_t a) {
  for (int i = 0; i < count; ++i)
    if (a >= ranges[i].from && a < ranges[i].to) return true;
  return false;
}

struct Walk {
  int decided = 0;  // 1 own, 2 other
  int traced = 0;
  uintptr_t frames[kTraceFrames];
};

_Unwind_Reason_Code Visit(_Unwind_Context* context, void* data) {
  auto& walk = *static_cast<Walk*>(data);
  const uintptr_t ip = _Unwind_GetIP(context);
  if (ip == 0) return _URC_END_OF_STACK;
  if (In(executable, executableCount, ip)) {
    if (walk.decided == 0) walk.decided = 1;
    if (walk.traced < kTraceFrames) walk.frames[walk.traced++] = ip - 1 - executableBase;
    return walk.traced < kTraceFrames && tracing ? _URC_NO_REASON : _URC_END_OF_STACK;
  }
  if (walk.decided == 0 && !In(runtime, runtimeCount, ip)) {
    walk.decided = 2;
    return _URC_END_OF_STACK;
  }
  return walk.decided == 1 && !tracing ? _URC_END_OF_STACK : _URC_NO_REASON;
}

void WriteNumber(char*& out, unsigned long v, int base) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[v % base];
    v /= base;
  } while (v != 0);
  while (n > 0) *out++ = digits[--n];
}

void Trace(const Walk& walk) {
  char line[kTraceFrames * 20 + 2];
  char* out = line;
  for (int i = 0; i < walk.traced; ++i) {
    *out++ = '0';
    *out++ = 'x';
    WriteNumber(out, walk.frames[i], 16);
    *out++ = ' ';
  }
  *out++ = '\n';
  [[maybe_unused]] const ssize_t written = write(traceFd, line, static_cast<size_t>(out - line));
}

void Count() {
  if (inside) return;
  if (!ready) {
    ++other;
    return;
  }
  inside = true;
  Walk walk;
  _Unwind_Backtrace(Visit, &walk);
  if (walk.decided == 1) {
    ++own;
    if (tracing && traceFd >= 0) Trace(walk);
  } else {
    ++other;
  }
  inside = false;
}

void Report(int) {
  const int saved = errno;
  char line[64];
  char* out = line;
  WriteNumber(out, static_cast<unsigned long>(own.load()), 10);
  *out++ = ' ';
  WriteNumber(out, static_cast<unsigned long>(other.load()), 10);
  *out++ = '\n';
  if (reportFd >= 0) {
    [[maybe_unused]] const ssize_t written = write(reportFd, line, static_cast<size_t>(out - line));
  }
  tracing = true;
  errno = saved;
}

__attribute__((constructor)) void Start() {
  inside = true;
  dl_iterate_phdr(NoteObject, nullptr);
  if (const char* path = std::getenv("VEDEDUDA_ALLOC_REPORT"))
    reportFd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (const char* path = std::getenv("VEDEDUDA_ALLOC_TRACE"))
    traceFd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  struct sigaction action {};
  action.sa_handler = Report;
  action.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &action, nullptr);
  // The unwinder loads and sets itself up on its first walk: not inside a count.
  Walk warm;
  _Unwind_Backtrace(Visit, &warm);
  ready = true;
  inside = false;
}

}  // namespace

// Each call of the replaced C allocator (tests/support/replaced_allocator.h).
void OnHeapCall() { Count(); }
