// A temporary folder on the real disk, reached by the system as drive C:, for tests that run
// the platform layer for real. Removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/drive_table.h"
#include "platform/file_system.h"

namespace ver4conv::testing {

class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  // The native path of the folder, and of a name inside it ("a/b.txt").
  const std::string& native() const { return native_; }
  // Written with "/", given in the system's own form ("\" on Windows, as a user types it).
  std::string Native(const std::string& relative) const;

  // A drive table with C: at this folder, and a file system that uses it.
  const DriveTable& drives() const { return drives_; }
  FileSystem& fs() { return *fs_; }

  // Native helpers for setting up and checking fixtures.
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;
  bool Has(const std::string& relative) const;
  // The entries of a folder as spelt on the disk (UTF-8), sorted.
  std::vector<std::string> Spellings(const std::string& relative) const;
  void MakeFolder(const std::string& relative) const;
  void Remove(const std::string& relative) const;
  // Gives an entry the system's mark of a hidden one (on POSIX its name beginning with "."
  // already is that mark).
  void Hide(const std::string& relative) const;

 private:
  std::string native_;
  DriveTable drives_;
  std::unique_ptr<FileSystem> fs_;
};

// The Shift-JIS form of a UTF-8 literal, for test data.
std::string S(const char* utf8);

// A native path of UTF-8 for the standard library, and back: a narrow path would be read in the
// ANSI code page on Windows.
std::filesystem::path Path(const std::string& utf8);
std::string Utf8(const std::filesystem::path& path);

}  // namespace ver4conv::testing
