// Stand-ins for the single-copy channel, built into the window manager
// only when the layer has no services area: no other copy is ever found.
#include "platform/single_copy.h"

void PublishWindow(LPCWSTR, LPCWSTR) {}
void SetSingleCopyChannel(bool) {}
void WithdrawPublishedWindows() {}
HWND FindPublishedWindow(LPCWSTR, LPCWSTR) { return nullptr; }
bool IsRemoteWindow(HWND) { return false; }
bool RaiseRemoteWindow(HWND) { return false; }
