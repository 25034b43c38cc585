// Bitmaps from the program's resources and from files on disk, both read by
// the one BMP reader. Files are read whole, and only regular files of at
// most what the largest picture can need, into room mapped for the reading
// and unmapped after it.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <span>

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

// The bytes of a regular file, read into a mapping of their own; none when
// the file is not one, is too large, or cannot be read.
class FileBytes {
 public:
  explicit FileBytes(const char* path) {
    // Non-blocking so that a FIFO in the file's place cannot hang the program.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        info.st_size <= kMaxBmpFileBytes)
      Read(fd, static_cast<size_t>(info.st_size));
    close(fd);
  }
  ~FileBytes() {
    if (map != nullptr) munmap(map, mapped);
  }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  std::span<const uint8_t> Bytes() const { return {static_cast<const uint8_t*>(map), got}; }

 private:
  void Read(int fd, size_t size) {
    void* room = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) return;
    map = room;
    mapped = size;
    while (got < size) {
      const ssize_t n = read(fd, static_cast<uint8_t*>(map) + got, size - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
  }

  void* map = nullptr;
  size_t mapped = 0;
  size_t got = 0;  // bytes read into it
};

}  // namespace

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  HRSRC resource = FindResourceW(instance, name, RT_BITMAP);
  const void* data = LoadResource(instance, resource);
  if (data == nullptr) return nullptr;
  return BitmapFromBytes(
      std::span(static_cast<const uint8_t*>(data), SizeofResource(instance, resource)));
}

HBITMAP SHLoadDIBitmap(LPCWSTR fileName) {
  char path[kHostPathBytes];
  if (fileName == nullptr || !HostPathTo(fileName, path)) return nullptr;
  const FileBytes file(path);
  return BitmapFromBytes(file.Bytes());
}
