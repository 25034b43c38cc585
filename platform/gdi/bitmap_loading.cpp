// Bitmaps from the program's resources and from files on disk, both read by
// the one BMP reader. Files are read whole, and only regular files of at
// most what the largest picture can need.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/gdi/bmp_decode.h"
#include "platform/gdi/objects.h"
#include "platform/resources.h"

namespace {

// A 4096 x 4096 picture of 24 bits with its headers and a full palette.
constexpr off_t kMaxBmpFileBytes =
    off_t{kMaxBmpSide} * kMaxBmpSide * 3 + off_t{4} * kMaxBmpSide + 4096;

// Decoded straight into the bitmap's own pixels: no second copy is made.
HBITMAP BitmapFromBytes(std::span<const uint8_t> bytes) {
  const std::optional<BmpSize> size = MeasureBmp(bytes);
  if (!size) return nullptr;
  GdiObject* bitmap = NewBitmapToWrite(size->width, size->height);
  if (bitmap == nullptr) return nullptr;
  const size_t count = static_cast<size_t>(size->width) * static_cast<size_t>(size->height);
  if (!DecodeBmpInto(bytes, std::span(bitmap->surface.pixels, count))) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  // Non-blocking so that a FIFO in the file's place cannot hang the program.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return bytes;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxBmpFileBytes) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    bytes.resize(done);
  }
  close(fd);
  return bytes;
}

}  // namespace

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  HRSRC resource = FindResourceW(instance, name, RT_BITMAP);
  const void* data = LoadResource(instance, resource);
  if (data == nullptr) return nullptr;
  return BitmapFromBytes(
      std::span(static_cast<const uint8_t*>(data), SizeofResource(instance, resource)));
}

HBITMAP SHLoadDIBitmap(LPCWSTR fileName) {
  if (fileName == nullptr) return nullptr;
  const HostText path = HostPath(fileName);
  if (TextEmpty(path)) return nullptr;
  return BitmapFromBytes(ReadWholeFile(TextCStr(path)));
}
