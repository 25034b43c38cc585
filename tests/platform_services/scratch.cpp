/*
 * Gives tests a folder and an environment variable that are undone by their destructors, so
 * cleanup happens even when a test returns early.
 */
#include "tests/platform_services/scratch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "tests/support/files.h"

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "services-XXXXXX").string();
  // mkdtemp fills in the pattern in place. On failure the path stays empty, and the destructor
  // removes nothing.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  const std::filesystem::path file = std::filesystem::path(path_) / name;
  EXPECT_TRUE(WriteBytes(file, bytes)) << file;
  return file.string();
}

ScopedVariable::ScopedVariable(const char* name, const char* value) : name_(name) {
  // Copied before the change below, which may overwrite the text getenv points to.
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

ScopedVariable::~ScopedVariable() {
  if (old_) {
    setenv(name_, old_->c_str(), 1);
  } else {
    unsetenv(name_);
  }
}
