/*
 * The two ends of a short exchange over a Unix-domain stream socket. The asking end connects,
 * checks the peer's user, sends its request in one message and waits for one answer byte, and
 * every outcome is folded into a ChannelAnswer. The serving end makes the same user check on a
 * connection it is handed, acts on the first byte and replies. Both ends pass the token through
 * one filter, and nothing is kept between calls.
 */
#include "platform/services/channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/backend.h"

namespace {

constexpr char kAnswer = '+';
constexpr int kAnswerWaitMs = 1000;  // the second copy's patience
constexpr int kRequestWaitMs = 250;  // how long a connection may keep the listener
// 1 + 255 + 1 = 257. A token of 256 bytes or more thus arrives as at least 256 and is dropped,
// where a smaller buffer would cut it to 255 that look valid.
constexpr size_t kMaxRequestBytes = 1 + kMaxActivationToken + 1;  // one more: too long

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
    // A peer that closed can also show as readable; recv then returns 0, which both callers take
    // as no message.
    return ready > 0 && (entry.revents & POLLIN);
  }
}

bool IsTokenByte(char c) { return c > ' ' && c <= '~'; }

// The token of a raise request as sent, or empty when it is none the
// desktop could have made.
std::string_view TokenOf(std::string_view sent) {
  if (sent.size() > kMaxActivationToken) return {};
  for (const char c : sent)
    if (!IsTokenByte(c)) return {};
  return sent;
}

ChannelAnswer Exchange(int socket, ChannelRequest request, std::string_view token) {
  if (!PeerIsSameUser(socket)) return ChannelAnswer::Silent;
  char message[1 + kMaxActivationToken];
  message[0] = static_cast<char>(request);
  const std::string_view passed =
      request == ChannelRequest::Raise ? TokenOf(token) : std::string_view();
  std::copy_n(passed.data(), passed.size(), message + 1);
  const auto length = static_cast<ssize_t>(1 + passed.size());
  // Without MSG_NOSIGNAL, a peer that has gone would end this process with SIGPIPE.
  if (send(socket, message, static_cast<size_t>(length), MSG_NOSIGNAL) != length)
    return ChannelAnswer::Silent;
  char answer = 0;
  if (!WaitReadable(socket, kAnswerWaitMs) || recv(socket, &answer, 1, MSG_DONTWAIT) != 1 ||
      answer != kAnswer) {
    return ChannelAnswer::Silent;
  }
  return ChannelAnswer::Answered;
}

}  // namespace

ChannelAnswer AskChannel(std::string_view path, ChannelRequest request,
                         std::string_view activationToken) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return ChannelAnswer::Refused;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());  // the rest stays zero: the NUL
  // Non-blocking, so that a listener with a full backlog cannot hold this copy up.
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket < 0) return ChannelAnswer::Silent;
  ChannelAnswer answer = ChannelAnswer::Silent;
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    answer = Exchange(socket, request, activationToken);
  } else if (errno == ECONNREFUSED || errno == ENOENT) {
    answer = ChannelAnswer::Refused;
  } else if (errno == EAGAIN) {
    // RaiseRemoteWindow tries again after Busy or Refused but gives up on Silent, so a full
    // backlog must not fall under the default.
    answer = ChannelAnswer::Busy;
  }
  close(socket);
  return answer;
}

void ServeChannelRequest(int connection) {
  if (!PeerIsSameUser(connection) || !WaitReadable(connection, kRequestWaitMs)) return;
  char request[kMaxRequestBytes];
  const ssize_t got = recv(connection, request, kMaxRequestBytes, MSG_DONTWAIT);
  if (got < 1) return;
  if (request[0] == static_cast<char>(ChannelRequest::Raise)) {
    const std::string_view token = TokenOf({request + 1, static_cast<size_t>(got - 1)});
    char terminated[kMaxActivationToken + 1];
    std::copy_n(token.data(), token.size(), terminated);
    // TokenOf passes at most 255 bytes, so the NUL lands at index 255 at the latest.
    terminated[token.size()] = 0;
    const Backend& backend = CurrentBackend();
    if (backend.postRaise) backend.postRaise(terminated);
  } else if (request[0] != static_cast<char>(ChannelRequest::Probe)) {
    return;
  }
  // Sent even when the backend has no postRaise: it confirms a live copy, not a raised window.
  const char answer = kAnswer;
  send(connection, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}
