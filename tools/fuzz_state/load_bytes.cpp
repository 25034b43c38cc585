/*
 * Writes the bytes to a real file and runs LoadState on it over zeroed records. The first call
 * makes a temporary folder and points XDG_DATA_HOME at it; later calls overwrite the same file,
 * and the folder goes at exit.
 */
#include "tools/fuzz_state/load_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/identity.h"
#include "records/state_file.h"
#include "rules/records.h"

namespace {

std::string dataHome;  // removed with its content at exit

void RemoveDataHome() {
  std::error_code ignored;
  std::filesystem::remove_all(dataHome, ignored);
}

std::string StateFileInFreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vededuda-fuzz-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern names the real folder only after this call.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  dataHome = pattern;
  std::atexit(RemoveDataHome);
  setenv("XDG_DATA_HOME", pattern.c_str(), 1);
  const std::string folder = pattern + "/" + CurrentIdentity().dataFolder;
  mkdir(folder.c_str(), 0700);
  return folder + "/Vededuda.dat";
}

}  // namespace

void LoadBytes(const uint8_t* data, size_t size) {
  static const std::string path = StateFileInFreshFolder();
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  // Closing flushes the buffered bytes, so LoadState finds the whole file.
  std::fclose(out);
  ZeroRecords();
  LoadState();
}
