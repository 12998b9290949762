/*
 * Sets up a scratch folder that code under test and the test itself reach by two routes: the first
 * through drive C: and fs(), the second through the standard library. The standard library helpers
 * turn a relative name into a full path with Native and then Path. The drive must be mapped before
 * the file system is built on the table.
 */
#include "support/test_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/encoding.h"
#include "platform/native_file_system.h"
#include "platform/temporary_folder.h"
#include "support/native_files.h"

namespace ver4conv::testing {

TestFolder::TestFolder() {
  if (!MakeTemporaryFolder("ver4conv-test-", &native_).ok())
    throw std::runtime_error("cannot make a temporary folder");
  drives_.Map('C', native_);
  fs_ = NewNativeFileSystem(drives_);
}

TestFolder::~TestFolder() {
  // The file system goes first, so it is no longer in use when its folder is deleted.
  fs_.reset();
  std::error_code ignored;
  std::filesystem::path root = Path(native_);
  // Tests may leave read-only folders behind; make them writable so they can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // Setting permissions follows links, so a link is passed over to keep its target, perhaps
    // outside this folder, unchanged.
    if (!it->is_symlink(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(root, ignored);
}

std::string TestFolder::Native(const std::string& relative) const {
  // The separator is taken from the folder's own path: under "C:\T\x", "a/b.txt" becomes
  // "C:\T\x\a\b.txt".
  char separator = native_.find('\\') != std::string::npos ? '\\' : '/';
  std::string path = native_ + separator + relative;
  std::replace(path.begin(), path.end(), '/', separator);
  return path;
}

void TestFolder::Write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path path = Path(Native(relative));
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string TestFolder::Read(const std::string& relative) const {
  std::ifstream in(Path(Native(relative)), std::ios::binary);
  std::ostringstream contents;
  // A missing file also gives "", so only Has tells it from an empty one.
  contents << in.rdbuf();
  return contents.str();
}

std::vector<std::string> TestFolder::Spellings(const std::string& relative) const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Path(Native(relative))))
    names.push_back(Utf8(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

bool TestFolder::Has(const std::string& relative) const {
  std::error_code ignored;
  // The link itself is looked at, not its target, so a dangling link counts as present.
  return std::filesystem::exists(std::filesystem::symlink_status(Path(Native(relative)), ignored));
}

void TestFolder::MakeFolder(const std::string& relative) const {
  std::filesystem::create_directories(Path(Native(relative)));
}

void TestFolder::Remove(const std::string& relative) const {
  // A missing entry or a folder that still has entries is passed over without an error.
  std::error_code ignored;
  std::filesystem::remove(Path(Native(relative)), ignored);
}

void TestFolder::Hide(const std::string& relative) const { MarkHidden(Native(relative)); }

std::string S(const char* utf8) { return Sjis(utf8); }

std::filesystem::path Path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const std::filesystem::path& path) {
  std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace ver4conv::testing
