// The lines of a text file, read in pieces so that memory stays flat at any size: lines end at
// CR LF, and a last line without one counts too. CR LF is ASCII, and ASCII bytes are never inside
// a Shift-JIS character, so no line is split inside a character.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

// Calls `take(line)` for each line of the file, without its CR LF.
template <typename Take>
Status ForEachLine(FileSystem& fs, const std::string& path, Take take) {
  std::unique_ptr<SequentialFile> file;
  Status s = fs.NewSequentialFile(path, &file);
  if (!s.ok()) return s;
  std::vector<char> scratch(kReadChunkSize);
  std::string pending;  // the start of a line that runs on into the next piece
  for (;;) {
    std::string_view got;
    s = file->Read(scratch.size(), &got, scratch.data());
    if (!s.ok()) return s;
    if (got.empty()) break;
    size_t start = 0;
    if (!pending.empty()) {
      if (pending.back() == '\r' && got.front() == '\n') {
        pending.pop_back();
        start = 1;
      } else {
        size_t end = got.find("\r\n");
        if (end == std::string_view::npos) {
          pending.append(got);
          continue;
        }
        pending.append(got.substr(0, end));
        start = end + 2;
      }
      take(std::string_view(pending));
      pending.clear();
    }
    for (size_t end; (end = got.find("\r\n", start)) != std::string_view::npos; start = end + 2)
      take(got.substr(start, end - start));
    pending.assign(got.substr(start));
  }
  if (!pending.empty()) take(std::string_view(pending));
  return Status::Ok();
}

// The number of lines ForEachLine would take, counted without looking at each line: the CR LF
// pairs (one may straddle two pieces), and a last line without one.
inline Status CountLinesOfFile(FileSystem& fs, const std::string& path, int* lines) {
  std::unique_ptr<SequentialFile> file;
  Status s = fs.NewSequentialFile(path, &file);
  if (!s.ok()) return s;
  std::vector<char> scratch(kReadChunkSize);
  int count = 0;
  bool cr_before = false;  // the last byte of the piece before was a CR
  bool open_line = false;  // bytes stand after the last CR LF
  for (;;) {
    std::string_view got;
    s = file->Read(scratch.size(), &got, scratch.data());
    if (!s.ok()) return s;
    if (got.empty()) break;
    const char* const begin = got.data();
    const char* const end = begin + got.size();
    const char* after_last = nullptr;
    for (const char* lf = begin;
         (lf = static_cast<const char*>(std::memchr(lf, '\n', static_cast<size_t>(end - lf))));
         ++lf) {
      if (lf > begin ? lf[-1] != '\r' : !cr_before) continue;
      ++count;
      after_last = lf + 1;
    }
    open_line = after_last ? after_last != end : true;
    cr_before = end[-1] == '\r';
  }
  *lines = count + (open_line ? 1 : 0);
  return Status::Ok();
}

}  // namespace ver4conv
