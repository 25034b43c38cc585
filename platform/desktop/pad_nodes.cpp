/*
 * Walks a folder's raw directory entries until one may be a game pad. A "js" name is enough by
 * itself; an "event" node is opened briefly and its key bits asked of the kernel. What cannot be
 * opened or queried counts as no pad.
 */
#include "platform/desktop/pad_nodes.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace {

// Bits past the end of the span read as unset; BTN_JOYSTICK, 0x120, is bit 0 of byte 36.
bool Bit(std::span<const uint8_t> bits, unsigned n) {
  return n / 8 < bits.size() && (bits[n / 8] >> (n % 8) & 1) != 0;
}

bool StartsWith(const char* name, const char* prefix) {
  return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

bool KeyBitsMayBeAPad(std::span<const uint8_t> keyBits) {
  // BTN_JOYSTICK up to BTN_THUMBR: a joystick's triggers and a pad's face,
  // shoulder and stick buttons; past BTN_TRIGGER_HAPPY, the buttons that
  // pads with more of them number on.
  for (unsigned n = BTN_JOYSTICK; n <= BTN_THUMBR; ++n)
    if (Bit(keyBits, n)) return true;
  for (unsigned n = BTN_TRIGGER_HAPPY; n <= BTN_TRIGGER_HAPPY40; ++n)
    if (Bit(keyBits, n)) return true;
  return false;
}

bool NodeMayBeAPad(int folder, const char* name) {
  if (StartsWith(name, "js")) return true;
  if (!StartsWith(name, "event")) return false;
  const int node = openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (node < 0) return false;
  // With KEY_MAX at 0x2ff this is 96 bytes.
  std::array<uint8_t, KEY_MAX / 8 + 1> bits{};
  const bool pad =
      ioctl(node, EVIOCGBIT(EV_KEY, bits.size()), bits.data()) >= 0 && KeyBitsMayBeAPad(bits);
  close(node);
  return pad;
}

bool FolderMayHoldAPad(int folder) {
  // A fresh open has its own read position, so each call lists from the start and leaves the
  // caller's descriptor where it was.
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return false;
  alignas(dirent64) std::array<char, 4096> buffer;
  bool pad = false;
  for (ssize_t got; !pad && (got = getdents64(listing, buffer.data(), buffer.size())) > 0;) {
    for (ssize_t at = 0; !pad && at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
      pad = NodeMayBeAPad(folder, entry->d_name);
      at += entry->d_reclen;
    }
  }
  close(listing);
  return pad;
}
