// An old-release output file written line by line. Items are written exactly as they stand (the
// callers build widths and commas into them); a line ends with CR LF. The first failure is kept
// and reported by Close(), so a conversion writes its lines and checks once. A writer destroyed
// without Close() loses what it holds: only a conversion that failed does that, and its Ver4
// file is kept.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace ver4conv {

class LineWriter {
 public:
  // Creates the file, or empties it when it exists.
  static Status Open(FileSystem& fs, const std::string& name, std::unique_ptr<LineWriter>* writer);

  // Gathers the lines in `*bytes` in place of a file, for a part of a file converted beside the
  // others and written later; its Close() never fails.
  static std::unique_ptr<LineWriter> InMemory(std::string name, std::string* bytes);

  // Writes the items and leaves the line open.
  void Print(std::initializer_list<std::string_view> items);
  // Writes the items and ends the line. PrintLine({""}) writes an empty line.
  void PrintLine(std::initializer_list<std::string_view> items);

  // Writes what is buffered and closes the file; the first failure of any step, or OK.
  Status Close();

  const std::string& name() const { return name_; }

 private:
  LineWriter(std::string name, std::unique_ptr<WritableFile> file)
      : name_(std::move(name)),
        file_(std::move(file)),
        pending_(new char[kHandOverSize + 1024]),
        capacity_(kHandOverSize + 1024) {}

  // Lines are gathered here and handed to the file in large pieces: one call through the file's
  // interface per item would cost more than building the item.
  static constexpr size_t kHandOverSize = 64 * 1024;
  void Put(std::initializer_list<std::string_view> items, bool end_line);
  void HandOver();

  std::string name_;
  std::unique_ptr<WritableFile> file_;
  // Left uninitialised: only the bytes below `used_` are ever read, and a small file's writer
  // need not touch the whole buffer.
  std::unique_ptr<char[]> pending_;
  size_t capacity_;
  size_t used_ = 0;
  Status status_;
};

}  // namespace ver4conv
