// Inside the layer and a program's main: how one copy of a program finds
// another running copy's top-level window and asks it to come to the front.
#pragma once
#include "platform/wintypes.h"

// Called for each new top-level window with a class and a title; the first
// window of a class and title in the user's session is published for other
// copies (its name claimed, unless this copy claimed it already when it
// looked). What a dead copy left is taken over.
void PublishWindow(LPCWSTR className, LPCWSTR title);
// A program that is one copy a session (the game's main) switches the
// channel on, and the window manager then publishes its top-level windows
// and finds other copies' through it. Programs that run without a player
// (headless tests and tools) never do, so that they neither publish their
// windows nor find, and raise, a copy the user is playing. Called directly,
// the functions below work until the channel is switched off.
void SetSingleCopyChannel(bool enabled);
void WithdrawPublishedWindows();  // at exit
// A handle standing for a window of another copy, or null. A look that
// finds nobody claims the name for this copy at once, so that of copies
// started together exactly one is told that nobody else runs.
HWND FindPublishedWindow(LPCWSTR className, LPCWSTR title);
bool IsRemoteWindow(HWND window);
// Asks the copy behind a remote handle to raise its window; false when it
// would not answer within about a second.
bool RaiseRemoteWindow(HWND window);
