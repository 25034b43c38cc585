// The single-copy channel's exchange: one request byte from the second copy,
// one answer byte from the first. A request is served only for a peer of the
// same user, and the most it can do is have the window raised.
#pragma once
#include <string>

enum class ChannelRequest : char {
  Probe = '?',  // are you there?
  Raise = '!',  // bring your window to the front
};

enum class ChannelAnswer {
  Answered,  // a copy of the same user answered
  Refused,   // nothing listens: no socket, or a stale one of a dead copy
  Silent,    // something is there but gave no proper answer in time
  Busy,      // a listener is there but its queue of connections is full
};

// Connects to the socket at `path`, sends the request and waits briefly for the answer.
ChannelAnswer AskChannel(const std::string& path, ChannelRequest request);

// The first copy's side, for one accepted connection: reads a few bytes at
// most, asks the backend to raise the window for a raise request, answers,
// and leaves the closing to the caller.
void ServeChannelRequest(int connection);
