// One copy of a program a session. The first copy that opens a window of a
// class and title listens on a socket named for them; a later copy finds the
// socket, and its "raise" request makes the first copy's backend bring the
// desktop window forward. Each published window has a listener thread that
// sits in poll() and touches nothing of the game thread but postRaise.
#include "platform/single_copy.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/copy_channel.h"
#include "platform/services/channel.h"
#include "platform/services/channel_path.h"
#include "platform/wide_ascii.h"

namespace {

constexpr size_t kMaxPublished = 4;
constexpr size_t kMaxRemote = 4;
constexpr int kBacklog = 8;
constexpr useconds_t kAcceptRetryUs = 100'000;

struct Publication {
  bool inUse;
  pid_t owner;       // the process that bound the socket; a forked child leaves it alone
  std::string path;
  int listener;      // listening socket
  int stopRead;      // the listener thread ends when stopWrite is closed
  int stopWrite;
  dev_t device;      // of the socket file as bound, so that only ours is removed
  ino_t inode;
  // A plain thread rather than std::thread: a forked child that inherits
  // the table must be able to forget a thread it does not have.
  pthread_t thread;
};

// Stands for a window of another copy; its address is the handle.
struct RemoteWindow {
  bool inUse;
  std::string path;
};

std::array<Publication, kMaxPublished> published{};
std::array<RemoteWindow, kMaxRemote> remotes{};
size_t nextRemote = 0;  // the slot reused when every one is taken
bool withdrawAtExit = false;
bool channelEnabled = true;

void* Listen(void* publication) {
  const auto* p = static_cast<const Publication*>(publication);
  std::array<pollfd, 2> watch{{{p->listener, POLLIN, 0}, {p->stopRead, POLLIN, 0}}};
  for (;;) {
    if (poll(watch.data(), watch.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (watch[1].revents != 0 || (watch[0].revents & (POLLERR | POLLHUP | POLLNVAL))) break;
    if (!(watch[0].revents & POLLIN)) continue;
    const int connection = accept4(p->listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      // Out of descriptors, say: wait a little rather than spin on the ready socket.
      if (errno != EAGAIN && errno != EINTR && errno != ECONNABORTED) usleep(kAcceptRetryUs);
      continue;
    }
    ServeChannelRequest(connection);
    close(connection);
  }
  return nullptr;
}

int BindChannel(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      listen(fd, kBacklog) == 0) {
    return fd;
  }
  const int error = errno;
  close(fd);
  errno = error;
  return -1;
}

// A socket file that nobody accepts on is what a dead copy leaves behind.
bool IsStaleSocket(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
         AskChannel(path, ChannelRequest::Probe) == ChannelAnswer::Refused;
}

int BindReplacingStale(const std::string& path) {
  const int fd = BindChannel(path);
  if (fd >= 0 || errno != EADDRINUSE || !IsStaleSocket(path)) return fd;
  unlink(path.c_str());
  return BindChannel(path);
}

Publication* FindPublication(const std::string& path) {
  for (Publication& p : published) {
    if (p.inUse && p.owner == getpid() && p.path == path) return &p;
  }
  return nullptr;
}

Publication* FreePublication() {
  for (Publication& p : published) {
    if (!p.inUse) return &p;
  }
  return nullptr;
}

bool StartListener(Publication* p, const std::string& path, int listener) {
  struct stat info {};
  int stop[2];
  if (lstat(path.c_str(), &info) != 0 || pipe2(stop, O_CLOEXEC) != 0) return false;
  *p = {true, getpid(), path, listener, stop[0], stop[1], info.st_dev, info.st_ino, {}};
  if (pthread_create(&p->thread, nullptr, Listen, p) == 0) return true;
  close(stop[0]);
  close(stop[1]);
  p->inUse = false;
  return false;
}

// A forked child has no listener thread and must not remove its parent's
// socket; it only closes its copies of the descriptors.
void Withdraw(Publication* p) {
  close(p->stopWrite);
  if (p->owner == getpid()) {
    pthread_join(p->thread, nullptr);
    struct stat info {};
    if (lstat(p->path.c_str(), &info) == 0 && info.st_dev == p->device && info.st_ino == p->inode) {
      unlink(p->path.c_str());
    }
  }
  close(p->stopRead);
  close(p->listener);
  p->inUse = false;
  p->path.clear();
}

RemoteWindow* RemoteFor(const std::string& path) {
  for (RemoteWindow& r : remotes) {
    if (r.inUse && r.path == path) return &r;
  }
  for (RemoteWindow& r : remotes) {
    if (!r.inUse) return &r;
  }
  RemoteWindow* reused = &remotes[nextRemote];
  nextRemote = (nextRemote + 1) % remotes.size();
  return reused;
}

RemoteWindow* AsRemote(HWND window) {
  for (RemoteWindow& r : remotes) {
    if (r.inUse && reinterpret_cast<HWND>(&r) == window) return &r;
  }
  return nullptr;
}

}  // namespace

void SetSingleCopyChannel(bool enabled) {
  static constexpr CopyChannel kSessionChannel = {
      .publish = PublishWindow, .find = FindPublishedWindow, .raise = RaiseRemoteWindow};
  channelEnabled = enabled;
  UseCopyChannel(enabled ? &kSessionChannel : nullptr);
}

void PublishWindow(LPCWSTR className, LPCWSTR title) {
  if (!channelEnabled || !className || !title) return;
  const std::string path = ChannelPath(WideView(className), WideView(title));
  if (path.empty() || FindPublication(path)) return;
  Publication* slot = FreePublication();
  if (!slot) return;
  const int listener = BindReplacingStale(path);
  if (listener < 0) return;  // another live copy has it, or the folder will not take it
  if (!StartListener(slot, path, listener)) {
    unlink(path.c_str());
    close(listener);
    return;
  }
  if (!withdrawAtExit) {
    withdrawAtExit = true;
    std::atexit(WithdrawPublishedWindows);
  }
}

void WithdrawPublishedWindows() {
  for (Publication& p : published) {
    if (p.inUse) Withdraw(&p);
  }
}

HWND FindPublishedWindow(LPCWSTR className, LPCWSTR title) {
  if (!channelEnabled || !className || !title) return nullptr;
  const std::string path = ChannelPath(WideView(className), WideView(title));
  // This copy's own window is a local one, which the window manager finds itself.
  if (path.empty() || FindPublication(path)) return nullptr;
  if (AskChannel(path, ChannelRequest::Probe) != ChannelAnswer::Answered) return nullptr;
  RemoteWindow* remote = RemoteFor(path);
  remote->inUse = true;
  remote->path = path;
  return reinterpret_cast<HWND>(remote);
}

bool IsRemoteWindow(HWND window) { return AsRemote(window) != nullptr; }

bool RaiseRemoteWindow(HWND window) {
  const RemoteWindow* remote = AsRemote(window);
  return remote && AskChannel(remote->path, ChannelRequest::Raise) == ChannelAnswer::Answered;
}
