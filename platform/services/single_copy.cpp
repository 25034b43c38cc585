// One copy of a program a session. A name (a window's class and title) is
// claimed with an exclusive lock on a file in the user's runtime folder,
// taken at the moment a copy looks for a running one and held until the
// copy ends: of any number of copies started at once exactly one gets it,
// and the system lets go of it whatever way the holder dies. The holder
// listens on a socket beside the lock; a later copy finds the lock held,
// asks through the socket for the window to be raised when it can, and
// ends either way, so a listener that is busy or not yet up never makes a
// copy believe that nobody is there. Each listener thread sits in poll()
// and touches nothing of the game thread but postRaise. A folder where the
// lock cannot be taken (a link or a folder planted at its path) passes the
// name to the next folder of the list, which every copy walks alike; when
// none takes it, the copy runs alone and says so.
#include "platform/single_copy.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/copy_channel.h"
#include "platform/host_text.h"
#include "platform/identity.h"
#include "platform/services/channel.h"
#include "platform/services/channel_path.h"
#include "platform/wide_ascii.h"

namespace {

constexpr size_t kMaxPublished = 4;
constexpr size_t kMaxRemote = 4;
constexpr int kBacklog = 64;  // copies started at once all wait their turn
constexpr useconds_t kAcceptRetryUs = 100'000;
// How long a copy that found the name held tries to have the window raised:
// the holder may be between taking the lock and listening.
constexpr int kRaisePatienceMs = 1000;
constexpr useconds_t kRaiseRetryUs = 20'000;
// The longest class name or title a name is claimed for, longer than any the
// window manager keeps; a longer one is never claimed, as when every slot is taken.
constexpr size_t kMaxNameUnits = 255;

// A text a slot of the tables keeps: up to `N` units and a NUL.
template <typename Char, size_t N>
struct KeptText {
  std::array<Char, N + 1> units;
  size_t length;
};
using KeptName = KeptText<char16_t, kMaxNameUnits>;
using KeptPath = KeptText<char, sizeof(sockaddr_un::sun_path) - 1>;  // a socket's

template <typename Char, size_t N>
std::basic_string_view<Char> ViewOf(const KeptText<Char, N>& text) {
  return {text.units.data(), text.length};
}

// Empty when the text does not fit; callers make sure that it does.
template <typename Kept, typename Char>
Kept Keep(std::basic_string_view<Char> text) {
  Kept kept{};
  if (text.size() >= kept.units.size()) return kept;
  std::copy(text.begin(), text.end(), kept.units.begin());
  kept.length = text.size();
  return kept;
}

const char* PathOf(const KeptPath& path) { return path.units.data(); }

// A name this process holds: the lock, and the socket it listens on.
struct Publication {
  bool inUse;
  pid_t owner;  // the process that took the lock; a forked child leaves it alone
  KeptName className;
  KeptName title;
  KeptPath path;  // of the socket
  int lock;       // the open lock file, held for the life of the claim
  int listener;   // listening socket; -1 when the socket could not be had
  int stopRead;   // the listener thread ends when stopWrite is closed
  int stopWrite;
  dev_t device;  // of the socket file as bound, so that only ours is removed
  ino_t inode;
  // A plain thread rather than std::thread: a forked child that inherits
  // the table must be able to forget a thread it does not have.
  pthread_t thread;
};

// Stands for a window of another copy; its address is the handle.
struct RemoteWindow {
  bool inUse;
  KeptPath path;
};

std::array<Publication, kMaxPublished> published{};
std::array<RemoteWindow, kMaxRemote> remotes{};
size_t nextRemote = 0;  // the slot reused when every one is taken
bool withdrawAtExit = false;
bool channelEnabled = true;

void* ServeConnections(void* publication) {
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

int BindChannel(const KeptPath& path) {
  sockaddr_un address{};
  static_assert(sizeof path.units == sizeof address.sun_path);
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.units.data(), sizeof address.sun_path);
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

// Under the lock, a socket file at the path is what a dead holder left.
int BindReplacingStale(const KeptPath& path) {
  const int fd = BindChannel(path);
  if (fd >= 0 || errno != EADDRINUSE) return fd;
  struct stat info {};
  if (lstat(PathOf(path), &info) != 0 || !S_ISSOCK(info.st_mode)) return -1;
  unlink(PathOf(path));
  return BindChannel(path);
}

enum class Claim {
  Ours,         // this copy holds the name now
  Held,         // another live copy holds it
  Unavailable,  // no lock can be had here: the folder will not take one
};

// Where a claim ended: the socket path of the folder it ended in.
struct Claimed {
  Claim claim;
  KeptPath path;
};

// A class and title as the channel knows them.
struct ChannelName {
  std::u16string_view className;
  std::u16string_view title;
};

Publication* FindPublication(ChannelName name) {
  for (Publication& p : published) {
    if (p.inUse && p.owner == getpid() && ViewOf(p.className) == name.className &&
        ViewOf(p.title) == name.title)
      return &p;
  }
  return nullptr;
}

Publication* FreePublication() {
  for (Publication& p : published) {
    if (!p.inUse) return &p;
  }
  return nullptr;
}

bool StartListener(Publication* p) {
  struct stat info {};
  int stop[2];
  if (lstat(PathOf(p->path), &info) != 0 || pipe2(stop, O_CLOEXEC) != 0) return false;
  p->stopRead = stop[0];
  p->stopWrite = stop[1];
  p->device = info.st_dev;
  p->inode = info.st_ino;
  if (pthread_create(&p->thread, nullptr, ServeConnections, p) == 0) return true;
  close(stop[0]);
  close(stop[1]);
  return false;
}

// Listens on the socket of a name just claimed. The claim stands without
// it: then later copies still end, they only cannot raise this one.
void Listen(Publication* p) {
  p->listener = BindReplacingStale(p->path);
  if (p->listener < 0) return;
  if (!StartListener(p)) {
    unlink(PathOf(p->path));
    close(p->listener);
    p->listener = -1;
  }
}

// Takes the lock beside one socket path into `slot`.
Claim ClaimIn(const KeptPath& path, ChannelName name, Publication* slot) {
  const HostText lockPath = LockPathFor(ViewOf(path));
  if (TextEmpty(lockPath)) return Claim::Unavailable;
  const int lock = open(TextCStr(lockPath), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) return Claim::Unavailable;
  if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(lock);
    return held ? Claim::Held : Claim::Unavailable;
  }
  *slot = Publication{.inUse = true,
                      .owner = getpid(),
                      .className = Keep<KeptName>(name.className),
                      .title = Keep<KeptName>(name.title),
                      .path = path,
                      .lock = lock,
                      .listener = -1,
                      .stopRead = -1,
                      .stopWrite = -1,
                      .device = {},
                      .inode = {},
                      .thread = {}};
  Listen(slot);
  if (!withdrawAtExit) {
    withdrawAtExit = true;
    std::atexit(WithdrawPublishedWindows);
  }
  return Claim::Ours;
}

// Said once a process: the guard against a second copy is off.
void TellRunningAlone() {
  static bool told = false;
  if (told) return;
  told = true;
  std::fprintf(stderr,
               "%s: no folder takes the single-copy lock; two copies are no longer prevented\n",
               CurrentIdentity().name);
}

// The socket path of the name in a folder of the list; empty when the folder cannot be had.
KeptPath PathIn(ChannelFolderKind kind, ChannelName name) {
  return Keep<KeptPath>(
      TextView(ChannelPathIn(TextView(ChannelFolder(kind)), name.className, name.title)));
}

// The folders in the order of the list, each made or checked only when the
// ones before it would not take the lock.
Claimed ClaimName(ChannelName name) {
  if (Publication* ours = FindPublication(name)) return {Claim::Ours, ours->path};
  Publication* slot = FreePublication();
  if (!slot || name.className.size() > kMaxNameUnits || name.title.size() > kMaxNameUnits)
    return {Claim::Unavailable, {}};
  for (const ChannelFolderKind kind : kChannelFolders) {
    const KeptPath path = PathIn(kind, name);
    if (path.length == 0) continue;
    if (const Claim claim = ClaimIn(path, name, slot); claim != Claim::Unavailable)
      return {claim, path};
  }
  TellRunningAlone();
  return {Claim::Unavailable, {}};
}

// Without a lock, only a copy that answers counts, in whichever folder.
KeptPath AnsweringPath(ChannelName name) {
  for (const ChannelFolderKind kind : kChannelFolders) {
    const KeptPath path = PathIn(kind, name);
    if (path.length != 0 &&
        AskChannel(ViewOf(path), ChannelRequest::Probe) == ChannelAnswer::Answered)
      return path;
  }
  return {};
}

// A forked child has no listener thread and must not remove its parent's
// socket nor let go of its lock; it only closes its copies of the descriptors.
void Withdraw(Publication* p) {
  const bool ours = p->owner == getpid();
  if (p->listener >= 0) {
    close(p->stopWrite);
    if (ours) {
      pthread_join(p->thread, nullptr);
      struct stat info {};
      if (lstat(PathOf(p->path), &info) == 0 && info.st_dev == p->device &&
          info.st_ino == p->inode) {
        unlink(PathOf(p->path));
      }
    }
    close(p->stopRead);
    close(p->listener);
  }
  // The lock file stays: removing it would let two copies lock two files.
  close(p->lock);
  *p = {};
}

RemoteWindow* RemoteFor(const KeptPath& path) {
  for (RemoteWindow& r : remotes) {
    if (r.inUse && ViewOf(r.path) == ViewOf(path)) return &r;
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
  static constexpr CopyChannel kSessionChannel = {.publish = PublishWindow,
                                                  .find = FindPublishedWindow,
                                                  .raise = RaiseRemoteWindow,
                                                  .withdraw = WithdrawPublishedWindows};
  channelEnabled = enabled;
  UseCopyChannel(enabled ? &kSessionChannel : nullptr);
}

void PublishWindow(LPCWSTR className, LPCWSTR title) {
  if (!channelEnabled || !className || !title) return;
  ClaimName({WideView(className), WideView(title)});  // another live copy may hold it: then nothing
}

void WithdrawPublishedWindows() {
  for (Publication& p : published) {
    if (p.inUse) Withdraw(&p);
  }
}

HWND FindPublishedWindow(LPCWSTR className, LPCWSTR title) {
  if (!channelEnabled || !className || !title) return nullptr;
  const ChannelName name{WideView(className), WideView(title)};
  Claimed claimed = ClaimName(name);
  switch (claimed.claim) {
    case Claim::Ours:
      return nullptr;  // nobody else runs; this copy's own window is a local one
    case Claim::Held:
      break;
    case Claim::Unavailable:
      claimed.path = AnsweringPath(name);
      if (claimed.path.length == 0) return nullptr;
      break;
  }
  RemoteWindow* remote = RemoteFor(claimed.path);
  remote->inUse = true;
  remote->path = claimed.path;
  return reinterpret_cast<HWND>(remote);
}

bool IsRemoteWindow(HWND window) { return AsRemote(window) != nullptr; }

// A copy that holds the name may not listen yet, or may have a queue full
// of others' requests: it is asked again for a moment, never for long.
bool RaiseRemoteWindow(HWND window) {
  const RemoteWindow* remote = AsRemote(window);
  if (!remote) return false;
  // The launcher's leave to take the focus passes to the copy that raises.
  const char* token = std::getenv("XDG_ACTIVATION_TOKEN");
  for (int waited = 0;; waited += static_cast<int>(kRaiseRetryUs / 1000)) {
    const ChannelAnswer answer =
        AskChannel(ViewOf(remote->path), ChannelRequest::Raise, token ? token : "");
    if (answer == ChannelAnswer::Answered) return true;
    if (answer == ChannelAnswer::Silent || waited >= kRaisePatienceMs) return false;
    usleep(kRaiseRetryUs);
  }
}
