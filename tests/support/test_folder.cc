#include "support/test_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/encoding.h"
#include "platform/posix_file_system.h"

namespace ver4conv::testing {

TestFolder::TestFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ver4conv-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  native_ = pattern;
  drives_.Map('C', native_);
  fs_ = NewPosixFileSystem(drives_);
}

TestFolder::~TestFolder() {
  std::error_code ignored;
  // Tests may leave read-only folders behind; make them writable so they can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(native_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(native_, ignored);
}

void TestFolder::Write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path path = Native(relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string TestFolder::Read(const std::string& relative) const {
  std::ifstream in(Native(relative), std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

bool TestFolder::Has(const std::string& relative) const {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(Native(relative), ignored));
}

void TestFolder::MakeFolder(const std::string& relative) const {
  std::filesystem::create_directories(Native(relative));
}

std::string S(const char* utf8) { return Sjis(utf8); }

}  // namespace ver4conv::testing
