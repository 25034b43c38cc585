/*
 * Writes a span of bytes to a file, replacing what it held.
 */
#include "tests/support/files.h"

#include <fstream>

bool WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  // A folder that could not be made shows through the stream, whose open then fails.
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
