// What the platform's files asked of the system to make a save last: every
// flush and every rename, in order. files_tests is linked with the linker
// putting the functions of file_call_log.cpp in front of the C library's
// fsync, fdatasync, rename and renameat2, which record the call and then
// make it.
#pragma once

#include <string>
#include <vector>

struct FileCall {
  enum class Kind { FlushFile, FlushFolder, Rename };
  Kind kind;
  std::string path;  // what was flushed, or the new name
  std::string from;  // the old name of a rename
};

// Cleared by the test; only calls made while `recording` is set are kept.
struct FileCallLog {
  bool recording = false;
  std::vector<FileCall> calls;
};

extern FileCallLog fileCallLog;
