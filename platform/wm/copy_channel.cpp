// The channel to other copies that the window manager publishes its
// top-level windows on and looks their windows up in; none until the
// services area hands one over.
#include "platform/copy_channel.h"

#include "platform/wm/wm_internal.h"

namespace {

const CopyChannel* channel = nullptr;

}  // namespace

void UseCopyChannel(const CopyChannel* copies) { channel = copies; }

void PublishToCopies(LPCWSTR className, LPCWSTR title) {
  if (channel) channel->publish(className, title);
}

HWND FindInCopies(LPCWSTR className, LPCWSTR title) {
  return channel ? channel->find(className, title) : nullptr;
}

bool RaiseInCopies(HWND window) { return channel && channel->raise(window); }

void WithdrawFromCopies() {
  if (channel) channel->withdraw();
}
