#include "platform/services/channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/backend.h"

namespace {

constexpr char kAnswer = '+';
constexpr int kAnswerWaitMs = 1000;  // the second copy's patience
constexpr int kRequestWaitMs = 250;  // how long a connection may keep the listener
constexpr size_t kMaxRequestBytes = 4;

bool PeerIsSameUser(int socket) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
         length == sizeof peer && peer.uid == getuid();
}

bool WaitReadable(int socket, int timeoutMs) {
  pollfd entry{socket, POLLIN, 0};
  for (;;) {
    const int ready = poll(&entry, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0 && (entry.revents & POLLIN);
  }
}

ChannelAnswer Exchange(int socket, ChannelRequest request) {
  if (!PeerIsSameUser(socket)) return ChannelAnswer::Silent;
  const char byte = static_cast<char>(request);
  if (send(socket, &byte, 1, MSG_NOSIGNAL) != 1) return ChannelAnswer::Silent;
  char answer = 0;
  if (!WaitReadable(socket, kAnswerWaitMs) || recv(socket, &answer, 1, MSG_DONTWAIT) != 1 ||
      answer != kAnswer) {
    return ChannelAnswer::Silent;
  }
  return ChannelAnswer::Answered;
}

}  // namespace

ChannelAnswer AskChannel(const std::string& path, ChannelRequest request) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return ChannelAnswer::Refused;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // Non-blocking, so that a listener with a full backlog cannot hold this copy up.
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket < 0) return ChannelAnswer::Silent;
  ChannelAnswer answer = ChannelAnswer::Silent;
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    answer = Exchange(socket, request);
  } else if (errno == ECONNREFUSED || errno == ENOENT) {
    answer = ChannelAnswer::Refused;
  } else if (errno == EAGAIN) {
    answer = ChannelAnswer::Busy;
  }
  close(socket);
  return answer;
}

void ServeChannelRequest(int connection) {
  if (!PeerIsSameUser(connection) || !WaitReadable(connection, kRequestWaitMs)) return;
  char request[kMaxRequestBytes];
  if (recv(connection, request, sizeof request, MSG_DONTWAIT) < 1) return;
  if (request[0] == static_cast<char>(ChannelRequest::Raise)) {
    const Backend& backend = CurrentBackend();
    if (backend.postRaise) backend.postRaise();
  } else if (request[0] != static_cast<char>(ChannelRequest::Probe)) {
    return;
  }
  const char answer = kAnswer;
  send(connection, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}
