/*
 * Handles whole folders and files through std::filesystem and binary streams. Names come in as
 * UTF-8, become paths through Path and go back out through Utf8. The folder calls use the
 * error-code forms of the library, whose error Failed turns into a Status under the path
 * concerned, while the stream calls take their texts from Errors().
 */
#include "platform/native_tree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "platform/error_texts.h"
#include "platform/system_error_text.h"

namespace ver4conv {
namespace {

namespace fs = std::filesystem;

// Paths are built from UTF-8 on every system: a narrow path on Windows would be read in the
// ANSI code page.
fs::path Path(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string Utf8(const fs::path& path) {
  std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

Status Failed(const std::string& path, const std::error_code& error) {
  return Status::Error(path, ErrorCodeText(error));
}

}  // namespace

std::string NormalNativePath(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(Path(path), error);
  // When the current folder cannot be had, the path is tidied as it was given.
  if (error) absolute = Path(path);
  absolute = absolute.lexically_normal();
  // "/a/b/" keeps its final separator through lexically_normal and so has an empty file name; its
  // parent is "/a/b". The root itself must stay whole.
  if (!absolute.has_filename() && absolute.has_parent_path() && absolute != absolute.root_path())
    absolute = absolute.parent_path();
  return Utf8(absolute);
}

Status MakeNativeFolders(const std::string& path) {
  std::error_code error;
  fs::create_directories(Path(path), error);
  return error ? Failed(path, error) : Status::Ok();
}

Status NativeFolderIsEmpty(const std::string& path, bool* empty) {
  std::error_code error;
  *empty = fs::is_empty(Path(path), error);
  return error ? Failed(path, error) : Status::Ok();
}

bool NativeEntryExists(const std::string& path) {
  std::error_code error;
  // The link itself is looked at, so one whose target is gone still counts as an entry.
  return fs::exists(fs::symlink_status(Path(path), error));
}

Status RemoveNativeTree(const std::string& path) {
  std::error_code error;
  fs::remove_all(Path(path), error);
  return error ? Failed(path, error) : Status::Ok();
}

Status CopyNativeTree(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::copy(Path(from), Path(to), fs::copy_options::recursive, error);
  return error ? Failed(from, error) : Status::Ok();
}

Status ReadNativeFile(const std::string& path, std::string* bytes) {
  std::ifstream in(Path(path), std::ios::binary);
  if (!in) return Status::Error(path, Cause(Errors().cannot_open));
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return in.bad() ? Status::Error(path, Cause(Errors().cannot_read)) : Status::Ok();
}

Status WriteNativeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(Path(path), std::ios::binary | std::ios::trunc);
  if (!out) return Status::Error(path, Cause(Errors().cannot_create));
  out << bytes;
  // Closing writes out what the stream still buffers, so the test for failure comes after it; a
  // full disk may show only here.
  out.close();
  return out ? Status::Ok() : Status::Error(path, Cause(Errors().cannot_write));
}

Status ListNativeFiles(const std::string& folder, std::vector<std::string>* names) {
  names->clear();
  std::error_code error;
  // A failed increment sets `error` and ends the loop, so the iterator is not used again.
  for (fs::directory_iterator it(Path(folder), error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error)) names->push_back(Utf8(it->path().filename()));
  }
  if (error) return Failed(folder, error);
  std::sort(names->begin(), names->end());
  return Status::Ok();
}

}  // namespace ver4conv
