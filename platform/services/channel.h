// The single-copy channel's exchange: one request byte from the second copy,
// one answer byte from the first. A request is served only for a peer of the
// same user, and the most it can do is have the window raised.
#pragma once
#include <cstddef>
#include <string_view>

enum class ChannelRequest : char {
  Probe = '?',  // are you there?
  Raise = '!',  // bring your window to the front; the desktop's token may follow
};

// The longest activation token passed with a raise; a longer one, or one
// with other bytes than printable ASCII, is dropped (the raise stands).
constexpr size_t kMaxActivationToken = 255;

enum class ChannelAnswer {
  Answered,  // a copy of the same user answered
  Refused,   // nothing listens: no socket, or a stale one of a dead copy
  Silent,    // something is there but gave no proper answer in time
  Busy,      // a listener is there but its queue of connections is full
};

// Connects to the socket at `path`, sends the request (and the token, for
// a raise) and waits briefly for the answer.
ChannelAnswer AskChannel(std::string_view path, ChannelRequest request,
                         std::string_view activationToken = {});

// The first copy's side, for one accepted connection: reads a few bytes at
// most, asks the backend to raise the window for a raise request, answers,
// and leaves the closing to the caller.
void ServeChannelRequest(int connection);
